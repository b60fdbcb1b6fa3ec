/*
 * Moves rewards to the header in two layers. The sequence launches one particle effect per
 * resource, with a pause after each launch, and hands it callbacks that know the counter and the
 * wallet. The effector emits the particles, steers them frame by frame and calls those callbacks
 * as particles arrive, passing the share that has landed. The effector knows nothing of amounts,
 * and the sequence knows nothing of single particles: that share, which rises to 1, is what links
 * them.
 */
#include "screens/mission/ResourcesFly.h"

#include "engine/canvas/graphics/CanvasParticles.h"
#include "engine/content/Fields.h"
#include "game/profile/Player.h"
#include "screens/header/HeaderItems.h"
#include "screens/header/UIHeader.h"
#include "toolkit/maths/MathUtils.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr int ExperienceParticles = 10;
constexpr int MaxParticles = 20;

// Experience gets 10 particles whatever its amount. Another resource gets one per unit, held
// between 1 and 20: 7 units give 7 particles, 500 give 20, and 0 still gives 1.
int ParticlesFor(const Resource& resource) {
    if (resource.Key() == ResourceType::PlayerEXP) return ExperienceParticles;
    return std::clamp(static_cast<int>(static_cast<int32_t>(resource.Value())), 1, MaxParticles);
}

// For a rectangle this is the middle of its area on the screen, wherever its pivot lies; another
// transform gives its plain position without the depth.
Vector2 ScreenPoint(const Ref<Transform>& transform) {
    if (const auto rect = transform.As<RectTransform>()) return rect->ScreenRect().Center();
    return Vector2(transform->Position());
}

}  // namespace

Sq_ResourcesFly::Sq_ResourcesFly(ResourcePack resourcePack, Ref<Transform> sourceTransform,
                                 std::optional<ResourcesFlySettings> resourcesFlySettings)
    : resourcePack(std::move(resourcePack)),
      sourceTransform(std::move(sourceTransform)),
      _settings(resourcesFlySettings.value_or(DefaultSettings())) {}

Routine Sq_ResourcesFly::Routine() {
    if (_hasRun) return {};
    // The flag is set at the call, not at the end of the flight, so a second call while particles
    // are in the air also gets an empty routine.
    _hasRun = true;
    return FlyAll();
}

Ref<UIHeader> Sq_ResourcesFly::Header() { return UIManager::MainLayer()->GetElement<UIHeader>(); }

void Sq_ResourcesFly::ParticleDyingAction(ResourceType type, int64_t from, int64_t to, float progress) {
    Header()->GetHeaderItem(type)->SetValue(MathUtils::LerpLong(from, to, progress));
}

Routine Sq_ResourcesFly::FlyAll() {
    IsRunning = true;
    // The loop walks a copy that lives as long as the coroutine, so a change to the member during
    // a wait cannot disturb it.
    for (const Resource& resource : ResourcePack(resourcePack)) {
        FlyToHeader(resource);
        co_await RealSeconds(_settings.DelayBeforeFly);
    }
    // This marks the end of the last pause, not the landing of the last particle. With shorter
    // pauses or longer lives, particles may still be in flight here.
    IsRunning = false;
}

void Sq_ResourcesFly::FlyToHeader(const Resource& resource) {
    const ResourceType type = resource.Key();
    Effects2D::ResourceParticlesSettings particles;
    particles.resourceType = type;
    particles.particlesCount = ParticlesFor(resource);
    particles.moveDuration = _settings.MoveDuration;
    particles.lifeTime = _settings.LifeTime;

    const Ref<UIHeaderItem> item = Header()->GetHeaderItem(type);
    // Both callbacks share this number. It is read from the counter when the first particle lands,
    // not at launch, so the count goes on from what the header shows by then. With 100 shown, 160
    // in the wallet and 10 left out, the target is 150, and 3 of 10 arrivals bring the counter to
    // about 115.
    const auto start = std::make_shared<int64_t>(0);
    particles.OnFirstParticleRichTarget = [item, start] { *start = item->Value(); };
    // Counts to the wallet as it is when each particle lands, so that a purchase made during the flight is not undone.
    particles.dyingAction = [type, start, leftOut = _leftOut.Amount(type)](float progress) {
        PlayInterfaceSound("RewardCollect");
        ParticleDyingAction(type, *start, Player::Resources().Amount(type) - leftOut, progress);
    };
    // Without a source no effect is launched, so neither callback runs and this flight leaves the
    // counter alone. The pause in FlyAll still takes place.
    if (!sourceTransform) return;
    const Vector2 from = ScreenPoint(sourceTransform);
    Effects2D::ResourceParticlesTo(from.x, from.y, item->Target() ? item->Target() : item->GetTransform(),
                                   std::move(particles));
}

// The effect

REGISTER_TYPE(FlyingResourcesEffector, Component);

void FlyingResourcesEffector::Describe(Fields<FlyingResourcesEffector>& fields) {
    fields.Add("speedCurve", &FlyingResourcesEffector::speedCurve)
        .Add("xCurve", &FlyingResourcesEffector::xCurve)
        .Add("yCurve", &FlyingResourcesEffector::yCurve)
        .Required("system", &FlyingResourcesEffector::system)
        .Add("targetTweener", &FlyingResourcesEffector::targetTweener);
}

