/*
 * Simulates a set of particles and paints each as a turned quad. `Play` resets the counters of a
 * run and throws the burst; each late frame then moves the live particles before it emits new
 * ones, so a new particle is not moved until the next frame. Positions and sizes stay in the
 * particles' own units, and `_scale` is applied only in painting.
 */
#include "engine/canvas/graphics/CanvasParticles.h"

#include "engine/canvas/drawing/Painter.h"
#include "engine/content/Fields.h"

namespace Engine {

REGISTER_TYPE(CanvasParticles, Graphic);

void CanvasParticles::Describe(Fields<CanvasParticles>& fields) {
    fields.Add("sprite", &CanvasParticles::_sprite)
        .Add("playOnEnable", &CanvasParticles::_playOnEnable)
        .Add("loop", &CanvasParticles::_loop)
        .Add("duration", &CanvasParticles::_duration)
        .Add("rate", &CanvasParticles::_rate)
        .Add("burst", &CanvasParticles::_burst)
        .Add("maxParticles", &CanvasParticles::_maxParticles)
        .Add("scale", &CanvasParticles::_scale)
        .Add("lifetime", &CanvasParticles::_lifetime)
        .Add("speed", &CanvasParticles::_speed)
        .Add("direction", &CanvasParticles::_direction)
        .Add("size", &CanvasParticles::_size)
        .Add("spin", &CanvasParticles::_spin)
        .Add("radius", &CanvasParticles::_radius)
        .Add("gravity", &CanvasParticles::_gravity)
        .Add("drag", &CanvasParticles::_drag)
        .Add("colorOverLife", &CanvasParticles::_colorOverLife)
        .Add("sizeOverLife", &CanvasParticles::_sizeOverLife)
        .Operation("Play", &CanvasParticles::Play);
}

void CanvasParticles::Play() {
    // Particles of an earlier run stay alive; only the counters start again.
    _isEmitting = true;
    _elapsed = 0.0f;
    _owed = 0.0f;
    _emitted = 0;
    Emit(_burst);
}

void CanvasParticles::OnEnabled() {
    if (_playOnEnable) Play();
}

void CanvasParticles::OnDisabled() {
    Stop();
    // `Stop` alone would leave the live ones to show again when the object is next enabled.
    _particles.clear();
}

void CanvasParticles::OnLateFrame() {
    Move(Time::UnscaledDelta());
    if (_isEmitting) EmitFor(Time::UnscaledDelta());
}

void CanvasParticles::Move(float seconds) {
    // An exponential makes the slowing independent of the frame rate: two steps of 0.05 s slow as
    // much as one of 0.1 s.
    const float slowing = std::exp(-_drag * seconds);
    // Runs backwards because a dead particle is overwritten by the last one, which has then
    // already been moved, so none is skipped or moved twice.
    for (size_t index = _particles.size(); index-- > 0;) {
        Particle& particle = _particles[index];
        particle.velocity = (particle.velocity - Vector2(0.0f, _gravity * seconds)) * slowing;
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.remainingLifetime -= seconds;
        if (particle.remainingLifetime < 0.0f) {
            particle = _particles.back();
            _particles.pop_back();
        }
    }
}

void CanvasParticles::EmitFor(float seconds) {
    // Uses `_elapsed` from before this frame, so that the last frame counts only the time left of
    // the duration.
    _owed += _rate * (_loop ? seconds : std::min(seconds, _duration - _elapsed));
    _elapsed += seconds;
    _isEmitting = _loop || _elapsed < _duration;
    // The fraction is carried over: at 20 a second, frames of 0.016 s owe 0.32, 0.64, 0.96, then
    // 1.28, which emits one and keeps 0.28. The last frame rounds, as nothing later could use up
    // the rest.
    const int count = _isEmitting ? FloorToInt(_owed) : RoundToInt(_owed);
    _owed -= count;
    Emit(count);
}

void CanvasParticles::Emit(int count) {
    // With a limit of 200 and 195 alive, a looping run asked for 10 emits 5. The rest are dropped,
    // not owed.
    const int room = _maxParticles - (_loop ? static_cast<int>(_particles.size()) : _emitted);
    for (int left = std::min(count, room); left > 0; left--) {
        const float heading = Pick(_direction) * DegToRad;
        const float lifetime = Pick(_lifetime);
        const float spin = Pick(_spin);
        _particles.push_back({.position = _random.InsideUnitCircle() * _radius,
                              .velocity = Vector2(std::cos(heading), std::sin(heading)) * Pick(_speed),
                              .remainingLifetime = lifetime,
                              .lifetime = lifetime,
                              .size = Pick(_size),
                              .angle = spin == 0.0f ? 0.0f : _random.Range(0.0f, 360.0f),
                              .spin = spin});
        _emitted++;
    }
}

void CanvasParticles::Paint(Painter& painter) const {
    if (!_sprite || _particles.empty()) return;
    const Vector2 native = _sprite.Size();
    // The largest size in the range chooses one atlas region for all the particles.
    const float zoom = std::max(_size.x, _size.y) * _scale / native.x;
    const AtlasRegion& region = painter.GetAtlas().Find(_sprite, painter.PixelsPerUnit(zoom));

    for (const Particle& particle : _particles) {
        // Runs from 0 at birth to 1 at death: 0.5 s left of 2 s gives 0.75.
        const float age = InverseLerp(particle.lifetime, 0.0f, particle.remainingLifetime);
        const float half = particle.size * _sizeOverLife.Evaluate(age) * _scale * 0.5f;
        const Vector2 right = Vector2(std::cos(particle.angle * DegToRad), std::sin(particle.angle * DegToRad)) * half;
        // `size` is the width, and the height follows the sprite's proportions: size 48 with a 100
        // by 50 sprite gives half extents of 24 and 12 before scaling.
        const Vector2 up = Vector2(-right.y, right.x) * native.y / native.x;
        const Vector2 middle = particle.position * _scale;
        painter.Quad({middle - right - up, middle - right + up, middle + right + up, middle + right - up}, region,
                     GetColor() * _colorOverLife.Evaluate(age));
    }
}

}  // namespace Engine
