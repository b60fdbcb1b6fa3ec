/*
 * Draws health as two image fills, a front and a back, that reach a new value at different times.
 * CreateBar takes a bar from the pool, Set gives it its maximum and colours, and UpdateBar then
 * turns each new value into a fraction and hands it to UpdateDamage or UpdateHeal. Each fill has
 * its own tween, which must be killed before anything else writes that fill. The unit bar
 * overrides the steps for healing and tinting and adds icons, a size for each side and a jammed
 * state.
 */
#include "battle/cannon/hud/bars/HealthBar.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"
#include "engine/scene/Scenes.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/tweens/ImageAnimation.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(HealthBar, Component);

void HealthBar::Describe(Fields<HealthBar>& fields) {
    fields.Required("back", &HealthBar::back)
        .Required("front", &HealthBar::front)
        .Add("delay", &HealthBar::delay)
        .Add("duration", &HealthBar::duration)
        .Add("defaultPreset", &HealthBar::defaultPreset);
}

// One pool serves this class and its subclasses, which is why Take works on the base type and
// CreateBar casts the result back.
DunmarTools::ObjectPool<HealthBar>& HealthBar::Pool() {
    static Static<DunmarTools::ObjectPool<HealthBar>> pool;
    return *pool;
}

const PoolableTemplateProvider* HealthBar::Provider() { return Scenes::Find<PoolableTemplateProvider>().Get(); }

Ref<HealthBar> HealthBar::Take(const Ref<HealthBar>& template_, const Ref<Transform>& parent) {
    // Covers a provider that has no template for the type: CreateBar then returns null too.
    if (!template_) return nullptr;
    const Ref<HealthBar> bar = Pool().Get(template_, parent);
    bar->GetTransform()->SetLocalPosition({});
    bar->GetObject()->SetActive(true);
    return bar;
}

float HealthBar::FrontFill() const { return front ? front->FillAmount() : 0.0f; }
float HealthBar::BackFill() const { return back ? back->FillAmount() : 0.0f; }

void HealthBar::Set(int current, int max, HealthBarColorsType colorType) {
    currentValue = current;
    maxValue = max;
    // The current value already equals the new one, so UpdateBar takes the damage branch without
    // animation: both tweens are killed and both fills jump to the value.
    UpdateBar(current, false);
    const HealthBarColorsPreset* preset = nullptr;
    if (const auto colors = ConfigsProvider::GetConfig<ColorCollection>())
        preset = colors->GetHealthBarColorPreset(colorType);
    // The bar's own preset stands in when there is no colour collection, or none in it for this
    // side.
    SetColors(preset ? *preset : defaultPreset);
}

void HealthBar::SetColors(const HealthBarColorsPreset& preset) {
    if (front) front->SetColor(preset.main);
    damageColor = preset.damage;
    healColor = preset.heal;
}

void HealthBar::UpdateBar(int newValue, bool animate) {
    const int previous = currentValue;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds are reversed.
    currentValue = std::clamp(newValue, 0, std::max(maxValue, 0));
    // The direction is judged by the value as passed in, before clamping, and an equal value
    // counts as damage. With a maximum of 100, going from 40 to 130 is a heal that stores 100 and
    // fills to 1.
    ChangeBackColor(previous >= newValue);
    // A bar of no maximum is empty.
    const float factor = maxValue > 0 ? static_cast<float>(currentValue) / static_cast<float>(maxValue) : 0.0f;
    if (previous < newValue) {
        UpdateHeal(factor, animate);
    } else {
        UpdateDamage(factor, animate);
    }
}

void HealthBar::UpdateDamage(float factor, bool animate) {
    // A heal may still be filling the front, and its tween would overwrite the fill set here.
    _frontTween.Kill();
    front->SetFillAmount(factor);
    if (!animate) {
        _backTween.Kill();
        return back->SetFillAmount(factor);
    }
    _backTween.Kill();
    // Falling from 80 to 50 of 100, the front drops to 0.5 at once while the back waits at 0.8 for
    // the delay and then drains to 0.5. Another hit meanwhile starts the delay again from wherever
    // the back stands.
    _backTween = TweenProperty(back, &Image::FillAmount, &Image::SetFillAmount, factor, duration).SetDelay(delay);
}

