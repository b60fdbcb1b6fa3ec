/*
 * Draws the fire button and the shell count on it. The count looks after itself: once given a gun
 * it follows `OnBulletChange` while enabled and reads the gun again each time it is shown. The
 * button subscribes to nothing; its owner calls `Initialize` once there is a gun and then passes
 * each reload step to `CooldownTick`.
 */
#include "battle/cannon/hud/widgets/UIFireButton.h"

#include <fmt/format.h>

#include "battle/cannon/gun/CannonFire.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

namespace {

// The largest count written as a number: 200 reads "200", 201 reads "-".
constexpr int MostShown = 200;
constexpr float ReloadingIconAlpha = 0.3f;

// Takes a reference to any component and skips it when unset, so a layout may leave parts out.
void Show(const auto& part, bool shown) {
    if (part) part->GetObject()->SetActive(shown);
}

}  // namespace

REGISTER_TYPE(UIAmmoCount, Component);

void UIAmmoCount::Describe(Fields<UIAmmoCount>& fields) {
    fields.Add("ammoCount", &UIAmmoCount::ammoCount)
        .Add("lowAmmoCount", &UIAmmoCount::lowAmmoCount)
        .Add("criticalAmmoCount", &UIAmmoCount::criticalAmmoCount)
        .Add("normalCountColor", &UIAmmoCount::normalCountColor)
        .Add("lowCountColor", &UIAmmoCount::lowCountColor)
        .Add("criticalCountColor", &UIAmmoCount::criticalCountColor)
        .Add("emptyCountColor", &UIAmmoCount::emptyCountColor)
        .Add("ammoCountTweener", &UIAmmoCount::ammoCountTweener);
}

void UIAmmoCount::OnEnabled() {
    CannonFire::OnBulletChange->Subscribe(this, &UIAmmoCount::OnBulletChange);
    // Goes straight to `SetAmmoCount` and not through `OnBulletChange`, so that being shown again
    // does not play the pulse.
    if (_cannonFire) SetAmmoCount(_cannonFire->BulletCount());
}

void UIAmmoCount::OnDisabled() { CannonFire::OnBulletChange->Unsubscribe(this, &UIAmmoCount::OnBulletChange); }

void UIAmmoCount::OnBulletChange(int count) {
    SetAmmoCount(count);
    if (ammoCountTweener) ammoCountTweener->Play();
}

// With a null gun the last text stays, and later enables no longer refresh it.
void UIAmmoCount::Set(const Ref<CannonFire>& cannonFire) {
    _cannonFire = cannonFire;
    if (_cannonFire) SetAmmoCount(_cannonFire->BulletCount());
}

void UIAmmoCount::SetAmmoCount(int count) {
    if (!ammoCount) return;
    if (count <= 0 || count > MostShown) {
        ammoCount->SetText("-");
        ammoCount->SetColor(emptyCountColor);
        return;
    }
    ammoCount->SetText(std::to_string(count));
    // The critical limit is tested first because a critical count is also a low one. With limits
    // of 5 and 2, a count of 2 is critical, 3 to 5 are low and 6 is normal. If `criticalAmmoCount`
    // were set at or above `lowAmmoCount`, the low colour would never appear.
    ammoCount->SetColor(count <= criticalAmmoCount ? criticalCountColor
                        : count <= lowAmmoCount    ? lowCountColor
                                                   : normalCountColor);
}

REGISTER_TYPE(UIFireButton, Component);

void UIFireButton::Describe(Fields<UIFireButton>& fields) {
    fields.Add("background", &UIFireButton::background)
        .Add("backgroundCooldown", &UIFireButton::backgroundCooldown)
        .Add("iconImage", &UIFireButton::iconImage)
        .Add("cooldownImage", &UIFireButton::cooldownImage)
        .Add("cooldownBackground", &UIFireButton::cooldownBackground)
        .Add("cooldownText", &UIFireButton::cooldownText)
        .Add("ammoCountElement", &UIFireButton::ammoCountElement);
}

// Puts the button in its ready look. A gun with endless boxes has its count hidden, though the
// element is still bound to the gun.
void UIFireButton::Initialize(const Ref<CannonFire>& cannonFire) {
    SetView(false);
    if (!ammoCountElement) return;
    Show(ammoCountElement, !cannonFire->Ammunition().ammoBoxData.IsEndless);
    ammoCountElement->Set(cannonFire);
}

// Has to come after `Initialize`, which would show the count again for a gun whose boxes are not
// endless.
void UIFireButton::InitializeTutorialSettings() { Show(ammoCountElement, false); }

// At progress 0.75 a quarter of the image is still filled. The tick with `secondsLeft` at 0 brings
// back the ready look.
void UIFireButton::CooldownTick(float secondsLeft, float progress) {
    if (cooldownImage) cooldownImage->SetFillAmount(1 - progress);
    if (cooldownText) cooldownText->SetText(Text::Number(secondsLeft, "F1"));
    SetView(secondsLeft > 0);
}

// `cooldownImage` is not switched here: its fill alone hides it, as it reaches 0 when progress
// reaches 1.
void UIFireButton::SetView(bool isReloading) {
    Show(background, !isReloading);
    Show(backgroundCooldown, isReloading);
    Show(cooldownBackground, isReloading);
    Show(cooldownText, isReloading);
    if (iconImage) iconImage->SetColor(Color::White.WithAlpha(isReloading ? ReloadingIconAlpha : 1.0f));
}

}  // namespace GameCore
