#pragma once

#include "engine/canvas/controls/Control.h"

namespace Engine {

/// A value between two ends, from left to right. With `catchesInput: false` it serves as a bar.
class Slider final : public Control, public IDragHandler {
public:
    static void Describe(Fields<Slider>& fields);

    float Value() const { return _value; }
    /// Clamped to the range.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    /// Brings the value into the range without notifying.
    void SetRange(float min, float max);
    void SetWholeNumbers(bool wholeNumbers);

    void OnPointerDown(const PointerEvent& event) override;
    bool DragsAtOnce() const override { return true; }
    void OnDrag(const PointerEvent& event) override;

    Event<float> OnChanged;

protected:
    void OnEnabled() override;

private:
    void Show();

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Ref<RectTransform> _fill;    ///< Stretched over the filled share of its parent.
    Ref<RectTransform> _handle;  ///< Moved across its parent.
};

}  // namespace Engine
