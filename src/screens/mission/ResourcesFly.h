#pragma once

#include <optional>

#include "battle/cannon/effects/Effects2D.h"
#include "game/economy/ResourcePack.h"
#include "toolkit/sequences/Sequence.h"

namespace Engine {
class CanvasParticles;
}

namespace GameCore {

class DunmarTweener;
class UIHeader;

/// How rewards fly to the header.
struct ResourcesFlySettings {
    ResourcesFlySettings(float moveDuration, float lifeTime, float delayBeforeFly)
        : MoveDuration(moveDuration), LifeTime(lifeTime), DelayBeforeFly(delayBeforeFly) {}

    float MoveDuration;    ///< s at the end of each particle's life in which it is steered to the counter
    float LifeTime;        ///< s
    float DelayBeforeFly;  ///< s of real time from one resource to the next, and after the last
};

/// Flies each resource of a pack from a point to its counter in the header, one resource after another, and moves the
/// counter from what it shows to the wallet's amount as the particles arrive. The caller has put the resources in the
/// wallet and had the header show the wallet without them.
class Sq_ResourcesFly : public Sequence {
public:
    static ResourcesFlySettings DefaultSettings() { return {0.8f, 1.0f, 1.0f}; }

    Sq_ResourcesFly(ResourcePack resourcePack, Engine::Ref<Engine::Transform> sourceTransform,
                    std::optional<ResourcesFlySettings> resourcesFlySettings = {});

    /// The counters stop this much short of the wallet, for another window to count in later.
    void LeaveOut(ResourcePack pack) { _leftOut = std::move(pack); }

    /// A sequence flies once; running it again does nothing.
    Engine::Routine Routine() override;
    /// Nothing skips a flight.
    bool Skip() override { return false; }

    static void ParticleDyingAction(ResourceType type, int64_t from, int64_t to, float progress);

private:
    static Engine::Ref<UIHeader> Header();
    Engine::Routine FlyAll();
    void FlyToHeader(const Resource& resource);

    ResourcePack resourcePack;
    Engine::Ref<Engine::Transform> sourceTransform;
    ResourcesFlySettings _settings;
    ResourcePack _leftOut;
    bool _hasRun = false;
};

/// The effect of one resource flying: it emits the particles, steers each to the target at the end of its life, and
/// reports each arrival. It destroys itself when the last particle is gone.
class FlyingResourcesEffector : public Engine::Component {
public:
    static void Describe(Engine::Fields<FlyingResourcesEffector>& fields);

    void Play(Effects2D::ResourceParticlesSettings settings);
    /// In the particles' own space, which is centred on the emitter and scaled.
    Engine::Vector2 GetTargetPosition() const;

private:
    Engine::Routine Steer();
    void Arrive();

    Engine::Curve speedCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Curve xCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Curve yCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Ref<Engine::CanvasParticles> system;
    Engine::Ref<DunmarTweener> targetTweener;  ///< plays on the target at each arrival

    Effects2D::ResourceParticlesSettings _settings;
    int _arrived = 0;
};

}  // namespace GameCore
