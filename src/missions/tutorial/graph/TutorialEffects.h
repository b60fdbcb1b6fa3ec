#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {
class Renderer;
class Transform;
}  // namespace Engine

namespace GameCore {

/// A triangle that hangs over a unit, fades in, pulses its colour for a while and fades out.
class TrianglePointerEffect : public Engine::Component {
public:
    /// One showing. Times are s of game time.
    struct EffectSettings {
        static void Describe(Engine::Fields<EffectSettings>& fields);

        Engine::Vector3 offset;                 ///< from the target, in its space
        Engine::Ref<Engine::Transform> target;  ///< it hangs below this; none leaves it where it is
        Engine::Color color = Engine::Color(1, 1, 1, 1);
        float showTime = 2;
        float showInTime = 0.5f;
        float showOutTime = 0.5f;
        std::function<void()> OnEnd;
    };

    static void Describe(Engine::Fields<TrianglePointerEffect>& fields);

    /// Starts a showing, ending any other.
    void Show(EffectSettings settings);
    Engine::Routine ShowRoutine();
    float Alpha() const;

private:
    /// t / duration, with a phase of no length at its end at once.
    static float Share(float t, float duration);
    void SetAlpha(float alpha);

    Engine::Ref<Engine::Renderer> meshRenderer;
    EffectSettings effectSettings;
};

/// The tutorials' world effects by key: "SunlightEffect", "TrianglePointerEffect".
/// configs/Tutorial/TutorialEffectCollection.
class TutorialEffectCollection : public Engine::DataAsset {
public:
    struct EffectPair {
        static void Describe(Engine::Fields<EffectPair>& fields);

        std::string Key;
        Engine::Ref<Engine::SceneObject> Value;  ///< a template carrying the component of the key's name
    };

    static void Describe(Engine::Fields<TutorialEffectCollection>& fields);
    /// The collection of the content.
    static Engine::Ref<TutorialEffectCollection> Get();

    /// None, with an error, for an empty or unknown key.
    Engine::Ref<Engine::SceneObject> GetEffect(const std::string& key) const;
    std::vector<Engine::Ref<Engine::SceneObject>> GetEffects() const;

private:
    std::vector<EffectPair> effects;
};

}  // namespace GameCore
