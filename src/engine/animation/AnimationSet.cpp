/*
 * Turns YAML into animation sets and samples their keys. Names become indices while reading, each
 * looked up in what has been read so far, so parameters come before layers and a layer's states
 * before its transitions; part names are gathered as tracks mention them. A set is cached by name
 * and shared as const, while parameter values and playing times live outside it.
 */
#include "engine/animation/AnimationSet.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"

namespace Engine {

namespace {

using Set = AnimationSet;

Static<std::map<std::string, std::shared_ptr<const AnimationSet>>> loadedSets;

template <class Named>
size_t IndexOf(const std::vector<Named>& all, const char* what, const ContentNode& name) {
    std::vector<std::string> names;
    for (const Named& each : all) names.push_back(each.name);
    const auto found = std::ranges::find(names, name.Text());
    if (found == names.end()) name.FailUnknown(what, name.Text(), names);
    return found - names.begin();
}

// Flags are stored as 0 or 1 and a trigger starts at 0, so that one float per parameter serves all
// three types. Any other text is read as a number.
Set::Parameter ReadParameter(const std::string& name, const ContentNode& value) {
    const int hash = Set::Hash(name);
    if (value.Text() == "trigger") return {name, hash, Set::ParameterType::Trigger};
    if (value.Text() == "false") return {name, hash, Set::ParameterType::Bool, 0.0f};
    if (value.Text() == "true") return {name, hash, Set::ParameterType::Bool, 1.0f};
    return {name, hash, Set::ParameterType::Float, value.As<float>()};
}

/// One value to hold, or a map from times to values.
std::vector<Set::Key> ReadKeys(const ContentNode& node) {
    if (node.IsList()) return {{0.0f, node.As<Vector3>()}};
    std::vector<Set::Key> keys;
    // The map sorts the times and holds each once, which the binary search in `Sample` depends on.
    for (const auto& [time, value] : node.As<std::map<float, Vector3>>()) keys.push_back({time, value});
    return keys;
}

Set::Track ReadTrack(const std::string& part, const ContentNode& node, Set& set) {
    node.AllowKeys({"position", "rotation"});
    // A new part's index is the old count, which is where the push then puts it: with two parts
    // known, the third gets 2. A part already named by another state or layer keeps its index.
    const size_t index = std::ranges::find(set.parts, part) - set.parts.begin();
    if (index == set.parts.size()) set.parts.push_back(part);
    return {index, ReadKeys(node["position"]), ReadKeys(node["rotation"])};
}

Set::State ReadState(const std::string& name, const ContentNode& node, Set& set) {
    node.AllowKeys({"length", "loop", "linear", "speed", "parts"});
    Set::State state{.name = name,
                     .length = node["length"].Or(0.0f),
                     .loop = node["loop"].Or(false),
                     .linear = node["linear"].Or(false)};
    if (node["speed"]) state.speed = IndexOf(set.parameters, "parameter", node["speed"]);

    const ContentNode parts = node["parts"];
    for (const auto& [part, keys] : parts.Entries()) {
        const Set::Track& track = state.tracks.emplace_back(ReadTrack(part.Text(), keys, set));
        // A last key beyond the given length extends it: length 0.5 with a key at 0.8 gives 0.8. A
        // longer length stays, and a loop uses the rest of it to return to its first key.
        if (!track.position.empty()) state.length = std::max(state.length, track.position.back().time);
        if (!track.rotation.empty()) state.length = std::max(state.length, track.rotation.back().time);
    }
    return state;
}

/// `true` or `false` for a flag or trigger; `{above: x}` or `{below: x}` for a float.
Set::Condition ReadCondition(const ContentNode& parameter, const ContentNode& test, const Set& set) {
    const size_t index = IndexOf(set.parameters, "parameter", parameter);
    // With the default threshold of 0.5, `true` becomes above 0.5 and `false` below 0.5, which
    // suits values of 0 and 1.
    if (set.parameters[index].type != Set::ParameterType::Float) return {index, test.As<bool>()};
    test.AllowKeys({"above", "below"});
    if (test.Entries().size() != 1) test.Fail("expected either 'above' or 'below'");
    // There is exactly one entry here, so the first holds the threshold whichever key it has:
    // `{below: 0.1}` gives above = false and 0.1.
    return {index, static_cast<bool>(test["above"]), test.Entries().front().value.As<float>()};
}

Set::Transition ReadTransition(const ContentNode& node, const Set::Layer& layer, const Set& set) {
    node.AllowKeys({"from", "to", "when", "atEnd", "time"});
    Set::Transition transition{.to = IndexOf(layer.states, "state", node.Require("to")),
                               .atEnd = node["atEnd"].Or(false)};
    transition.time = node["time"].Or(transition.time);
    if (node["from"]) transition.from = IndexOf(layer.states, "state", node["from"]);

    const ContentNode when = node["when"];
    for (const auto& [parameter, test] : when.Entries())
        transition.conditions.push_back(ReadCondition(parameter, test, set));
    // With neither, `LayerPlayer::IsDue` would find no condition to fail and take the transition
    // at once.
    if (transition.conditions.empty() && !transition.atEnd) node.Fail("a transition needs 'when' or 'atEnd'");
    return transition;
}

Set::Layer ReadLayer(const std::string& name, const ContentNode& node, Set& set) {
    node.AllowKeys({"weight", "states", "transitions"});
    Set::Layer layer{.name = name, .weight = node["weight"].Or(1.0f)};

    const ContentNode states = node["states"];
    for (const auto& [stateName, state] : states.Entries())
        layer.states.push_back(ReadState(stateName.Text(), state, set));
    if (layer.states.empty()) node.Fail("a layer needs a state");

    const ContentNode transitions = node["transitions"];
    for (const ContentNode& transition : transitions.Items())
        layer.transitions.push_back(ReadTransition(transition, layer, set));
    return layer;
}

}  // namespace

REGISTER_CONTENT("animations", ".yaml", [](const std::string& name) { AnimationSet::Load(name); });

// Blends between the keys on either side of a time; the keys must be in order and not empty. For a
// loop of 2 s with keys at 0.5 and 1.5, time 1.75 lies between 1.5 and 2.5, a quarter of the way,
// and time 0.25 lies between -0.5 and 0.5, three quarters of the way.
Vector3 AnimationSet::State::Sample(const std::vector<Key>& keys, float time) const {
    if (loop && length > 0.0f) time = Repeat(time, length);
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);

