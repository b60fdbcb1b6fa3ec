/*
 * Adds up the damage a zone has taken and shows it as dents, switched objects and events. At each
 * hit every level is tested on its own against the new total, so ranges may overlap or leave gaps.
 * If the zone has a mesh, the levels set blend shapes on it directly. Otherwise each level hands
 * the change to its BlendShapeActivation, which decides which dents appear.
 */
#include "battle/units/damage/DamageZoneBlendShape.h"

#include "battle/units/damage/DamageData.h"
#include "engine/content/Fields.h"
#include "engine/render/Mesh.h"
#include "toolkit/extensions/ExtensionMethods.h"

namespace GameCore {

using namespace Engine;

namespace {

// A dent is either fully shown or gone; there are no weights in between.
void ShowDent(const Ref<Mesh>& mesh, int index, bool shown) { mesh->SetBlendShapeWeight(index, shown ? 100 : 0); }

}  // namespace

REGISTER_TYPE(SingleBlendShape, BlendShapeActivation);
REGISTER_TYPE(MultipleBlendShapes, BlendShapeActivation);
REGISTER_TYPE(RandomOrderBlendShapes, MultipleBlendShapes);
REGISTER_TYPE(DamageZoneBlendShape, DamageZone);

void SingleBlendShape::Describe(Fields<SingleBlendShape>& fields) {
    fields.Required("skinnedMeshRenderer", &SingleBlendShape::_skinnedMeshRenderer)
        .Add("BlendShapeIndex", &SingleBlendShape::BlendShapeIndex);
}

void SingleBlendShape::SetActive(bool active) { ShowDent(_skinnedMeshRenderer, BlendShapeIndex, active); }

void MultipleBlendShapes::Describe(Fields<MultipleBlendShapes>& fields) {
    fields.Required("BlendShapes", &MultipleBlendShapes::BlendShapes);
}

void MultipleBlendShapes::SetActive(bool active) {
    for (auto& shape : BlendShapes) shape.SetActive(active);
}

// Each activation takes the next position of a random order and leaves the earlier dents showing.
// When the order has no next position, the call changes nothing. Switching off clears all the
// dents and drops the order, so the next activation draws a new one.
void RandomOrderBlendShapes::SetActive(bool active) {
    if (!active || BlendShapes.empty()) {
        MultipleBlendShapes::SetActive(false);
        _order.reset();
        return;
    }
    if (!_order) _order.emplace(BlendShapes.size(), false, std::nullopt);
    if (_order->MoveNext()) BlendShapes[_order->Position()].SetActive(true);
}

void DamageZoneBlendShape::DamageLevelSettings::Describe(Fields<DamageLevelSettings>& fields) {
    fields.Add("EnableWhenDamageInRange", &DamageLevelSettings::EnableWhenDamageInRange)
        .Add("IgnoreMaxDamage", &DamageLevelSettings::IgnoreMaxDamage)
        .Add("BlendShapeIndex", &DamageLevelSettings::BlendShapeIndex)
        .Add("BlendShapeActivationSettings", &DamageLevelSettings::BlendShapeActivationSettings)
        .Add("DisableObjects", &DamageLevelSettings::DisableObjects)
        .Add("EnableObjects", &DamageLevelSettings::EnableObjects)
        .Add("ActivateEvent", &DamageLevelSettings::ActivateEvent);
}

// Both bounds belong to the range: with 1 to 100, totals of 1 and 100 count and 101 does not. With
// IgnoreMaxDamage a level stays on however far the total climbs past its lower bound.
bool DamageZoneBlendShape::DamageLevelSettings::CheckDamageInRange(float accumulatedDamage) const {
    return accumulatedDamage >= EnableWhenDamageInRange.x &&
           (IgnoreMaxDamage || accumulatedDamage <= EnableWhenDamageInRange.y);
}

// IsActive is what lets the zone without a mesh call this only when the level changes.
void DamageZoneBlendShape::DamageLevelSettings::SetActive(bool active) {
    if (BlendShapeActivationSettings) BlendShapeActivationSettings->SetActive(active);
    SwitchObjects(active);
    IsActive = active;
}

void DamageZoneBlendShape::DamageLevelSettings::SwitchObjects(bool active) const {
    ExtensionMethods::SetActive(DisableObjects, !active);
    ExtensionMethods::SetActive(EnableObjects, active);
    if (active) ActivateEvent.Invoke();
}

void DamageZoneBlendShape::Describe(Fields<DamageZoneBlendShape>& fields) {
    fields.Add("meshRenderer", &DamageZoneBlendShape::_meshRenderer)
        .Add("damageLevelSettings", &DamageZoneBlendShape::_damageLevelSettings);
}

// The hit is added before the levels are tested, so it counts at once. With levels of 1 to 100 and
// 101 to 200, two hits of 60 show the first level at 60, then swap it for the second at 120.
void DamageZoneBlendShape::Effect(const DamagePtr& damage) {
    _accumulatedDamage += static_cast<float>(damage->TotalDamage());
    for (auto& level : _damageLevelSettings) {
        const bool active = level.CheckDamageInRange(_accumulatedDamage);
        if (_meshRenderer) {
            // This runs for every level in list order, so if two share an index, the later one
            // decides the weight.
            ShowDent(_meshRenderer, level.BlendShapeIndex, active);
            if (active) level.SwitchObjects(true);
        } else if (active != level.IsActive) {
            // Without the check for a change, each hit within the range would fire ActivateEvent
            // again and make RandomOrderBlendShapes add another dent.
            level.SetActive(active);
        }
    }
}

}  // namespace GameCore
