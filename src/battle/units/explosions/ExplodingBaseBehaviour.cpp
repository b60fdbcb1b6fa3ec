/*
 * Carries out an explosion: it finds what lies within range, pushes the rigid bodies and hands out
 * damage scaled by distance. Each detonation builds a short-lived blast object that holds the
 * origin, a copy of the damage pattern and the list of victims already hurt. The settings for
 * particular layers spread through it first and the general ones last, so the shared list decides
 * which of them does the damage. The visual effect follows once all the damage is dealt.
 */
#include "battle/units/explosions/ExplodingBaseBehaviour.h"

#include "battle/units/damage/DamageZone.h"
#include "engine/content/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/effects/ParticleSystem.h"

namespace GameCore {

using namespace Engine;

namespace {

using Settings = ExplodingBaseBehaviour::ExplosionSettingsForLayer;

constexpr float UpwardsModifier = 1;  ///< m

/// One detonation, which remembers whom it has hurt.
class Blast {
public:
    // The origin is read through the member, since the parameter has been moved from by then. This
    // relies on _source being declared before _origin.
    Blast(Ref<SceneObject> source, const DamageData& pattern)
        : _source(std::move(source)), _origin(_source->GetTransform()->Position()), _pattern(pattern) {}

    void Spread(const Settings& settings) {
        for (const auto& [body, collider, share] : FindVictims(settings)) {
            // All victims are gathered before the first is hurt, and hurting one may destroy the
            // collider of another.
            if (!collider) continue;
            // The first rocket of a barrage would fling the others off the map.
            if (body && !body->IsProjectile()) {
                body->AddExplosionForce(share * settings.Force(), _origin, settings.Range(), UpwardsModifier,
                                        ForceMode::Impulse);
            }
            // A rigid body is asked for its damageable on its own object, whichever of its
            // colliders was reached.
            Hurt(body ? body->Get<IDamageable>() : collider->Get<IDamageable>(), collider, share, settings);
        }
    }

private:
    /// A static collider, or a rigid body with its nearest collider.
    struct Victim {
        Ref<Rigidbody> body;
        Ref<Collider> collider;
        float share = 0;
    };

    // Gives one entry for each rigid body, however many colliders it has, and one for each
    // collider without a body. This way a body of many parts is pushed once per settings entry.
    std::vector<Victim> FindVictims(const Settings& settings) const {
        std::vector<Victim> victims;
        for (const auto& collider : Physics::OverlapSphere(_origin, settings.Range(), settings.GetLayerMask())) {
            const auto body = collider->AttachedRigidbody();
            // The body of the exploding object is neither pushed nor hurt by its own blast.
            if (body && body->GetObject() == _source) continue;

            const auto known =
                std::ranges::find_if(victims, [&](const Victim& victim) { return body && victim.body == body; });
            if (known == victims.end()) {
                victims.push_back({body, collider});
            } else if (SqrDistanceTo(collider) < SqrDistanceTo(known->collider)) {
                known->collider = collider;
            }
        }
        for (Victim& victim : victims) {
            // The share uses the nearest point of the bounds, so a large object is not spared
            // because its centre is far off. At a range of 10, a point 2.5 away reads the curve at
            // 0.25.
            const float distance = Distance(_origin, victim.collider->ClosestPointOnBounds(_origin));
            victim.share = settings.DamageCurve().Evaluate(InverseLerp(0, settings.Range(), distance));
        }
        return victims;
    }

    float SqrDistanceTo(const Ref<Collider>& collider) const {
        return SqrDistance(_origin, collider->GetTransform()->Position());
    }

    void Hurt(const Ref<IDamageable>& victim, const Ref<Collider>& reached, float share, const Settings& settings) {
        // The list outlives a single Spread, so a victim reached under several settings takes
        // damage only from the first.
        if (!victim || std::find(_hurt.begin(), _hurt.end(), victim) != _hurt.end()) return;
        _hurt.push_back(victim);

        // Works on a clone, because the share and the force differ for each victim. A force of
        // 1000 with a share of 0.5 is passed on as 500.
        const DamagePtr damage = _pattern.Clone();
        damage->Multiplier = share;
        damage->ExplosionOrigin = _origin;
        damage->ExplosionForce = settings.Force() * share;
        damage->ExplosionRange = settings.Range();
        // The zone on the reached collider is told before the victim, and gets the same damage
        // object.
        if (const auto zone = reached->Get<DamageZone>()) zone->BlastEffect(damage);
        victim->TakeDamage(damage);
    }

    Ref<SceneObject> _source;
    Vector3 _origin;
    DamageData _pattern;
    std::vector<Ref<IDamageable>> _hurt;
};

}  // namespace

REGISTER_TYPE(ExplodingBaseBehaviour, Component);

void Settings::Describe(Fields<Settings>& fields) {
    fields.Add("layerMask", &Settings::_layerMask)
        .Add("range", &Settings::_range)
        .Add("force", &Settings::_force)
        .Add("damageCurve", &Settings::_damageCurve);
}

void ExplodingBaseBehaviour::Describe(Fields<ExplodingBaseBehaviour>& fields) {
    fields.Add("explosionVFX", &ExplodingBaseBehaviour::explosionVFX)
        .Add("vfxOffset", &ExplodingBaseBehaviour::vfxOffset)
        .Add("range", &ExplodingBaseBehaviour::range)
        .Add("force", &ExplodingBaseBehaviour::force)
        .Add("damageData", &ExplodingBaseBehaviour::damageData)
        .Add("damageCurve", &ExplodingBaseBehaviour::damageCurve)
        .Add("explosionLayerMask", &ExplodingBaseBehaviour::_explosionLayerMask)
        .Add("overrideSettingsForLayers", &ExplodingBaseBehaviour::_overrideSettingsForLayers);
}

// Overrides whatever damage type was authored. A pattern given to SetDamage later keeps its own
// type.
void ExplodingBaseBehaviour::OnCreated() { damageData->CurrentDamageType = DamageType::Explosive; }

// Each call is a new blast with an empty list of victims, so calling it twice hurts everything
// twice.
void ExplodingBaseBehaviour::Detonate() {
    Blast blast(GetObject(), *damageData);
    for (const Settings& settings : _overrideSettingsForLayers) blast.Spread(settings);
    // Layers with settings of their own are not taken out of this mask. With an override force of
    // 1000 and a general one of 500, a body in both is pushed by both, but damaged by the first.
    blast.Spread(Settings(_explosionLayerMask, range, static_cast<float>(force), damageCurve));
    PlayEffect();
}

void ExplodingBaseBehaviour::PlayEffect() {
    if (!explosionVFX) return;
    const auto effect = explosionVFX->GetTransform();
    // As a sibling of this object, the effect stays visible when the object is switched off after
    // the blast.
    effect->SetParent(GetTransform()->Parent());
    effect->SetPose(GetTransform()->Position() + vfxOffset, Identity);
    // Switching it off first replays an effect that an earlier blast left on.
    effect->GetObject()->SetActive(false);
    effect->GetObject()->SetActive(true);
}

}  // namespace GameCore
