#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"

#include "battle/cannon/hud/damage/UniqueUnit.h"
#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "battle/units/Unit.h"
#include "battle/units/auras/AntiRadar.h"
#include "engine/content/Fields.h"
#include "game/configs/ColorCollection.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UnitPointerInstaller, Component);

void UnitPointerInstaller::Describe(Fields<UnitPointerInstaller>& fields) {
    fields.Add("overrideHideInSight", &UnitPointerInstaller::_overrideHideInSight)
        .Add("hideInSight", &UnitPointerInstaller::_hideInSight)
        .Add("hideAlways", &UnitPointerInstaller::_hideAlways);
}

void UnitPointerInstaller::SetupTargetPointer(const Ref<Unit>& unit) {
    if (!unit || !UIManager::Instance()) return;
    _targetPointerHandler = UIManager::SceneLayer()->GetElement<UITargetPointerHandler>();

    const auto jammer = unit->Get<::Vuroza::UnitComponents::AntiRadar::AntiRadar_Client>();
    const bool isShown = unit->IsActive() && unit->IsDetected() && !(jammer && jammer->IsJammed()) &&
                         !(_overrideHideInSight && _hideAlways);
    const bool overrides = _overrideHideInSight;
    const bool hideInSight = _hideInSight;
    const Ref<UniqueUnit> unique = unit->Get<UniqueUnit>();
    const Color color = ConfigsProvider::GetConfig<ColorCollection>()->GetUnitPointerColor(
        unit->IsFriendly() && !unit->IsSpy() ? HealthBarColorsType::Friendly : HealthBarColorsType::Enemy);

    _targetPointerHandler->RegisterPointerTarget(
        GetObject(), {
                         .IsShown = [isShown] { return isShown; },
                         .IsNeedToHideInSight =
                             [unit, overrides, hideInSight] {
                                 if (overrides) return hideInSight;
                                 return unit &&
                                        (unit->IsRepairing() || static_cast<bool>(unit->HPBar()) ||
                                         static_cast<bool>(unit->UniqueDesignation()) || unit->IsNeedToHideInSight);
                             },
                         .IsNeedToRemove = [unit] { return !unit || !unit->IsActive(); },
                         .Color = [color] { return color; },
                         .Sprite = [unique] { return unique ? unique->UniqueIcon() : Sprite(); },
                         .TargetTransform = [unit] { return unit ? unit->HUDPoint() : nullptr; },
                         .IsVisibleForAirStrike = [unit] { return unit && !unit->IsDead() && unit->IsDetected(); },
                     });
}

void UnitPointerInstaller::OnDestroyed() {
    if (_targetPointerHandler) _targetPointerHandler->RemovePointerTarget(GetObject());
}

}  // namespace GameCore
