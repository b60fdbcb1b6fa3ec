/*
 * Emits particles, ages them once a frame and queues them for drawing as sprites or models.
 * `Begin` starts a cycle, `Advance` then ages, removes and emits, and `Submit` works out each
 * place afresh from birth values and age. Nothing is integrated step by step, so `Submit` changes
 * no state and relies on `Advance` alone for the passing of time. The roster that `OnEnabled`
 * joins is what brings a system to the frame's advance.
 */
#include "engine/render/effects/ParticleSystem.h"

#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Roster.h"
#include "engine/render/models/Model.h"

namespace Engine {

REGISTER_TYPE(ParticleSystem, Renderer);

namespace {

constexpr float FreeFall = 9.81f;  ///< m/s²
// 1/s. Below this `MotionOf` leaves drag out, because its other formula divides by it.
constexpr float LeastDrag = 0.01f;

// One stream for all particle systems, so an extra draw in one changes what the next ones get.
Static<RandomSource> chance;

void AdvanceParticles() {
    for (ParticleSystem* system : Roster<ParticleSystem>::All()) {
        // A system waiting out its delay counts as playing, since `Begin` sets `_emitting` at
        // once; otherwise its delay would never run down.
        if (system->IsPlaying()) system->Advance(Time::Delta());
    }
}

REGISTER_SYSTEM(Phase::Effects, AdvanceParticles);

/// Spread evenly over the band of the sphere between the two angles from `axis`.
Vector3 PickDirection(Vector3 axis, Between spread) {
    // Equal steps of the cosine cover equal areas of a sphere; picking the angle itself evenly
    // would crowd directions around `axis`. The cosine falls as the angle grows, so `max` gives
    // the lower bound: 0 to 25 degrees picks from about 0.906 to 1.
    const float along = chance->Range(std::cos(spread.max * DegToRad), std::cos(spread.min * DegToRad));
    const Vector3 aside = AngleAxis(chance->Range(0.0f, 360.0f), axis) * Perpendicular(axis);
    return axis * along + aside * std::sqrt(std::max(1.0f - along * along, 0.0f));
}

}  // namespace

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Add("playOnEnable", &ParticleSystem::_playOnEnable)
        .Add("looping", &ParticleSystem::looping)
        .Add("delay", &ParticleSystem::_delay)
        .Add("duration", &ParticleSystem::_duration)
        .Add("burst", &ParticleSystem::_burst)
        .Add("rate", &ParticleSystem::_rate)
        .Add("perMetre", &ParticleSystem::_perMetre)
        .Add("maxParticles", &ParticleSystem::_maxParticles)
        .Add("radius", &ParticleSystem::_radius)
        .Add("box", &ParticleSystem::_box)
        .Add("direction", &ParticleSystem::direction)
        .Add("spread", &ParticleSystem::_spread)
        .Add("local", &ParticleSystem::_local)
        .Add("lifetime", &ParticleSystem::_lifetime)
        .Add("speed", &ParticleSystem::_speed)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("angle", &ParticleSystem::_angle)
        .Add("spin", &ParticleSystem::_spin)
        .Add("shade", &ParticleSystem::_shade)
        .Add("gravity", &ParticleSystem::_gravity)
        .Add("drag", &ParticleSystem::_drag)
        .Add("wind", &ParticleSystem::_wind)
        .Add("sizeOverLife", &ParticleSystem::_sizeOverLife)
        .Add("colorOverLife", &ParticleSystem::_colorOverLife)
        .Add("glowOverLife", &ParticleSystem::_glowOverLife)
        .Add("model", &ParticleSystem::_model)
        .Add("castShadows", &ParticleSystem::_castShadows)
        .Add("sprite", &ParticleSystem::_sprite)
        .Add("stretch", &ParticleSystem::_stretch)
        .Add("flat", &ParticleSystem::_flat)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    for (const Ref<ParticleSystem>& system : GetAllInChildren<ParticleSystem>()) {
        // A one-shot that is still emitting starts over, and particles already in flight stay.
        if (system->IsActiveAndEnabled() && !(system->looping && system->_emitting)) system->Begin();
    }
}

