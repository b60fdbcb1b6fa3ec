/*
 * Declares a component that stores its last selection state and applies it to the labels and
 * images described in its fields.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "screens/widgets/looks/Selectable.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

/// Labels that are plain, struck through or highlighted.
class HighlightableText : public Engine::Component {
public:
    static void Describe(Engine::Fields<HighlightableText>& fields);

    void SetText(int index, std::string value);
    void SetState(SelectionState state);
    SelectionState GetSelectionState() const { return _state; }

private:
    std::vector<Engine::Ref<Engine::Image>> targetImages;  ///< shown only while selected
    std::vector<Engine::Ref<Engine::Label>> texts;
    // Optional; its whole object is active only in the Inactive state.
    Engine::Ref<Engine::Image> crossLine;
    Engine::Color inactiveColor;
    Engine::Color normalColor;
    Engine::Color highlightedColor;
    // Reported until the first SetState; this initial value alone paints nothing.
    SelectionState _state = SelectionState::Active;
};

}  // namespace GameCore
