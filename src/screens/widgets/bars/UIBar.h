#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "toolkit/maths/Scope.h"

namespace Engine {
class Image;
}

namespace GameCore {

struct CannonUpgradeParameterBarData;

/// A value, and behind it what a change would add or take away.
class UIBar : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIBar>& fields);

    /// A reversed scope is for values of which less is better.
    virtual void Set(Scope scope, float currentValue, float deltaValue);

    const Scope& GetScope() const { return _scope; }
    Engine::Color NegativeColor() const { return negativeColor; }
    Engine::Color PositiveColor() const { return positiveColor; }

    float CurrentValueFillAmount = 0.0f;
    float DeltaValueFillAmount = 0.0f;  ///< of the value after the change
    bool IsNegativeEffect = false;

protected:
    float FillOf(float value) const;

    Engine::Ref<Engine::Image> frontFill;
    Engine::Ref<Engine::Image> backFill;

private:
    Engine::Color negativeColor;
    Engine::Color positiveColor;
    Scope _scope;
};

/// `Set` the old values, then `AnimateFill` to the new ones.
class UIBarAnimated : public UIBar {
public:
    static void Describe(Engine::Fields<UIBarAnimated>& fields);

    void Set(Scope scope, float currentValue, float deltaValue) override;
    void AnimateFill(float currentValue, float deltaValue);
    void StopAnimation();

private:
    void TweenFill(const Engine::Ref<Engine::Image>& image, float amount) const;

    float durationFill = 0.0f;  ///< s
    float delayFill = 0.0f;     ///< s
};

/// A value, its change and its highest level, on equal segments that stand for unequal ranges.
class UIBarAdvanced : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIBarAdvanced>& fields);

    /// The rows are one parameter's, in order. Without any the bar stays as it is.
    void Set(const std::vector<CannonUpgradeParameterBarData>& parameterBarSettings, bool isReverse, float currentValue,
             float maxValue, float deltaValue);

private:
    Engine::Ref<Engine::Image> frontFill;
    Engine::Ref<Engine::Image> middleFill;
    Engine::Ref<Engine::Image> backFill;
    Engine::Color negativeColor;
    Engine::Color positiveColor;
};

}  // namespace GameCore
