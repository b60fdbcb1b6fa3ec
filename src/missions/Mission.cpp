/*
 * Watches the win and lose conditions of a mission and raises a single end event for each time it
 * is enabled. A finished condition reaches the handler of its list, which passes on its message,
 * asks IsMet about that list and, if met, calls Decide. The shared flag _isDecided makes the
 * handlers ignore whatever finishes later.
 */
#include "missions/Mission.h"

#include <algorithm>

#include "battle/units/PlayerUnit.h"
#include "battle/units/UnitData.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"

namespace GameCore {

using namespace Engine;

namespace {

/// Asked when one of the conditions has just been done.
bool IsMet(const Mission::Conditions& conditions, ConditionCheckType checkType) {
    // AtLeastOne needs no look at the list, as the caller holds a condition just done. Otherwise,
    // two done out of three give false, and the third gives true.
    return checkType == ConditionCheckType::AtLeastOne ||
           std::ranges::all_of(conditions, [](const auto& condition) { return condition->Done(); });
}

}  // namespace

REGISTER_TYPE(Mission, Component);

void Mission::Describe(Fields<Mission>& fields) {
    fields.Add("PlayerUnit", &Mission::PlayerUnit)
        .Required("cannonPoint", &Mission::cannonPoint)
        .Add("defaultCannonLook", &Mission::defaultCannonLook)
        .Add("winConditionCheckType", &Mission::winConditionCheckType)
        .Add("winConditions", &Mission::winConditions)
        .Add("loseConditionCheckType", &Mission::loseConditionCheckType)
        .Add("loseConditions", &Mission::loseConditions);
}

Ref<PlayerUnit> Mission::TryGetPlayer() const {
    // The member PlayerUnit hides the class of that name here, hence the namespace.
    const auto atTheGun = cannonPoint->GetInChildren<GameCore::PlayerUnit>(Inactive::Include);
    return atTheGun ? atTheGun : PlayerUnit;
}

void Mission::SetUnitsDataCollection(const std::map<UnitName, UnitData>& unitsData) const {
    for (const auto& provider : Scenes::FindAll<UnitDataProvider>(Inactive::Include)) {
        if (const auto found = unitsData.find(provider->Name); found != unitsData.end()) {
            provider->SetUnitData(found->second);
        } else {
            Log::Warning("Unit data for {0} not found in mission collection", provider->Name);
        }
    }
}

void Mission::OnEnabled() {
    _isDecided = false;
    // Win conditions go first, so if both lists are already met on enabling, the mission is won.
    Watch(winConditions, &Mission::OnWinConditionDone);
    Watch(loseConditions, &Mission::OnLoseConditionDone);
    OnMissionEnabled->Raise();
}

void Mission::OnDisabled() {
    for (const auto& condition : winConditions) {
        Unsubscribe(condition, &Condition::OnDone, this, &Mission::OnWinConditionDone);
    }
    for (const auto& condition : loseConditions) {
        Unsubscribe(condition, &Condition::OnDone, this, &Mission::OnLoseConditionDone);
    }
}

void Mission::Watch(const Conditions& conditions, Handler onDone) {
    for (const auto& condition : conditions) {
        // A condition handled earlier, here or in the win list, may have decided the mission; the
        // rest are then left unsubscribed.
        if (_isDecided) return;
        if (condition->Done()) {
            (this->*onDone)(condition);
        } else {
            condition->OnDone.Subscribe(this, onDone);
        }
    }
}

void Mission::OnWinConditionDone(const Ref<Condition>& condition) {
    if (_isDecided) return;
    // Sent even when the list as a whole is not met yet.
    condition->MessageInvoke(true);
    if (IsMet(winConditions, winConditionCheckType)) Decide(*OnMissionComplete, condition);
}

void Mission::OnLoseConditionDone(const Ref<Condition>& condition) {
    if (_isDecided) return;
    condition->MessageInvoke(false);
    if (IsMet(loseConditions, loseConditionCheckType)) Decide(*OnMissionFailed, condition);
}

void Mission::Decide(const EndEvent& outcome, const Ref<Condition>& condition) {
    // Set before the event, so a condition that a listener completes cannot end the mission a
    // second time.
    _isDecided = true;
    outcome.Raise(this, condition);
    SetEnabled(false);
}

}  // namespace GameCore
