/*
 * Translates a unit's state into the rule by which the scene layer's handler runs its pointer.
 * Part of the rule is a snapshot taken in SetupTargetPointer, namely whether it is shown and its
 * colour; the rest asks the unit again at each call. A change of detection, jamming or crew
 * therefore reaches the pointer only through another setup, which replaces the rule. Destroying
 * the component withdraws the target.
 */
#include "battle/cannon/hud/pointers/UnitPointerInstaller.h"

#include "battle/units/transports/trains/TrainCars.h"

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
    // A locomotive is pointed at while its armed cars fight; a flat car only once its passenger, who has his own
    // pointer, is dead.
    const auto locomotive = unit->Get<Trains::Locomotive>();
    // A unit that is no locomotive passes this test, as one that is no flat car passes the next.
    const bool crewAlive = !locomotive || !locomotive->IsUnitsDead();
    const auto flatCar = unit->Get<Trains::FlatTrainCar>();
    const bool noLivingPassenger = !flatCar || !flatCar->PassengerInstance() || flatCar->PassengerInstance()->IsDead();
    // Fixed until the next setup: a unit jammed at this moment stays without a pointer after the
    // jamming ends, until it is set up again.
    const bool isShown = unit->IsActive() && unit->IsDetected() && !(jammer && jammer->IsJammed()) && crewAlive &&
                         noLivingPassenger && !(_overrideHideInSight && _hideAlways);
    // Copied to locals so that the rule captures plain values and not this component.
    const bool overrides = _overrideHideInSight;
    const bool hideInSight = _hideInSight;
    const Ref<UniqueUnit> unique = unit->Get<UniqueUnit>();
    // A friendly spy gets the enemy colour. A pointer that already exists keeps its old colour, as
    // the handler reads it only when making one.
    const Color color = ConfigsProvider::GetConfig<ColorCollection>()->GetUnitPointerColor(
        unit->IsFriendly() && !unit->IsSpy() ? HealthBarColorsType::Friendly : HealthBarColorsType::Enemy);

    // The key is this component's own object. The handler looks up a damage dealer's object and
    // searches the target for a Unit, so flashes and air strikes need this component on the unit's
    // object.
    _targetPointerHandler->RegisterPointerTarget(
        GetObject(), {
                         .IsShown = [isShown] { return isShown; },
                         .IsNeedToHideInSight =
                             [unit, overrides, hideInSight] {
                                 // The override replaces the unit's own reasons entirely: with
                                 // hideInSight false, even a unit with a health bar keeps its
                                 // marker in sight.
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
    // The handler is unset if no setup got past its first check, and then there is nothing to
    // remove.
    if (_targetPointerHandler) _targetPointerHandler->RemovePointerTarget(GetObject());
}

}  // namespace GameCore
