#pragma once

#include "engine/core/Maths.h"
#include "engine/scene/Component.h"

namespace Engine {
class Canvas;
class SceneObject;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;

/// Frames that grow out of an element one after another, to draw the eye to it.
class UIHighlightAnimation : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIHighlightAnimation>& fields);

    void SetCanvasOrder(int order);
    /// Sets the channels tagged "Width" and "Height" to run from a size to that size plus `offset`.
    void SetAnimationSize(Engine::Vector2 from, Engine::Vector2 offset);
    /// Centres the frames on a control, and keeps them there when it moves, as a resized window moves it.
    void PlaceOver(Engine::Ref<Engine::SceneObject> control);

protected:
    void OnCreated() override;
    void OnEnabled() override { StartRoutine(StartFrames()); }

private:
    void OnLateFrame() override;
    Engine::Routine StartFrames();

    Engine::Ref<Engine::Canvas> canvas;
    std::vector<Engine::Ref<DunmarTweener>> tweeners;  ///< each on an object of its own
    float delayBetweenTweeners = 0.0f;                 ///< s
    Engine::Ref<Engine::SceneObject> _control;         ///< none until placed
    Engine::Vector2 _placedOver;                       ///< the control's centre when last placed, screen pixels
};

}  // namespace GameCore
