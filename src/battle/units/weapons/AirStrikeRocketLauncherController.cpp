/*
 * Turns the enemies that the target pointers show into a sequence of rocket barrages. A strike
 * picks its targets once, at the start, and a routine then works through that list as the launcher
 * becomes ready. Rockets come from a shared pool, and the damage patterns are set on creation.
 */
#include "battle/units/weapons/AirStrikeRocketLauncherController.h"

#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"
#include "battle/units/Unit.h"
#include "engine/content/Fields.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr std::string_view RocketName = "AirStrikeRocket";
/// Nothing that a strike aims at outlasts it.
constexpr int OverwhelmingDamage = 10000;

}  // namespace

REGISTER_TYPE(AirStrikeRocketLauncherController, RocketLauncherController);

void AirStrikeRocketLauncherController::Describe(Fields<AirStrikeRocketLauncherController>& fields) {
    fields.Add("unitPointerHandler", &AirStrikeRocketLauncherController::unitPointerHandler);
}

void AirStrikeRocketLauncherController::OnCreated() {
    DamageData& aoe = AOEDamageData();
    aoe.CurrentDamageType = DamageType::Explosive;
    // Puts the direct-hit pattern back to a default record, so the only damage amounts set here
    // are the blast's.
    SetDamageData(DamageData());
    DamageData& direct = GetDamageData();
    aoe.baseDamage = OverwhelmingDamage;
    aoe.critDamage = OverwhelmingDamage;
    for (DamageData* record : {&direct, &aoe}) {
        record->IsPlayer = true;
        record->AddValueToProgression = false;
    }
    direct.CanShowInUI = false;
}

void AirStrikeRocketLauncherController::OnEnabled() {
    RocketLauncherController::OnEnabled();
    // A handler set in the template wins. With neither a handler nor a UI manager the strike
    // simply finds no targets.
    if (!unitPointerHandler && UIManager::Instance())
        unitPointerHandler = UIManager::SceneLayer()->GetElement<UITargetPointerHandler>();
}

Ref<Rocket> AirStrikeRocketLauncherController::GetBullet() const {
    const auto rocket = AirStrikeRocket::AirStrikePool->Get(AirStrikeRocket::GetRocketTemplate(RocketName));
    // Set on every take, because a pooled rocket may still have the scale of an earlier use.
    rocket->GetTransform()->SetLocalScale(GetTransform()->LocalScale());
    return rocket;
}

int AirStrikeRocketLauncherController::GetTargetsCount() const {
    return unitPointerHandler ? static_cast<int>(unitPointerHandler->GetVisibleForAirStrikeUnits().size()) : 0;
}

std::vector<Ref<Unit>> AirStrikeRocketLauncherController::GetTargets() const {
    std::vector<Ref<Unit>> visible;
    if (unitPointerHandler) visible = unitPointerHandler->GetVisibleForAirStrikeUnits();
    if (std::ssize(visible) <= MaxTargets) return visible;
    return GetRandomTargets(std::move(visible));
}

std::vector<Ref<Unit>> AirStrikeRocketLauncherController::GetRandomTargets(std::vector<Ref<Unit>> visible) const {
    std::vector<Ref<Unit>> chosen;
    // Each pick leaves the list, so no unit is chosen twice: of 8 visible, the draws are from 8,
    // 7, 6, 5 and 4. The list must hold at least `MaxTargets` units, which `GetTargets` ensures.
    for (int i = 0; i < MaxTargets; ++i) {
        const int index = Random::Range(0, static_cast<int>(visible.size()));
        chosen.push_back(visible[index]);
        visible.erase(visible.begin() + index);
    }
    return chosen;
}

void AirStrikeRocketLauncherController::DoShot() {
    std::vector<Ref<Unit>> targets = GetTargets();
    Log::Info("{0} TARGETS COUNT = {1}", DateTime::Now().Ticks(), targets.size());
    StartRoutine(AirStrike(std::move(targets)));
}

// Takes the list by value, since the routine outlives the call that starts it. An empty list ends
// it without a shot.
Routine AirStrikeRocketLauncherController::AirStrike(std::vector<Ref<Unit>> targets) {
    for (const auto& target : targets) {
        while (!IsReady()) co_await NextFrame;
        // `Shot` does nothing while the weapon is not ready, so without the wait above this target
        // would be passed over.
        Shot(target);
    }
}

}  // namespace GameCore
