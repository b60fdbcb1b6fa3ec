/*
 * Registers a target's pointer with the scene's pointer handler as a set of callbacks, from which
 * the handler learns whether to show it, where, and how it looks. The rule is filed under this
 * component's object, and the same object removes it on destruction.
 */
#include "missions/polygon/TargetPointerInstaller.h"

#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "engine/content/Fields.h"
#include "missions/polygon/Target.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(TargetPointerInstaller, Component);

void TargetPointerInstaller::Describe(Fields<TargetPointerInstaller>& fields) {
    fields.Add("pointerColor", &TargetPointerInstaller::pointerColor)
        .Add("pointerCustomIcon", &TargetPointerInstaller::pointerCustomIcon);
}

void TargetPointerInstaller::SetupTargetPointer(const Ref<Target>& target) {
    // With no interface or no handler the target simply has no pointer.
    if (!target || !UIManager::Instance()) return;
    _targetPointerHandler = UIManager::SceneLayer()->GetElement<UITargetPointerHandler>();
    if (!_targetPointerHandler) return;
    const Ref<SceneObject> installer = GetObject();
    // Colour and icon are copied so that the callbacks hold no pointer to this component, which
    // may be gone before the handler drops the rule.
    const Color color = pointerColor;
    const Sprite icon = pointerCustomIcon;
    _targetPointerHandler->RegisterPointerTarget(
        installer, {
                       .IsShown = [target] { return target && target->IsEnabled(); },
                       .IsNeedToHideInSight = [] { return true; },
                       // A destroyed installer takes its rule with it.
                       .IsNeedToRemove = [installer] { return !installer || !installer->IsActiveInHierarchy(); },
                       .Color = [color] { return color; },
                       .Sprite = [icon] { return icon; },
                       .TargetTransform = [target] { return target ? target->PointerTransform() : nullptr; },
                       .IsVisibleForAirStrike = {},
                   });
}

void TargetPointerInstaller::OnDestroyed() {
    // The handler is null if the setup never ran or gave up early.
    if (_targetPointerHandler) _targetPointerHandler->RemovePointerTarget(GetObject());
}

}  // namespace GameCore
