/*
 * Poses the parts each frame: the layers build offsets from rest in turn, these are written to the
 * transforms, handlers set their goals, and the arms and head then turn towards those. Players and
 * parameter values are made on first need by `Prepare`, whereas the parts and their rest pose are
 * captured on enabling.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/LayerPlayer.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Roster.h"

namespace Engine {

REGISTER_TYPE(Animator, Component);
REGISTER_SYSTEM(Phase::Animation, Animator::AdvanceAll);

// Defined here because `LayerPlayer`, which a member vector holds, is incomplete in the header.
Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Describe(Fields<Animator>& fields) {
    fields.Add("animations", &Animator::_animations)
        .Add("leftArm", &Animator::_leftArm)
        .Add("rightArm", &Animator::_rightArm)
        .Add("head", &Animator::_head);
}

int Animator::StringToHash(std::string_view name) { return AnimationSet::Hash(name); }

std::optional<size_t> Animator::IndexOf(ParameterId parameter) const {
    if (!_animations) return std::nullopt;
    const auto& all = _animations->parameters;
    const auto found = std::ranges::find(all, parameter.hash, &AnimationSet::Parameter::hash);
    return found == all.end() ? std::nullopt : std::optional<size_t>(found - all.begin());
}

bool Animator::HasParameter(ParameterId parameter) const { return IndexOf(parameter).has_value(); }

void Animator::SetFloat(ParameterId parameter, float value) {
    const std::optional<size_t> index = IndexOf(parameter);
    if (!index) {
        Log::Warning("The animator of {} has no parameter '{}'.", GetObject()->Path(), parameter.name);
        return;
    }
    // The values do not exist until the first write or enabling, so they must be filled before one
    // is changed.
    Prepare();
    _values[*index] = value;
}

float Animator::GetFloat(ParameterId parameter) const {
    const std::optional<size_t> index = IndexOf(parameter);
    if (!index) return 0.0f;
    // Being const, this cannot call `Prepare`; until something else does, the set's initial value
    // is the answer.
    return _values.empty() ? _animations->parameters[*index].initialValue : _values[*index];
}

int Animator::LayerIndex(std::string_view name) const {
    if (!_animations) return -1;
    const auto found = std::ranges::find(_animations->layers, name, &AnimationSet::Layer::name);
    return found == _animations->layers.end() ? -1 : static_cast<int>(found - _animations->layers.begin());
}

void Animator::SetLayerWeight(int layer, float weight) {
    Prepare();
    if (layer >= 0) _layers.at(layer).weight = Clamp01(weight);
}

const std::string& Animator::StateName(int layer) {
    Prepare();
    return _layers.at(layer).CurrentState().name;
}

void Animator::Prepare() {
    // Existing players mark the work as done, so values set before the object is enabled survive
    // `OnEnabled`. The players point into the set, which `_animations` keeps alive.
    if (!_animations || !_layers.empty()) return;
    _values.clear();
    for (const auto& parameter : _animations->parameters) _values.push_back(parameter.initialValue);
    for (const auto& layer : _animations->layers) _layers.emplace_back(*_animations, layer);
}

void Animator::FindParts() {
    const auto add = [this](const Ref<Transform>& part) {
        // A missing part still takes a slot, as tracks address `_parts` by the set's index: if the
        // second of three is missing, the third stays at 2.
        _parts.push_back(part ? Part{part, part->LocalPosition(), part->LocalRotation()} : Part{});
    };
    if (_animations) {
        const auto candidates = GetAllInChildren<Transform>(Inactive::Include);
        for (const std::string& name : _animations->parts) {
            const auto found =
                std::ranges::find(candidates, name, [](const auto& each) { return each->GetObject()->Name(); });
            if (found == candidates.end())
                Log::Error("{}: {} has no part '{}'", _animations->where, GetObject()->Path(), name);
            add(found == candidates.end() ? nullptr : *found);
        }
    }
    // Bones that no clip moves are added so that `Advance` returns them to rest each frame;
    // otherwise the head's partial turn would build on last frame's result.
    for (const auto& bone :
         {_leftArm.upper, _leftArm.lower, _leftArm.end, _rightArm.upper, _rightArm.lower, _rightArm.end, _head}) {
        if (bone && std::ranges::find(_parts, bone, &Part::transform) == _parts.end()) add(bone);
    }
}

void Animator::OnEnabled() {
    Prepare();
    // Not repeated once parts are known, as on a later enabling they may stand in mid-animation
    // and would give a wrong rest pose.
    if (_parts.empty()) FindParts();
    for (LayerPlayer& layer : _layers) layer.Restart();
    Roster<Animator>::Join(this);
}

void Animator::OnDisabled() { Roster<Animator>::Leave(this); }

void Animator::AdvanceAll() {
    // A handler of `OnInverseKinematics` may switch animators on or off.
    const std::vector<Ref<Animator>> animators(Roster<Animator>::All().begin(), Roster<Animator>::All().end());
    for (const Ref<Animator>& animator : animators) {
        if (animator && animator->IsActiveAndEnabled()) animator->Advance(Time::Delta());
    }
}

void Animator::Advance(float seconds) {
    std::vector<PartOffset> pose(_parts.size());
    for (LayerPlayer& layer : _layers) {
        // The values are shared, so a trigger that one layer uses is already cleared when the next
        // layer looks.
        layer.Advance(seconds, _values);
        layer.Apply(pose);
    }
    for (size_t i = 0; i < _parts.size(); ++i) {
        const Part& part = _parts[i];
        if (!part.transform) continue;
        part.transform->SetLocalPosition(part.restPosition + pose[i].position);
        part.transform->SetLocalRotation(part.restRotation * pose[i].rotation);
    }
    OnInverseKinematics.Raise();
    ReachGoals();
}

void Animator::ReachGoals() {
    if (_leftArm.IsComplete()) _leftArm.Solve(leftHand, GetTransform()->Rotation());
    if (_rightArm.IsComplete()) _rightArm.Solve(rightHand, GetTransform()->Rotation());
    if (_head && lookAtWeight > 0.0f) {
        const Quaternion looking = LookRotation(lookAtPosition - _head->Position(), GetTransform()->Up());
        // The turn starts from the pose that the clips gave: a weight of 0.25 goes a quarter of
        // the way to the target.
        _head->SetRotation(Slerp(_head->Rotation(), looking, lookAtWeight));
    }
}

}  // namespace Engine
