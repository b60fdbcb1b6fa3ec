#pragma once

#include <span>

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Random.h"

namespace Engine {

/// Sprites thrown out from the pivot, on unscaled time. They move after a frame's routines have run.
class CanvasParticles final : public Graphic {
public:
    /// Drawn `Scale` canvas units from the pivot for each unit of `position`.
    struct Particle {
        Vector2 position;
        Vector2 velocity;                ///< a second
        float remainingLifetime = 0.0f;  ///< s; it dies when this falls below 0, and the last one takes its place
        float lifetime = 0.0f;           ///< s
        float size = 0.0f;
        float angle = 0.0f;  ///< degrees
        float spin = 0.0f;   ///< degrees a second
    };

    static void Describe(Fields<CanvasParticles>& fields);

    CanvasParticles() { SetCatchesInput(false); }

    /// Starts emitting from the beginning.
    void Play();
    /// Stops emitting; the live particles go on.
    void Stop() { _isEmitting = false; }
    /// Emitting, or some particle is alive.
    bool IsPlaying() const { return _isEmitting || !_particles.empty(); }

    /// To be read and changed in place.
    std::span<Particle> Particles() { return _particles; }

    /// Since the last `Play`.
    int Emitted() const { return _emitted; }

    /// Particles a second.
    float Rate() const { return _rate; }
    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }
    /// The most that one run emits, or that are alive at once if it loops.
    void SetMaxParticles(int count) { _maxParticles = count; }
    void SetLifetime(float seconds) { _lifetime = Vector2(seconds); }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }

    void Paint(Painter& painter) const override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLateFrame() override;
    void Move(float seconds);
    void EmitFor(float seconds);
    void Emit(int count);
    float Pick(Vector2 range) { return _random.Range(range.x, range.y); }

    Sprite _sprite;
    bool _playOnEnable = true;
    bool _loop = false;
    float _duration = 1.0f;  ///< s of emitting, unless it loops
    float _rate = 20.0f;     ///< a second
    int _burst = 0;          ///< emitted at once by `Play`
    int _maxParticles = 200;
    float _scale = 1.0f;  ///< canvas units to a unit of the particles' space

    // Each pair is a range to pick from.
    Vector2 _lifetime{1.0f};           ///< s
    Vector2 _speed{100.0f, 200.0f};    ///< units a second
    Vector2 _direction{0.0f, 360.0f};  ///< degrees anticlockwise from the right
    Vector2 _size{48.0f};              ///< units
    Vector2 _spin;                     ///< degrees a second
    float _radius = 0.0f;              ///< units round the pivot in which they start
    float _gravity = 0.0f;             ///< units a second squared, downwards
    float _drag = 0.0f;                ///< a second
    Gradient _colorOverLife;
    Curve _sizeOverLife = Curve::Constant(1.0f);

    std::vector<Particle> _particles;
    RandomSource _random{static_cast<uint64_t>(InstanceId())};
    bool _isEmitting = false;
    float _elapsed = 0.0f;  ///< s since `Play`
    float _owed = 0.0f;     ///< part of a particle
    int _emitted = 0;
};

}  // namespace Engine
