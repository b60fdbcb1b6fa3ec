#pragma once

#include <memory>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Curve.h"
#include "engine/render/Between.h"
#include "engine/render/Renderer.h"

namespace Engine {

class Model;
class RandomSource;

/// Throws out sprites or small models that fly, swell and fade. The object's scale scales the whole effect.
///
/// A particle's place follows from its age, so a frame that is not drawn only counts births and deaths. Particles have
/// a random stream of their own. Disabling the system stops and clears it.
class ParticleSystem : public Renderer {
public:
    static void Describe(Fields<ParticleSystem>& fields);

    /// Each also acts on the systems below this object. `Play` starts a new cycle unless it is looping already;
    /// `Stop` lets the particles live out their lives.
    void Play();
    void Stop();

    /// While it emits, or particles of this very system are alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    /// `IsPlaying`, but not once it has been told to stop: what to ask before switching a running effect on or off.
    bool IsEmitting() const { return _emitting; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }

    /// The engine calls it once a frame.
    void Advance(float seconds);
    void Submit(DrawQueue& queue) const override;

    bool looping = false;
    Between startSize = 1.0f;  ///< m across, or the scale of a model
    Color startColor;
    Vector3 direction = Up;  ///< in its object's space

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Particle {
        Vector3 origin;
        Vector3 velocity;
        Vector3 axis;  ///< that a model tumbles about, or a flat sprite faces
        Color color;
        float age = 0.0f;  ///< s
        float lifetime = 0.0f;
        float size = 0.0f;
        float angle = 0.0f;  ///< degrees
        float spin = 0.0f;
    };

    struct Motion {
        Vector3 position;
        Vector3 velocity;
    };

    void Begin();
    void EmitFor(float seconds);
    void Emit(Vector3 from, float age);
    Motion MotionOf(const Particle& particle) const;
    void SubmitSprite(DrawQueue& queue, const Particle& particle, Motion motion, float size, Color tint) const;

    bool _playOnEnable = true;
    float _delay = 0.0f;     ///< s
    float _duration = 1.0f;  ///< s, of a cycle
    int _burst = 0;          ///< at the start of each cycle
    float _rate = 0.0f;      ///< a second
    float _perMetre = 0.0f;  ///< of the object's travel
    int _maxParticles = 200;

    float _radius = 0.0f;             ///< m, of the ball that they start in
    Vector3 _box;                     ///< m, added to it
    Between _spread = {0.0f, 25.0f};  ///< degrees from `direction`
    bool _local = false;              ///< they move with the object

    Between _lifetime = 1.0f;  ///< s
    Between _speed;            ///< m/s
    Between _angle = {0.0f, 360.0f};
    Between _spin;          ///< degrees a second
    Between _shade = 1.0f;  ///< multiplies the start colour
    float _gravity = 0.0f;  ///< 1 falls freely; below 0 rises
    float _drag = 0.0f;     ///< 1/s
    Vector3 _wind;          ///< m/s

    Curve _sizeOverLife = Curve::Constant(1.0f);
    Gradient _colorOverLife;
    Curve _glowOverLife;  ///< of a model; 1 ignores the light

    std::shared_ptr<const Model> _model;
    bool _castShadows = false;
    Sprite _sprite;
    float _stretch = 0.0f;  ///< s; draws a sprite along this much of its path
    bool _flat = false;     ///< a sprite faces `direction`, not the camera

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _burstDue = false;
    float _cycleTime = 0.0f;  ///< s; below zero during the delay
    float _owed = 0.0f;       ///< the fraction of a particle left over from earlier frames
    std::optional<Vector3> _lastPosition;
};

}  // namespace Engine
