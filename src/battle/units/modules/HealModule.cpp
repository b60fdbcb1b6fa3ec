/*
 * Heals damaged friends in a sphere around the module on two timers: one refreshes the list of
 * units inside, the other gives each of them a share of its full hit points. The list also carries
 * the fractions still owed between heals. Breaking the module, by its own hit points or through
 * the crane, doesn't stop the work but switches radius and amount to their broken values.
 */
#include "battle/units/modules/HealModule.h"

#include "battle/cannon/effects/RadiusScale.h"
#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/units/Unit.h"
#include "battle/units/damage/DamageZone.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tween.h"
#include "game/GameTagsAndLayers.h"
#include "toolkit/extensions/ExtensionMethods.h"

namespace GameCore::UnitModules {

using namespace Engine;

namespace {

constexpr float DetectInterval = 0.25f;  ///< s
constexpr float ShrinkTime = 2;          ///< s

}  // namespace

void HealModuleData::Describe(Fields<HealModuleData>& fields) {
    fields.Add("healAmount", &HealModuleData::healAmount)
        .Add("healAmountBroken", &HealModuleData::healAmountBroken)
        .Add("healRadius", &HealModuleData::healRadius)
        .Add("healRadiusBroken", &HealModuleData::healRadiusBroken)
        .Add("interval", &HealModuleData::interval);
}

REGISTER_TYPE(HealModule, UnitModule);

void HealModule::Describe(Fields<HealModule>& fields) {
    fields.Required("ownerUnit", &HealModule::ownerUnit)
        .Add("moduleData", &HealModule::moduleData)
        .Add("Crane", &HealModule::Crane)
        .Add("activateOnDeath", &HealModule::activateOnDeath)
        .Add("deactivateOnDeath", &HealModule::deactivateOnDeath)
        .Add("radialEffects", &HealModule::radialEffects);
}

void HealModule::OnEnabled() {
    ShowRadius(Radius());
    if (Crane) Crane->OnCraneDamaged.Subscribe(this, &HealModule::Die);
}

void HealModule::OnDisabled() {
    Unsubscribe(Crane, &DamageZoneCrane::OnCraneDamaged, this, &HealModule::Die);
    for (const UnitDeltaHeal& entry : unitsInside) ShowHealIcon(entry.unit, false);
}

void HealModule::Die() {
    // Must come first to mark the module dead: `Radius()` and `HealAmount()` change at once, while
    // the visible ring takes `ShrinkTime` to follow.
    UnitModule::Die();
    ExtensionMethods::SetActive(activateOnDeath, true);
    ExtensionMethods::SetActive(deactivateOnDeath, false);
    TweenValue(this, moduleData.healRadius, moduleData.healRadiusBroken, ShrinkTime,
               [this](float radius) { ShowRadius(radius); });
}

void HealModule::ShowHealIcon(const Ref<Unit>& unit, bool show) {
    const auto bar = unit ? unit->HPBar() : nullptr;
    if (!bar) return;
    show ? bar->ShowHealIcon() : bar->HideHealIcon();
}

void HealModule::ShowRadius(float radius) {
    for (const auto& effect : radialEffects) effect->SetScale(radius);
}

void HealModule::OnFrame() {
    const float now = Time::Now();
    // Detection precedes healing, so when both fall due in one frame the heal works on a fresh
    // list.
    if (now > detectTimer) {
        detectTimer = now + DetectInterval;
        DetectUnits();
    }
    if (now > healTimer) {
        healTimer = now + moduleData.interval;
        HealUnits();
    }
}

std::vector<Ref<Unit>> HealModule::FindFriends() const {
    std::vector<Ref<Unit>> friends;
    const LayerMask bodies = LayerMask::Of(GameTagsAndLayers::UNIT_BODY_LAYER);
    for (const auto& collider : Physics::OverlapSphere(GetTransform()->Position(), Radius(), bodies)) {
        const auto unit = Unit::Owning(collider);
        if (!unit || unit == ownerUnit || unit->IsDead() || unit->GetTeam().IsEnemy(ownerUnit->GetTeam())) continue;
        // A unit with several body colliders is found once for each. Listed twice, it would be
        // healed twice.
        if (std::find(friends.begin(), friends.end(), unit) == friends.end()) friends.push_back(unit);
    }
    return friends;
}

void HealModule::DetectUnits() {
    auto newcomers = FindFriends();
    // Units already known are struck from `newcomers` and keep their `delta`. An entry not found
    // there has left, died or changed sides, and is dropped with its fraction.
    std::erase_if(unitsInside, [&](const UnitDeltaHeal& entry) {
        const bool hasLeft = std::erase(newcomers, entry.unit) == 0;
        if (hasLeft) ShowHealIcon(entry.unit, false);
        return hasLeft;
    });
    for (const auto& unit : newcomers) {
        unitsInside.push_back({unit});
        if (unit->IsDamaged()) ShowHealIcon(unit, true);
    }
}

void HealModule::HealUnits() {
    for (auto& [unit, delta] : unitsInside) {
        if (!unit || unit->IsDead()) continue;
        // Set before healing, so a unit that this heal makes whole shows the icon until the next
        // one.
        ShowHealIcon(unit, unit->IsDamaged());
        if (!unit->IsDamaged()) continue;

        // Hit points are whole, so the remainder waits in `delta`. With 150 full hit points and
        // 5%, each heal is worth 7.5: the first gives 7 and keeps 0.5, the second gives 8 and
        // keeps 0.
        delta += HealAmount() * static_cast<float>(unit->MaxHP()) / 100;
        const int whole = TruncateToInt(delta);
        delta -= static_cast<float>(whole);
        if (whole > 0) unit->Heal(whole);
    }
}

}  // namespace GameCore::UnitModules
