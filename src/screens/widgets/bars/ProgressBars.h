#pragma once

#include "engine/core/Curve.h"
#include "engine/scene/Component.h"
#include "toolkit/maths/Scope.h"

namespace Engine {
class Image;
class Label;
class Slider;
}  // namespace Engine

// A maximum of 0 leaves any of these empty.

namespace GameCore {

class SimpleBar : public Engine::Component {
public:
    static void Describe(Engine::Fields<SimpleBar>& fields);

    void Set(int64_t currentValue, int64_t maxValue);

private:
    Engine::Ref<Engine::Image> progress;
};

/// Coloured by how full it is: from the shared mission progress gradient, unless it overrides that.
class ProgressBar : public Engine::Component {
public:
    static void Describe(Engine::Fields<ProgressBar>& fields);

    void SetSingle(float progress, float maxProgress);
    /// Takes the gradient's first colour and keeps its fill: one finished step of several.
    void SetSmallBar();
    void SetState(bool active) { GetObject()->SetActive(active); }

private:
    const Engine::Gradient& Colors() const;

    Engine::Ref<Engine::Image> _fillImage;
    Engine::Gradient _fillGradient;
    bool _overrideGradient = false;
};

/// A slider that reads "3/12", coloured from the shared mission progress gradient.
class UIProgressBar_Colored : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIProgressBar_Colored>& fields);

    void SetProgress(int progress, int maxProgress);

private:
    Engine::Ref<Engine::Slider> progressSlider;
    Engine::Ref<Engine::Label> sliderText;
    Engine::Ref<Engine::Image> fillImage;
};

/// Fills the image of its own object in whole steps.
class UIStepProgressBar : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIStepProgressBar>& fields);

    /// `progress` is 0 to 1.
    void SetStep(float progress);

private:
    Scope fillScope{0.0f, 1.0f};  ///< the fill amounts at no progress and at full
    int stepsCount = 1;
    Engine::Ref<Engine::Image> m_image;
};

}  // namespace GameCore
