#include "battle/units/modules/HealModule.h"

#include "battle/cannon/effects/RadiusScale.h"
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
    fields.Required("ownerUnit", &HealModule::_ownerUnit)
        .Add("moduleData", &HealModule::_moduleData)
        .Add("Crane", &HealModule::_crane)
        .Add("activateOnDeath", &HealModule::_activateOnDeath)
        .Add("deactivateOnDeath", &HealModule::_deactivateOnDeath)
        .Add("radialEffects", &HealModule::_radialEffects);
}

void HealModule::OnEnabled() {
    ShowRadius(Radius());
    if (_crane) _crane->OnCraneDamaged.Subscribe(this, &HealModule::Die);
}

void HealModule::OnDisabled() { Unsubscribe(_crane, &DamageZoneCrane::OnCraneDamaged, this, &HealModule::Die); }

void HealModule::Die() {
    UnitModule::Die();
    ExtensionMethods::SetActive(_activateOnDeath, true);
    ExtensionMethods::SetActive(_deactivateOnDeath, false);
    TweenValue(this, _moduleData.healRadius, _moduleData.healRadiusBroken, ShrinkTime,
               [this](float radius) { ShowRadius(radius); });
}

void HealModule::ShowRadius(float radius) {
    for (const auto& effect : _radialEffects) effect->SetScale(radius);
}

void HealModule::OnFrame() {
    const float now = Time::Now();
    if (now > _detectTimer) {
        _detectTimer = now + DetectInterval;
        DetectUnits();
    }
    if (now > _healTimer) {
        _healTimer = now + _moduleData.interval;
        HealUnits();
    }
}

std::vector<Ref<Unit>> HealModule::FindFriends() const {
    std::vector<Ref<Unit>> friends;
    const LayerMask bodies = LayerMask::Of(GameTagsAndLayers::UNIT_BODY_LAYER);
    for (const auto& collider : Physics::OverlapSphere(GetTransform()->Position(), Radius(), bodies)) {
        const auto unit = Unit::Owning(collider);
        if (!unit || unit == _ownerUnit || unit->IsDead() || unit->GetTeam().IsEnemy(_ownerUnit->GetTeam())) continue;
        if (std::find(friends.begin(), friends.end(), unit) == friends.end()) friends.push_back(unit);
    }
    return friends;
}

void HealModule::DetectUnits() {
    auto newcomers = FindFriends();
    std::erase_if(_unitsInside, [&](const UnitDeltaHeal& entry) {
        const bool hasLeft = std::erase(newcomers, entry.unit) == 0;
        return hasLeft;
    });
    for (const auto& unit : newcomers) {
        _unitsInside.push_back({unit});
    }
}

void HealModule::HealUnits() {
    for (auto& [unit, delta] : _unitsInside) {
        if (!unit || unit->IsDead()) continue;
        if (!unit->IsDamaged()) continue;

        delta += HealAmount() * static_cast<float>(unit->MaxHP()) / 100;
        const int whole = TruncateToInt(delta);
        delta -= static_cast<float>(whole);
        if (whole > 0) unit->Heal(whole);
    }
}

}  // namespace GameCore::UnitModules