void ParticleSystem::Stop() {
    for (const Ref<ParticleSystem>& system : GetAllInChildren<ParticleSystem>()) system->_emitting = false;
}

void ParticleSystem::Advance(float seconds) {
    // Ageing comes before emission because `EmitFor` gives new particles their age within this
    // frame; the other way round they would age twice.
    for (Particle& particle : _particles) particle.age += seconds;
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!_emitting) return;

    _cycleTime += seconds;
    if (_cycleTime < 0.0f) return;
    EmitFor(seconds);

    // With neither rate there is only the burst, so a system that does not loop stops right after
    // it, whatever its duration.
    const bool steady = _rate > 0.0f || _perMetre > 0.0f;
    if (looping && _cycleTime >= _duration) {
        // Restarts at zero, not at `-_delay`, so the delay comes before the first cycle only. The
        // burst now due goes out on the next advance.
        _cycleTime = 0.0f;
        _burstDue = true;
    } else if (!looping && (!steady || _cycleTime >= _duration)) {
        _emitting = false;
    }
}

void ParticleSystem::Submit(DrawQueue& queue) const {
    for (const Particle& particle : _particles) {
        const float life = particle.age / particle.lifetime;
        const float size = particle.size * _sizeOverLife.Evaluate(life);
        const Color tint = color * particle.color * _colorOverLife.Evaluate(life);
        if (size <= 0.0f) continue;

        const Motion motion = MotionOf(particle);
        if (!_model) {
            SubmitSprite(queue, particle, motion, size, tint);
            continue;
        }
        const Quaternion rotation = AngleAxis(particle.angle + particle.spin * particle.age, particle.axis);
        queue.Add({.model = _model.get(),
                   .matrix = PoseMatrix(motion.position, rotation, One * size),
                   .tint = tint,
                   .glow = _glowOverLife.Evaluate(life),
                   .essentialSize = 0.0f,
                   .castShadows = _castShadows,
                   .additive = additive,
                   .pass = "effects"});
    }
}

void ParticleSystem::OnEnabled() {
    Renderer::OnEnabled();
    Roster<ParticleSystem>::Join(this);
    if (_playOnEnable) Begin();
}

