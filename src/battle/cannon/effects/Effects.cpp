/*
 * Takes effects and decals from their pools and places them in the world, by key or by what the
 * hit-effect config holds for a struck surface. Both ways look up a template, which may be
 * missing, and pass it to Show, which poses and enables an instance; an Effect is then played.
 * Outside production a switch can suppress either way. FillPool prepares spares of the Effect
 * templates beforehand.
 */
#include "battle/cannon/effects/Effects.h"

#include "admin/switches/AdminDisableElement.h"
#include "battle/cannon/effects/Effect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/configs/EffectCollection.h"
#include "game/configs/HitEffectConfig.h"
#include "game/flow/GameManager.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore::Effects {

using namespace Engine;

namespace {

// Lifts effects off the surface along its normal, so that flat ones do not share its plane: a
// floor hit at height 2 gives 2.01.
constexpr float SurfaceGap = 0.01f;  ///< m
/// The testers' switches that leave these effects out.
constexpr std::string_view ExplosionKey = "explosion";
constexpr std::string_view HitEffectKey = "hitEffect";

template <class T>
Ref<T> Show(const Ref<SceneObject>& template_, Vector3 position, Quaternion rotation, const Ref<Transform>& parent) {
    const Ref<T> instance = T::Pool->Get(template_->Get<T>());
    const Ref<Transform> transform = instance->GetTransform();
    // An earlier parent may have left its scale in it.
    transform->SetLocalScale(template_->GetTransform()->LocalScale());
    transform->SetPose(position, rotation);
    if (parent) transform->SetParent(parent);
    // Enabled last, since that starts an Effect's countdown and it should appear in its final
    // place.
    instance->GetObject()->SetActive(true);
    return instance;
}

void Prepare(const std::vector<Ref<SceneObject>>& templates) {
    for (const Ref<SceneObject>& template_ : templates) {
        // The spare is switched off and waits for Show to enable it.
        Effect::Pool->FillPool(template_->Get<Effect>(), 1, nullptr,
                               [](const Ref<Effect>& effect) { effect->GetObject()->SetActive(false); });
    }
}

}  // namespace

void FillPool() {
    // Cleared first, so that effects made for an earlier scene are not handed out again.
    Effect::Pool->Clear();
    Prepare(ConfigsProvider::GetConfig<EffectCollection>()->GetEffects());
    for (const HitData& surface : ConfigsProvider::GetConfig<HitEffectConfig>()->Datas())
        Prepare(surface.GetAllEffects());
}

void ShowEffect(const std::string& key, Vector3 position, Quaternion rotation, const Ref<Transform>& parent) {
    if (!GameManager::IsProduction() && Admin::AdminDisableElement::IsDisabled(ExplosionKey)) return;
    // A key without a template shows nothing.
    if (const auto template_ = ConfigsProvider::GetConfig<EffectCollection>()->GetEffect(key)) {
        Show<Effect>(template_, position, rotation, parent)->Play();
    }
}

void CollisionEffect(const Contact& collision, BulletType bulletType) {
    const HitData* surface = ConfigsProvider::GetConfig<HitEffectConfig>()->GetData(collision);
    // `surface` may be null here; the overload then returns without showing anything.
    CollisionEffect(collision, surface, collision.point, collision.normal, bulletType,
                    collision.collider->GetTransform());
}

void CollisionEffect(const Contact& collision, const HitData* hitData, Vector3 hitPoint, Vector3 hitNormal,
                     BulletType bulletType, const Ref<Transform>& targetTransform) {
    if (!hitData) return;
    if (!GameManager::IsProduction() && Admin::AdminDisableElement::IsDisabled(HitEffectKey)) return;
    const Vector3 point = hitPoint + hitNormal * SurfaceGap;
    const Ref<Transform> struck = collision.object->GetTransform();

    if (const auto impact = hitData->GetHitEffect(bulletType)) {
        // The impact has no parent and takes the normal as its up direction; the sticking effect
        // and the decal face along the normal and get a parent.
        Show<Effect>(impact, point, LookRotation(struck->Forward(), hitNormal), nullptr)->Play();
    }
    if (const auto sticking = hitData->GetDecalEffect(bulletType)) {
        Show<Effect>(sticking, point, LookRotation(hitNormal), struck)->Play();
    }
    if (const auto decal = hitData->GetDecal(bulletType))
        Show<Decal>(decal, point, LookRotation(hitNormal), targetTransform);
}

}  // namespace GameCore::Effects
