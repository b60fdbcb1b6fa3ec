#pragma once

#include "engine/core/Geometry.h"
#include "toolkit/singletons/GameSingleton.h"
#include "ui/elements/UILayer.h"

namespace Engine {
class Canvas;
class CanvasScaler;
}  // namespace Engine

namespace GameCore {

class IUIElementsProvider;

/// The root of the UI: its canvas and its five layers, listed here from back to front.
class UIManager : public GameSingleton<UIManager> {
public:
    static void Describe(Engine::Fields<UIManager>& fields);

    /// What lies directly over the battle: sights, target pointers.
    static Engine::Ref<UILayer> SceneLayer() { return Instance()->sceneLayer; }
    /// The screens and their popups.
    static Engine::Ref<UILayer> MainLayer() { return Instance()->mainLayer; }
    /// Loading covers, dialogs and bubbles.
    static Engine::Ref<UILayer> CoverLayer() { return Instance()->coverLayer; }
    /// Steps above the cover layer's top that a lesson takes: its veil the first, what it points with and lifts the
    /// second. Windows open above both, so that what they tell is read and answered while a lesson is up.
    static constexpr int LessonSteps = 2;
    /// Flying resources.
    static Engine::Ref<UILayer> UIVFXLayer() { return Instance()->uiVfxLayer; }
    static Engine::Ref<UILayer> NotificationLayer() { return Instance()->notificationLayer; }

    static Engine::Ref<Engine::Canvas> GetCanvas();
    /// In canvas units, round the origin.
    static Engine::Rect CanvasRect();
    Engine::Ref<Engine::CanvasScaler> GetCanvasScaler() const;

    /// The one on the own object, unless another was set.
    Engine::Ref<IUIElementsProvider> ElementsProvider();
    void SetElementsProvider(Engine::Ref<IUIElementsProvider> provider) { elementsProvider = std::move(provider); }

private:
    Engine::Ref<UILayer> sceneLayer;
    Engine::Ref<UILayer> mainLayer;
    Engine::Ref<UILayer> coverLayer;
    Engine::Ref<UILayer> uiVfxLayer;
    Engine::Ref<UILayer> notificationLayer;
    Engine::Ref<IUIElementsProvider> elementsProvider;
};

}  // namespace GameCore