void ParticleSystem::OnDisabled() {
    Renderer::OnDisabled();
    Roster<ParticleSystem>::Leave(this);
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Begin() {
    _emitting = true;
    _burstDue = true;
    _cycleTime = -_delay;
    _owed = 0.0f;
    // Forgets where the last run ended, or `_perMetre` would lay particles along the whole way
    // from there.
    _lastPosition.reset();
}

void ParticleSystem::EmitFor(float seconds) {
    const Vector3 position = GetTransform()->Position();
    const Vector3 last = std::exchange(_lastPosition, position).value_or(position);
    if (std::exchange(_burstDue, false)) {
        for (int i = 0; i < _burst; i++) Emit(position, 0.0f);
    }

    // Whole particles are emitted and the fraction is kept: at 24 a second and frames of 0.0625 s,
    // 1.5 are owed, so one goes out and 0.5 stays, and the next frame emits two. Whole ones beyond
    // `_maxParticles` are dropped, so a long frame leaves no backlog.
    _owed += _rate * seconds + _perMetre * Distance(last, position);
    const int count = std::min(FloorToInt(_owed), _maxParticles);
    _owed -= std::floor(_owed);
    for (int i = 0; i < count; i++) {
        // Spreads births over the frame's time and path, so that a fast object leaves no clumps.
        // With four, they lie 0, 0.25, 0.5 and 0.75 of the way back and are that share of the
        // frame old.
        const float earlier = static_cast<float>(i) / count;
        Emit(Lerp(position, last, earlier), seconds * earlier);
    }
}

void ParticleSystem::Emit(Vector3 from, float age) {
    // When full, new particles are dropped, not put off, and the oldest are kept.
    if (ParticleCount() >= _maxParticles) return;

    const Ref<Transform> transform = GetTransform();
    const float scale = transform->WorldScale().x;
    // Local particles keep origin and velocity unrotated, since `MotionOf` turns them with the
    // object at each draw. The others are turned once, here.
    const Quaternion frame = _local ? Identity : transform->Rotation();
    const Vector3 axis = SqrLength(direction) > 0.0f ? Normalized(direction) : Up;
    const Vector3 inBox = Vector3{chance->Value(), chance->Value(), chance->Value()} - 0.5f;
    const Vector3 offset = chance->InsideUnitSphere() * _radius + inBox * _box;
    const Vector3 heading = PickDirection(axis, _spread);
    // Shade leaves the alpha as it was. A flat sprite's axis is fixed in world space at birth,
    // even for a local particle.
    _particles.push_back({.origin = (_local ? Zero : from) + frame * offset * scale,
                          .velocity = frame * heading * _speed.Pick(*chance) * scale,
                          .axis = _flat ? transform->TransformDirection(axis) : chance->OnUnitSphere(),
                          .color = (startColor * _shade.Pick(*chance)).WithAlpha(startColor.a),
                          .age = age,
                          .lifetime = _lifetime.Pick(*chance),
                          .size = startSize.Pick(*chance) * scale,
                          .angle = _angle.Pick(*chance),
                          .spin = _spin.Pick(*chance)});
}

ParticleSystem::Motion ParticleSystem::MotionOf(const Particle& particle) const {
    const Ref<Transform> transform = GetTransform();
    const Vector3 origin =
        _local ? transform->Position() + transform->TransformDirection(particle.origin) : particle.origin;
    const Vector3 launch = _local ? transform->TransformDirection(particle.velocity) : particle.velocity;
    // In world space also for local particles, so gravity stays downward however the object turns.
    const Vector3 pull = Down * FreeFall * _gravity;
    const float age = particle.age;
    // Wind counts in full from birth here. With gravity 1, no wind and a launch of 10 m/s upward,
    // a particle is 5.095 m up after 1 s and still rises at 0.19 m/s.
    if (_drag < LeastDrag) return {origin + (launch + _wind + pull * age / 2.0f) * age, launch + _wind + pull * age};

    // With drag, velocity starts at the launch and closes in on this one. At a drag of 2 and
    // gravity 1 it is 4.905 m/s downward plus the wind, and after 0.5 s about 37% of the
    // difference remains.
    const Vector3 terminal = _wind + pull / _drag;
    const float remaining = std::exp(-_drag * age);
    return {origin + terminal * age + (launch - terminal) * (1.0f - remaining) / _drag,
            terminal + (launch - terminal) * remaining};
}

void ParticleSystem::SubmitSprite(DrawQueue& queue, const Particle& particle, Motion motion, float size,
                                  Color tint) const {
    const QuadDraw look{.sprite = &_sprite, .leftColor = tint, .rightColor = tint, .additive = additive};
    const Vector3 sight = motion.position - queue.view.position;
    float half = size / 2.0f;
    if (_stretch > 0.0f) {
        // Half the length: at 10 m/s, a stretch of 0.1 s and a size of 0.2 m, it is 0.6 m. The
        // cross product with the line of sight turns the width towards the camera. Angle, spin and
        // `_flat` have no effect here.
        const Vector3 along = motion.velocity * _stretch / 2.0f + Normalized(motion.velocity) * half;
        return queue.AddRectangle(look, motion.position, along, Normalized(Cross(sight, along)) * half);
    }

    if (!_flat) {
        // Drawn nearer and smaller it looks the same, and the ground does not cut a line across it.
        const float nearer = std::min(half / std::max(Length(sight), queue.view.nearClip), 0.5f);
        // Both shrink by the same share: a half size of 0.5 m at 5 m becomes 0.45 m at 4.5 m. The
        // cap of 0.5 keeps a close sprite from reaching the camera.
        motion.position -= sight * nearer;
        half *= 1.0f - nearer;
    }
    const Quaternion facing = _flat ? LookRotation(particle.axis) : queue.view.rotation;
    const Quaternion rotation = facing * AngleAxis(particle.angle + particle.spin * particle.age, Forward);
    queue.AddRectangle(look, motion.position, rotation * Right * half, rotation * Up * half);
}

}  // namespace Engine
