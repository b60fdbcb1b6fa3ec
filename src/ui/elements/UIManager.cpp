/*
 * Binds the five layers as required fields and finds the canvas, its scaler and the element
 * provider. The canvas is sought on the manager's own object, the scaler through its parents.
 */
#include "ui/elements/UIManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"
#include "ui/elements/UIElementsProvider.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIManager, GameSingleton<UIManager>);

void UIManager::Describe(Fields<UIManager>& fields) {
    fields.Required("sceneLayer", &UIManager::sceneLayer)
        .Required("mainLayer", &UIManager::mainLayer)
        .Required("coverLayer", &UIManager::coverLayer)
        .Required("uiVfxLayer", &UIManager::uiVfxLayer)
        .Required("notificationLayer", &UIManager::notificationLayer);
}

Ref<Canvas> UIManager::GetCanvas() { return Instance()->Get<Canvas>(); }

Rect UIManager::CanvasRect() { return GetCanvas()->GetRectTransform()->GetRect(); }

Ref<CanvasScaler> UIManager::GetCanvasScaler() const { return GetInParents<CanvasScaler>(); }

Ref<IUIElementsProvider> UIManager::ElementsProvider() {
    // Looked up on first use and then kept, so a provider set earlier takes precedence over the
    // object's own.
    if (!elementsProvider) elementsProvider = Get<IUIElementsProvider>();
    return elementsProvider;
}

}  // namespace GameCore
