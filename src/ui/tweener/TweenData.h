#pragma once

#include <optional>

#include "engine/content/Enum.h"
#include "engine/core/Curve.h"
#include "engine/scene/Component.h"

namespace GameCore {

class DunmarTweener;

/// One channel of a `DunmarTweener`: what changes, between which ends, and in which part of the progress.
struct TweenData {
    enum class Tween { Position, Rotation, Scale, Width, Height, Color, Alpha, Link, Action };
    using ProcessEvent = Engine::Event<float>;

    static void Describe(Engine::Fields<TweenData>& fields);

    Tween type = Tween::Position;
    std::string tag;       ///< for `DunmarTweener::GetTween`
    bool addMode = false;  ///< A position is added to the present one, at every application.

    Engine::Vector3 fromVector3;  ///< position, rotation and scale
    Engine::Vector3 toVector3;
    Engine::Color fromColor;
    Engine::Color toColor;
    float fromFloat = 0.0f;  ///< width, height and alpha
    float toFloat = 0.0f;

    float leftEdge = 0.0f;  ///< The window of the tweener's progress in which it moves.
    float rightEdge = 1.0f;
    /// Outside its window it holds its nearer end, unless another channel of its kind and target applies.
    bool fillEmpty = false;

    Engine::Ref<Engine::Transform> target;  ///< overrides the tweener's
    std::optional<Engine::Curve> curve;     ///< overrides the tweener's

    Engine::Ref<DunmarTweener> linkedTweener;  ///< Link: its progress follows the value.
    ProcessEvent processEvent;                 ///< Action: raised with the value.
};

ENUM_NAMES(TweenData::Tween, Position, Rotation, Scale, Width, Height, Color, Alpha, Link, Action);

/// What a kind of channel does.
class ITween {
public:
    virtual ~ITween() = default;

    /// `value` is 0 at the channel's start and 1 at its end, and may overshoot.
    virtual void ApplyValue(Engine::Transform& target, const TweenData& data, float value) const = 0;
};

namespace TweensConfig {
const ITween& GetBehaviourInstance(TweenData::Tween kind);
}

}  // namespace GameCore