// The mirror of UpdateDamage: the back jumps ahead to the new value and the front catches up after
// the delay. From 50 to 80 of 100, the strip between 0.5 and 0.8 shows the heal colour until then.
void HealthBar::UpdateHeal(float factor, bool animate) {
    _backTween.Kill();
    back->SetFillAmount(factor);
    if (!animate) {
        _frontTween.Kill();
        return front->SetFillAmount(factor);
    }
    _frontTween.Kill();
    _frontTween = TweenProperty(front, &Image::FillAmount, &Image::SetFillAmount, factor, duration).SetDelay(delay);
}

void HealthBar::ChangeBackColor(bool isDamage) {
    if (back) back->SetColor(isDamage ? damageColor : healColor);
}

REGISTER_TYPE(UnitHealthBar, HealthBar);

void UnitHealthBar::Describe(Fields<UnitHealthBar>& fields) {
    fields.Add("ico", &UnitHealthBar::ico)
        .Add("backImage", &UnitHealthBar::backImage)
        .Add("healIconHolder", &UnitHealthBar::healIconHolder)
        .Add("jammedAnimation", &UnitHealthBar::jammedAnimation)
        .Add("setSize", &UnitHealthBar::setSize)
        .Add("barHolder", &UnitHealthBar::barHolder)
        .Add("friendlySize", &UnitHealthBar::friendlySize)
        .Add("enemySize", &UnitHealthBar::enemySize);
}

void UnitHealthBar::Set(int current, int max, HealthBarColorsType colorType) {
    HealthBar::Set(current, max, colorType);
    // Every side other than Enemy gets the friendly size.
    if (setSize && barHolder) barHolder->SetSize(colorType == HealthBarColorsType::Enemy ? enemySize : friendlySize);
    // Switched off directly because HideHealIcon does nothing while its flag is false, even if the
    // object itself is active.
    if (healIconHolder) healIconHolder->SetActive(false);
    showHealIcon = false;
}

void UnitHealthBar::UpdateHeal(float factor, bool animate) {
    _backTween.Kill();
    back->SetFillAmount(factor);
    _frontTween.Kill();
    if (!animate) return front->SetFillAmount(factor);
    // With a duration of 0 the front does not slide as in the base: it holds its old fill for the
    // delay and then jumps to the new one.
    _frontTween = TweenProperty(front, &Image::FillAmount, &Image::SetFillAmount, factor, 0.0f).SetDelay(delay);
}

// Tints a separate image instead of the back fill, which keeps its own colour.
void UnitHealthBar::ChangeBackColor(bool isDamage) {
    if (backImage) backImage->SetColor(isDamage ? damageColor : healColor);
}

void UnitHealthBar::ShowHealIcon() {
    if (showHealIcon) return;
    showHealIcon = true;
    if (healIconHolder) healIconHolder->SetActive(true);
}

void UnitHealthBar::HideHealIcon() {
    if (!showHealIcon) return;
    showHealIcon = false;
    if (healIconHolder) healIconHolder->SetActive(false);
}

void UnitHealthBar::SetJammed(bool jammed) {
    if (isJammed == jammed) return;
    isJammed = jammed;
    // Whatever is parented under IconsHolder() disappears along with the bar while it is jammed.
    if (barHolder) barHolder->GetObject()->SetActive(!jammed);
    if (jammedAnimation) jammedAnimation->GetObject()->SetActive(jammed);
}

REGISTER_TYPE(ShipGunHpBar, UnitHealthBar);
REGISTER_TYPE(ShipSegmentHpBar, UnitHealthBar);

void ShipSegmentHpBar::Describe(Fields<ShipSegmentHpBar>& fields) {
    fields.Add("segments", &ShipSegmentHpBar::segments);
}

void ShipSegmentHpBar::Init(int count) {
    // With 3 segments a count of 5 switches on 3, and a count of 0 or less switches on none.
    const int shown = std::min(count, static_cast<int>(segments.size()));
    for (int i = 0; i < shown; ++i) {
        if (segments[i]) segments[i]->SetActive(true);
    }
}

}  // namespace GameCore
