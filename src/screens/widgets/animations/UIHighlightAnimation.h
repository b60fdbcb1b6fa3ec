#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
}

namespace GameCore {

class DunmarTweener;

/// Frames that grow out of an element one after another, to draw the eye to it.
class UIHighlightAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIHighlightAnimation>& fields);

    void SetCanvasOrder(int order);
    /// Sets the channels tagged "Width" and "Height" to run from a size to that size plus `offset`.
    void SetAnimationSize(Engine::Vector2 from, Engine::Vector2 offset);

protected:
    void OnCreated() override;
    void OnEnabled() override { StartRoutine(StartFrames()); }

private:
    Engine::Routine StartFrames();

    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<DunmarTweener>> tweeners;  ///< each on an object of its own
    float delayBetweenTweeners = 0.0f;                 ///< s
};

}  // namespace GameCore
