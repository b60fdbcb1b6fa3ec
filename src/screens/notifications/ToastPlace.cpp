#include "screens/notifications/ToastPlace.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(ToastPlace, Component);

void ToastPlace::Describe(Fields<ToastPlace>&) {}

Ref<ToastPlace> ToastPlace::Current() {
    // A screen below stays shown under the one that covers it, the lobby under the map.
    const UIStatePtr top = UIManager::Instance() ? UIManager::MainLayer()->GetTopState() : nullptr;
    if (!top) return nullptr;
    for (auto place = Shown->rbegin(); place != Shown->rend(); ++place) {
        const Ref<UIElement> screen = (*place)->GetObject()->GetInParents<UIElement>();
        if (screen && top->HasType(screen->Key())) return *place;
    }
    return nullptr;
}

void ToastPlace::OnEnabled() { Shown->push_back(this); }

void ToastPlace::OnDisabled() { std::erase(*Shown, Ref<ToastPlace>(this)); }

}  // namespace GameCore
