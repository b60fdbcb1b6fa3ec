#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

/// A frame that marks the chosen one of its siblings, with a header that folds out.
class UISelectionBorder : public Engine::Component {
public:
    static void Describe(Engine::Fields<UISelectionBorder>& fields);

    void SetLabel(std::string text);
    /// Positions are local. Either call ends a move that is under way.
    void Set(Engine::Vector3 position, bool showHeader);
    /// Slides there, and then folds the header.
    void MoveTo(Engine::Vector3 position, bool showHeader);

protected:
    void OnCreated() override;

private:
    void FoldHeader(bool shown);

    Engine::Ref<Engine::Label> label;
    Engine::Ref<Engine::Image> header;
    float slideDuration = 0.2f;   ///< s
    float headerDuration = 0.1f;  ///< s
    Engine::Tween _move;
};

}  // namespace GameCore
