#pragma once

#include <functional>
#include <optional>

#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class Light;
class Renderer;
class Transform;
}  // namespace Engine

namespace GameCore {

/// A beam of light with a spot lamp at its foot that picks out a unit for the player, or sweeps across the field.
class SunlightEffect : public Engine::Component {
public:
    /// One showing of the beam.
    struct EffectSettings {
        static void Describe(Engine::Fields<EffectSettings>& fields);

        Engine::Ref<Engine::Transform> target;  ///< the beam rides on it; none for a sweep
        Engine::Color color;                    ///< not read: the beam keeps its own
        Engine::Vector3 offset;                 ///< from the target, in its space
        Engine::Vector3 startPos;               ///< where a sweep begins, in world space
        Engine::Vector3 moveDirection;          ///< of a sweep
        float speed = 0;                        ///< m/s along `moveDirection`
        float moveTime = 0;                     ///< s held on the target, or swept
        float showInTime = 0.5f;                ///< s
        float showOutTime = 0.5f;               ///< s
        std::function<void()> OnEnd;
    };

    static void Describe(Engine::Fields<SunlightEffect>& fields);

    /// Starts a showing, ending any other.
    void Show(EffectSettings settings);
    /// The beam's alpha.
    float Alpha() const;
    /// Ends a showing at once, without calling its end: the beam goes dark and out of the scene, riding on nothing.
    void PutAway();

protected:
    void OnCreated() override;

private:
    Engine::Routine Follow();
    Engine::Routine Move();
    /// Calls `step` with the time into the phase each frame, until it has reached `seconds` plus one frame.
    static Engine::Routine Phase(float seconds, std::function<void(float)> step);
    void SetAlpha(float alpha);
    void SetLight(float share);
    void End();

    Engine::Ref<Engine::Renderer> meshRenderer;
    Engine::Ref<Engine::Light> spotlight;
    EffectSettings effectSettings;
    /// The lamp's full colour, as it was when the first sweep began: every sweep leaves it dark.
    std::optional<Engine::Color> _lightColor;
};

}  // namespace GameCore
