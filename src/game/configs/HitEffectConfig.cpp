/*
 * Picks the row of hit effects that fits the surface a shell struck, then draws a random template
 * from it for the type of shell. A contact is resolved from the specific to the general: an
 * override on the object, then the surface's name among the linked materials, then among the
 * linked textures, then the default row. The row found leads to its entry for the shell, whose
 * lists supply the effect, the decal effect or the decal. A missing entry or an empty list gives a
 * null template.
 */
#include "game/configs/HitEffectConfig.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameTagsAndLayers.h"
#include "game/configs/SheetDataAsset.h"

namespace GameCore {

using namespace Engine;

namespace {

// Relies on `Range` leaving out its upper bound: with three templates the index must be 0, 1 or 2.
// An empty list is answered first, as it has no index to draw.
Ref<SceneObject> DrawOne(const LinkedHitData::Templates& templates) {
    return templates.empty() ? nullptr : templates[Random::Range(0, static_cast<int>(templates.size()))];
}

// `links` chooses which list of names is searched, so materials and textures share this code. The
// projection turns each row into whether it lists the name, and `FindRow` looks for `true`.
const HitData* FindLinked(const std::vector<HitData>& rows, std::vector<std::string> HitData::* links,
                          const std::string& name) {
    return FindRow(rows, true, [&](const HitData& row) { return std::ranges::count(row.*links, name) > 0; });
}

Ref<HitEffectOverride> OverrideOfBody(const Collider& collider) {
    // An attached body settles the question even when it carries no override; the parents are then
    // not searched.
    if (const auto body = collider.AttachedRigidbody()) return body->Get<HitEffectOverride>();
    // Without a body, only colliders on the unit layer look to their parents, so an override above
    // any other object does not reach it.
    const bool isUnitPart = collider.GetObject()->Layer() == GameTagsAndLayers::UNIT_BODY_LAYER;
    return isUnitPart ? collider.GetInParents<HitEffectOverride>() : nullptr;
}

}  // namespace

void LinkedHitData::Describe(Fields<LinkedHitData>& fields) {
    fields.Required("initiatorType", &LinkedHitData::initiatorType)
        .Add("hitEffects", &LinkedHitData::hitEffects)
        .Add("decalEffects", &LinkedHitData::decalEffects)
        .Add("decals", &LinkedHitData::decals);
}

Ref<SceneObject> LinkedHitData::GetRandomHitEffect() const { return DrawOne(hitEffects); }

Ref<SceneObject> LinkedHitData::GetRandomDecalEffect() const { return DrawOne(decalEffects); }

Ref<SceneObject> LinkedHitData::GetRandomDecal() const { return DrawOne(decals); }

// Joins the effects of the hit and of the decal; the decals themselves are not included.
LinkedHitData::Templates LinkedHitData::GetAllEffects() const {
    Templates all = hitEffects;
    std::ranges::copy(decalEffects, std::back_inserter(all));
    return all;
}

void HitData::Describe(Fields<HitData>& fields) {
    fields.Required("name", &HitData::name)
        .Add("linkedMaterials", &HitData::linkedMaterials)
        .Add("linkedTextures", &HitData::linkedTextures)
        .Add("effects", &HitData::effects);
}

const LinkedHitData* HitData::GetHitData(BulletType bulletType) const {
    return FindRow(effects, bulletType, &LinkedHitData::initiatorType);
}

// Draws anew on each call, so a caller that needs the same template twice must keep the result.
Ref<SceneObject> HitData::GetHitEffect(BulletType bulletType) const {
    const LinkedHitData* entry = GetHitData(bulletType);
    return entry ? entry->GetRandomHitEffect() : nullptr;
}

Ref<SceneObject> HitData::GetDecalEffect(BulletType bulletType) const {
    const LinkedHitData* entry = GetHitData(bulletType);
    return entry ? entry->GetRandomDecalEffect() : nullptr;
}

Ref<SceneObject> HitData::GetDecal(BulletType bulletType) const {
    const LinkedHitData* entry = GetHitData(bulletType);
    return entry ? entry->GetRandomDecal() : nullptr;
}

LinkedHitData::Templates HitData::GetAllEffects() const {
    LinkedHitData::Templates all;
    // Lists are joined as they are: a template shared by several shells appears once for each.
    for (const LinkedHitData& entry : effects) std::ranges::copy(entry.GetAllEffects(), std::back_inserter(all));
    return all;
}

REGISTER_TYPE(HitEffectConfig, DataAsset);

void HitEffectConfig::Describe(Fields<HitEffectConfig>& fields) {
    fields.Add("defaultHitEffectName", &HitEffectConfig::_defaultHitEffectName)
        .Add("hitEffects", &HitEffectConfig::_hitEffects);
}

const HitData* HitEffectConfig::GetData(const std::string& name) const {
    return FindRow(_hitEffects, name, &HitData::name);
}

const HitData* HitEffectConfig::GetDataByMaterial(const std::string& material) const {
    return FindLinked(_hitEffects, &HitData::linkedMaterials, material);
}

const HitData* HitEffectConfig::GetDataByTexture(const std::string& texture) const {
    return FindLinked(_hitEffects, &HitData::linkedTextures, texture);
}

const HitData* HitEffectConfig::GetData(const Contact& contact) const {
    // The steps below ask the collider, so a contact without one goes straight to the default.
    if (!contact.collider) return DefaultHitEffect();
    if (const HitData* row = GetOverridden(*contact.collider)) return row;

    // One name serves both searches. If one row links it as a material and another as a texture,
    // the material wins.
    const std::string surface = contact.collider->MaterialAt(contact.point);
    if (const HitData* row = GetDataByMaterial(surface)) return row;
    if (const HitData* row = GetDataByTexture(surface)) return row;
    return DefaultHitEffect();
}

const HitData* HitEffectConfig::GetOverridden(const Collider& collider) const {
    // The collider's own override comes before that of its body, so one part can differ from the
    // rest of a unit.
    for (const Ref<HitEffectOverride>& choice : {collider.Get<HitEffectOverride>(), OverrideOfBody(collider)}) {
        // An override whose name has no row is passed over, not treated as an answer: the next one
        // is tried, and after that `GetData` goes on to the surface.
        if (const HitData* row = choice ? GetData(choice->HitEffectName()) : nullptr) return row;
    }
    return nullptr;
}

REGISTER_TYPE(HitEffectOverride, Component);

void HitEffectOverride::Describe(Fields<HitEffectOverride>& fields) {
    fields.Add("hitEffectName", &HitEffectOverride::_hitEffectName)
        .Add("hitEffectNameAfterDeath", &HitEffectOverride::_hitEffectNameAfterDeath)
        .Operation("Death", &HitEffectOverride::Death);
}

const std::string& HitEffectOverride::HitEffectName() const {
    // The second name needs both conditions. A dead object without one keeps the name it had
    // alive, where an empty name would find no effect of its own.
    return _isDead && !_hitEffectNameAfterDeath.empty() ? _hitEffectNameAfterDeath : _hitEffectName;
}

}  // namespace GameCore