void FlyingResourcesEffector::Play(Effects2D::ResourceParticlesSettings settings) {
    _settings = std::move(settings);
    // The component's own curves replace those that came with the settings.
    _settings.speedCurve = speedCurve;
    _settings.xCurve = xCurve;
    _settings.yCurve = yCurve;
    GetObject()->SetActive(true);
    StartRoutine(Steer());
}

Vector2 FlyingResourcesEffector::GetTargetPosition() const {
    const Ref<RectTransform> own = system->GetRectTransform();
    const Vector2 local = own->ScreenToLocal(ScreenPoint(_settings.target));
    // Particle positions are stored before scaling, so the local point is divided by the scale:
    // 200 at scale 2 becomes 100. A scale of 0 skips the division.
    const float scale = system->Scale();
    return scale == 0 ? local : local / scale;
}

Routine FlyingResourcesEffector::Steer() {
    _arrived = 0;
    const int count = std::max(_settings.particlesCount, 1);
    system->SetMaxParticles(count);
    system->SetLifetime(_settings.lifeTime);
    // Emitting 20 particles at 40 per second takes 0.5 s, and one frame is added on top. The rate
    // counts as at least 1, which keeps the division valid.
    system->SetDuration(Time::UnscaledDelta() + static_cast<float>(count) / std::max(system->Rate(), 1.0f));
    system->Play();

    // With nowhere to fly, the particles just live out their time. Arrive is not called, and
    // neither is OnEnd.
    if (!_settings.target) {
        co_await While([this] { return system->IsPlaying(); });
        Destroy(GetObject());
        co_return;
    }
    if (targetTweener) targetTweener->SetTarget(_settings.target);
    // Where each steered particle would be without the pull, keyed by its index in the live list.
    // The keys must follow when the list is reordered.
    std::map<int, Vector2> bases;

    while (true) {
        // Every particle that has gone counts, so that a frame of another length misses none.
        const int gone = system->Emitted() - static_cast<int>(system->Particles().size());
        while (_arrived < gone) Arrive();

        // The end waits for the target's tween as well as the particles. Arrivals still owed are
        // made up first, so the progress reaches 1 before OnEnd.
        if (!system->IsPlaying() && !(targetTweener && targetTweener->IsPlaying())) {
            while (_arrived < count) Arrive();
            if (_settings.OnEnd) _settings.OnEnd();
            Destroy(GetObject());
            co_return;
        }

        const std::span<CanvasParticles::Particle> live = system->Particles();
        const Vector2 target = GetTargetPosition();
        const float frame = Time::UnscaledDelta();
        int last = static_cast<int>(live.size()) - 1;
        // Runs from the end because a dying particle's slot is taken by the last one, which has
        // then already been steered this frame.
        for (int index = last; index >= 0; --index) {
            CanvasParticles::Particle& particle = live[index];
            // With a life of 1 s and a move of 0.8 s, the first 0.2 s are free flight. At 0.4 s
            // left, the speed curve is read at 0.5.
            if (particle.remainingLifetime >= _settings.moveDuration) continue;
            Vector2& base = bases.try_emplace(index, particle.position).first->second;
            // The free path is carried on apart from the drawn position. Starting from the drawn
            // position instead would add the pull anew each frame.
            base += particle.velocity * frame;
            const float t = _settings.speedCurve.Evaluate(1 - particle.remainingLifetime / _settings.moveDuration);
            particle.position = Vector2(base.x + _settings.xCurve.Evaluate(t) * (target.x - base.x),
                                        base.y + _settings.yCurve.Evaluate(t) * (target.y - base.y));
            // The velocity would carry it past the point on the curve before it is drawn.
            particle.position -= particle.velocity * frame;
            if (particle.remainingLifetime >= frame) continue;
            // It dies this frame, and the last particle takes its place.
            if (const auto moved = bases.find(last); moved != bases.end()) {
                // If 1 dies among 0 to 4, the base of 4 moves to key 1 and the last index becomes
                // 3. If the dying particle is itself the last, its entry is simply removed.
                bases[index] = moved->second;
                bases.erase(moved);
            } else {
                // The last particle is not being steered yet, so the slot must be empty for it to
                // start from its own position later.
                bases.erase(index);
            }
            --last;
            Arrive();
        }
        co_await NextFrame;
    }
}

// The order matters: the first-arrival callback stores the starting amount that dyingAction then
// counts from. The number is raised before dyingAction, so with 10 particles the progress runs
// from 0.1 to 1. Calls beyond the count do nothing.
void FlyingResourcesEffector::Arrive() {
    const int count = std::max(_settings.particlesCount, 1);
    if (_arrived >= count) return;
    if (_settings.OnParticleRichTarget) _settings.OnParticleRichTarget();
    if (_arrived == 0 && _settings.OnFirstParticleRichTarget) _settings.OnFirstParticleRichTarget();
    // Arrivals close together let a running tween finish instead of restarting it.
    if (targetTweener && !targetTweener->IsPlaying()) targetTweener->Play(true, 0);
    _arrived++;
    if (_settings.dyingAction) _settings.dyingAction(static_cast<float>(_arrived) / static_cast<float>(count));
}

}  // namespace GameCore
