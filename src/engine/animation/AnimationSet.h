#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Maths.h"

namespace Engine {

class ContentNode;

/// Everything an `Animator` can play, and when: content/animations/<name>.yaml. See docs/content/animation.md.
/// Parts, parameters and states refer to each other by index.
struct AnimationSet {
    enum class ParameterType { Bool, Float, Trigger };

    struct Parameter {
        std::string name;
        int hash = 0;
        ParameterType type = ParameterType::Float;
        float initialValue = 0.0f;  ///< 0 or 1 unless it is a float
    };

    struct Key {
        float time = 0.0f;  ///< s
        Vector3 value;
    };

    /// One part's movement away from its rest pose. Keys are in order of time; a list without any leaves that alone.
    struct Track {
        size_t part = 0;
        std::vector<Key> position;  ///< m, in the parent's axes
        std::vector<Key> rotation;  ///< degrees, about its own axes
    };

    /// A keyed clip, and how it is played.
    struct State {
        Vector3 Sample(const std::vector<Key>& keys, float time) const;

        std::string name;
        float length = 0.0f;  ///< s
        bool loop = false;
        bool linear = false;          ///< or else it eases from key to key
        std::optional<size_t> speed;  ///< the parameter that multiplies its speed
        std::vector<Track> tracks;
    };

    struct Condition {
        size_t parameter = 0;
        bool above = true;  ///< or else below
        float threshold = 0.5f;
    };

    struct Transition {
        std::optional<size_t> from;  ///< any other state if none
        size_t to = 0;
        std::vector<Condition> conditions;  ///< all must hold
        bool atEnd = false;                 ///< waits until the state has played through
        float time = 0.15f;                 ///< s of cross-fade
    };

    /// A state machine that starts in its first state. It overrides the layers before it in the parts that it keys.
    struct Layer {
        std::string name;
        float weight = 1.0f;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    /// Each is loaded once. Throws a `ContentError` on a mistake.
    static std::shared_ptr<const AnimationSet> Load(const std::string& name);
    static std::shared_ptr<const AnimationSet> FromContent(const ContentNode& name);
    static AnimationSet Read(const ContentNode& node);

    /// The id of a parameter's name; never negative.
    static int Hash(std::string_view name);

    std::string where;               ///< "file:line"
    std::vector<std::string> parts;  ///< the names of the objects that it moves
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
};

}  // namespace Engine
