/*
 * Turns a channel's data and an eased value into a change on a transform, with one small class for
 * each kind of channel. `DunmarTweener::Apply` gets the kind's object from `GetBehaviourInstance`
 * and calls `ApplyValue` with the target, the channel and the curve's output. The behaviours have
 * no members, so one constant instance of each serves all tweeners; whatever lasts is in the
 * channel or on the target.
 */
#include "ui/tweener/TweenData.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/render/effects/WorldSprite.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

namespace {

// A rect takes x and y as its anchored position and drops z; another transform takes all three as
// its local position.
class TweenPosition : public ITween {
    void ApplyValue(Transform& target, const TweenData& data, float value) const override {
        const Vector3 position = LerpUnclamped(data.fromVector3, data.toVector3, value);
        if (const Ref<RectTransform> rect = RectTransform::Of(&target)) {
            // `addMode` builds on the position as it is now, not as it was at the start: from 0 to
            // 10, values 0.5 and 1 in turn move it by 5 and then 10, 15 in all.
            rect->SetAnchoredPosition(Vector2(position) + (data.addMode ? rect->AnchoredPosition() : Vector2()));
        } else {
            target.SetLocalPosition(position + (data.addMode ? target.LocalPosition() : Zero));
        }
    }
};

// The angle triples are interpolated as vectors, not as quaternions, so (0, 0, 90) to (0, 0, 450)
// makes a full turn.
class TweenRotation : public ITween {
    void ApplyValue(Transform& target, const TweenData& data, float value) const override {
        target.SetLocalEulerAngles(SlerpUnclamped(data.fromVector3, data.toVector3, value));
    }
};

class TweenScale : public ITween {
    void ApplyValue(Transform& target, const TweenData& data, float value) const override {
        target.SetLocalScale(LerpUnclamped(data.fromVector3, data.toVector3, value));
    }
};

template <Axis axis>
class TweenSize : public ITween {
    void ApplyValue(Transform& target, const TweenData& data, float value) const override {
        const Ref<RectTransform> rect = RectTransform::Of(&target);
        Vector2 size = rect->SizeDelta();
        // Only this axis changes, so a width and a height channel can drive the same rect.
        size[axis] = LerpUnclamped(data.fromFloat, data.toFloat, value);
        rect->SetSizeDelta(size);
    }
};
using TweenWidth = TweenSize<AxisX>;
using TweenHeight = TweenSize<AxisY>;

/// The colours are 8-bit: each channel steps by whole levels, the part of a level cut off.
Color LerpLevels(Color from, Color to, float value) {
    const float progress = Clamp01(value);
    const auto channel = [progress](float a, float b) {
        // An end is rounded to its level and only the result is cut: 0 to 1 at 0.5 is levels 0 to
        // 255, 127.5 cut to 127, so about 0.498.
        const auto level = [](float channel) { return static_cast<float>(std::lround(Clamp01(channel) * 255)); };
        return std::clamp(std::trunc(level(a) + (level(b) - level(a)) * progress), 0.0f, 255.0f) / 255;
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

class TweenColor : public ITween {
    void ApplyValue(Transform& target, const TweenData& data, float value) const override {
        const Color color = LerpLevels(data.fromColor, data.toColor, value);
        if (const Ref<Graphic> graphic = target.Get<Graphic>()) {
            graphic->SetColor(color);
        } else if (const Ref<WorldSprite> sprite = target.Get<WorldSprite>()) {
            sprite->color = color;
        } else {
            Log::Warning("[DunmarTweener] [TweenColor] {} must have a UI graphic or a sprite renderer",
                         target.GetObject()->Path());
        }
    }
};

class TweenAlpha : public ITween {
    void ApplyValue(Transform& target, const TweenData& data, float value) const override {
        const float alpha = Lerp(data.fromFloat, data.toFloat, value);
        const Ref<Graphic> graphic = target.Get<Graphic>();
        // An existing `CanvasGroup` takes precedence over the graphic. A target with neither gets
        // a group added, which this class does not remove again.
        if (graphic && !target.Get<CanvasGroup>()) {
            graphic->SetAlpha(alpha);
        } else {
            target.GetObject()->GetOrAdd<CanvasGroup>()->SetAlpha(alpha);
        }
    }
};

class TweenLink : public ITween {
    void ApplyValue(Transform&, const TweenData& data, float value) const override {
        // Runs within this call and clamps the value, so an overshoot is lost. Links must not lead
        // back to this tweener, or the calls would not end.
        if (data.linkedTweener) data.linkedTweener->SetProgress(value);
    }
};

class TweenAction : public ITween {
    void ApplyValue(Transform&, const TweenData& data, float value) const override { data.processEvent.Raise(value); }
};

template <class Behaviour>
const Behaviour behaviour;

/// In the order of `TweenData::Tween`.
constexpr std::array<const ITween*, 9> tweensTable{
    &behaviour<TweenPosition>, &behaviour<TweenRotation>, &behaviour<TweenScale>,
    &behaviour<TweenWidth>,    &behaviour<TweenHeight>,   &behaviour<TweenColor>,
    &behaviour<TweenAlpha>,    &behaviour<TweenLink>,     &behaviour<TweenAction>};

}  // namespace

// `processEvent` is not among the content fields; its listeners are subscribed in code.
void TweenData::Describe(Fields<TweenData>& fields) {
    fields.Required("type", &TweenData::type)
        .Add("tag", &TweenData::tag)
        .Add("addMode", &TweenData::addMode)
        .Add("fromVector3", &TweenData::fromVector3)
        .Add("toVector3", &TweenData::toVector3)
        .Add("fromColor", &TweenData::fromColor)
        .Add("toColor", &TweenData::toColor)
        .Add("fromFloat", &TweenData::fromFloat)
        .Add("toFloat", &TweenData::toFloat)
        .Add("leftEdge", &TweenData::leftEdge)
        .Add("rightEdge", &TweenData::rightEdge)
        .Add("fillEmpty", &TweenData::fillEmpty)
        .Add("target", &TweenData::target)
        .Add("curve", &TweenData::curve)
        .Add("linkedTweener", &TweenData::linkedTweener);
}

const ITween& TweensConfig::GetBehaviourInstance(TweenData::Tween kind) {
    // `at` throws for a kind with no entry in the table.
    return *tweensTable.at(static_cast<std::size_t>(kind));
}

}  // namespace GameCore
