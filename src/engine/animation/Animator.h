#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/Limb.h"

namespace Engine {

struct AnimationSet;
class LayerPlayer;

/// Plays an `AnimationSet` on the rigid parts below its object, which it finds by name. It runs on the scaled clock.
///
/// Disabled, it leaves the parts where they are; enabled again, it starts each layer afresh. Parameters and weights can
/// be set at any time, even before its creation.
class Animator : public Component {
public:
    /// A parameter, by name or by its `StringToHash`.
    struct ParameterId {
        ParameterId(int hash) : hash(hash) {}
        ParameterId(const char* name) : hash(StringToHash(name)), name(name) {}
        ParameterId(const std::string& name) : hash(StringToHash(name)), name(name) {}

        int hash;
        std::string_view name;
    };

    Animator();
    ~Animator() override;

    static void Describe(Fields<Animator>& fields);
    static int StringToHash(std::string_view name);

    bool HasParameter(ParameterId parameter) const;
    /// Setting a parameter that the set lacks is a warning; reading it gives 0.
    void SetFloat(ParameterId parameter, float value);
    void SetBool(ParameterId parameter, bool value) { SetFloat(parameter, value ? 1.0f : 0.0f); }
    /// It stays set until a transition uses it.
    void SetTrigger(ParameterId parameter) { SetBool(parameter, true); }
    float GetFloat(ParameterId parameter) const;
    bool GetBool(ParameterId parameter) const { return GetFloat(parameter) != 0.0f; }

    /// -1 if there is no such layer; setting that one's weight does nothing.
    int LayerIndex(std::string_view name) const;
    void SetLayerWeight(int layer, float weight);
    /// The state that a layer is in, or is fading to.
    const std::string& StateName(int layer = 0);

    /// The engine's side: moves every enabled animator on by a frame.
    static void AdvanceAll();

    /// Raised each frame once the clips have posed the parts: the moment to set the goals below, which then last.
    Event<> OnInverseKinematics;
    Reach leftHand;
    Reach rightHand;
    Vector3 lookAtPosition;     ///< where the head's z axis points, in world space
    float lookAtWeight = 0.0f;  ///< 0..1

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Part {
        Ref<Transform> transform;
        Vector3 restPosition;
        Quaternion restRotation;
    };

    std::optional<size_t> IndexOf(ParameterId parameter) const;
    void Prepare();
    void FindParts();
    void Advance(float seconds);
    void ReachGoals();

    std::shared_ptr<const AnimationSet> _animations;
    Limb _leftArm;
    Limb _rightArm;
    Ref<Transform> _head;

    std::vector<float> _values;  ///< of the parameters
    std::vector<LayerPlayer> _layers;
    std::vector<Part> _parts;  ///< the set's, then the bones that only goals move
};

}  // namespace Engine