    // Beyond its keys a loop is on its way from the last to the first, and any other clip rests.
    Key before = loop ? Key{keys.back().time - length, keys.back().value} : keys.front();
    Key after = loop ? Key{keys.front().time + length, keys.front().value} : keys.back();
    if (next != keys.begin()) before = *std::prev(next);
    if (next != keys.end()) after = *next;

    const float progress = InverseLerp(before.time, after.time, time);
    return Lerp(before.value, after.value, linear ? progress : SmoothStep(0.0f, 1.0f, progress));
}

std::shared_ptr<const AnimationSet> AnimationSet::Load(const std::string& name) {
    auto& set = (*loadedSets)[name];
    // If reading throws, the slot stays null and the next call tries again.
    if (!set) set = std::make_shared<AnimationSet>(Read(Content::ReadYaml("animations/" + name + ".yaml")));
    return set;
}

std::shared_ptr<const AnimationSet> AnimationSet::FromContent(const ContentNode& name) {
    Content::Resolve(name, "animations", ".yaml");
    return Load(name.Text());
}

AnimationSet AnimationSet::Read(const ContentNode& node) {
    node.AllowKeys({"parameters", "layers"});
    AnimationSet set{.where = node.Where()};
    const ContentNode parameters = node["parameters"];
    for (const auto& [name, value] : parameters.Entries()) set.parameters.push_back(ReadParameter(name.Text(), value));
    const ContentNode layers = node.Require("layers");
    for (const auto& [name, layer] : layers.Entries()) set.layers.push_back(ReadLayer(name.Text(), layer, set));
    return set;
}

int AnimationSet::Hash(std::string_view name) {
    // The mask clears the sign bit. `std::hash` need only agree with itself within one run of the
    // program, so the id is not for saving.
    return static_cast<int>(std::hash<std::string_view>()(name) & std::numeric_limits<int>::max());
}

}  // namespace Engine
