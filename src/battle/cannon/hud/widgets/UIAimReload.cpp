/*
 * Three reticle widgets show what the gun reports through the static events of `CannonFire`: how
 * far a reload is, how far away the target is, and how wide the shots spread. Each one subscribes
 * when enabled and drops its subscriptions when disabled, so a hidden widget misses events and is
 * not told of them later. Nothing here polls the gun; a widget changes when an event arrives,
 * apart from the reload gauge, which also resets itself on being enabled.
 */
#include "battle/cannon/hud/widgets/UIAimReload.h"

#include <fmt/format.h>
#include <cmath>
#include <limits>

#include "battle/cannon/cameras/CameraController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "screens/widgets/bars/ProgressBars.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

namespace {

// Progress is a float that may end a rounding step short of 1, so an exact comparison could leave
// the gauge reloading for good. Near 1 the tolerance is 1e-6: 0.9999999 counts as one, 0.999 does
// not.
bool IsOne(float value) {
    const float tolerance = std::max(1e-6f * std::max(std::abs(value), 1.0f), 8 * std::numeric_limits<float>::min());
    return std::abs(1 - value) < tolerance;
}

// The tag is not closed, so it has to stand before the text it colours, and nothing in another
// colour can follow it.
std::string ColorTag(Color color) { return "<color=#" + ToHexRgb(color) + ">"; }

}  // namespace

REGISTER_TYPE(UIAimReload, Component);

void UIAimReload::Describe(Fields<UIAimReload>& fields) {
    fields.Add("ready", &UIAimReload::ready)
        .Add("notReady", &UIAimReload::notReady)
        .Add("reloading", &UIAimReload::reloading)
        .Add("reloadingLeft", &UIAimReload::reloadingLeft)
        .Add("reloadingRight", &UIAimReload::reloadingRight)
        .Add("defaultState", &UIAimReload::defaultState)
        .Add("glowingState", &UIAimReload::glowingState)
        .Add("reloadingSwitcher", &UIAimReload::reloadingSwitcher);
}

void UIAimReload::OnEnabled() {
    CannonFire::OnAmmoReloadingTick->Subscribe(this, [this](float, float progress) { SetProgress(progress); });
    // While a whole box is being changed the gauge is held empty, whatever the progress of that
    // change.
    CannonFire::OnAmmoBoxReloadingTick->Subscribe(this, [this](float, float) { SetProgress(0); });
    // The glow stays until the next `SetProgress` that counts as ready, which switches back to
    // `defaultState`.
    CannonFire::OnInstantReload->Subscribe(this, [this] {
        if (reloadingSwitcher) reloadingSwitcher->Switch(glowingState);
    });
    // Starts from the ready look, which also clears a glow left from before. If a reload is under
    // way, its next tick corrects this.
    SetProgress(1);
}

void UIAimReload::OnDisabled() {
    CannonFire::OnAmmoReloadingTick->UnsubscribeAll(this);
    CannonFire::OnAmmoBoxReloadingTick->UnsubscribeAll(this);
    CannonFire::OnInstantReload->UnsubscribeAll(this);
}

// With 0.4, `ready` is hidden, `reloading` and `notReady` are shown, and both side bars are set to
// 0.4. The switcher is left alone until progress reaches one.
void UIAimReload::SetProgress(float progress) {
    reloadProgress = progress;
    const bool isReady = IsOne(progress);
    if (ready) ready->SetActive(isReady);
    if (reloading) reloading->SetActive(!isReady);
    if (notReady) notReady->SetActive(!isReady);
    if (reloadingLeft) reloadingLeft->SetStep(progress);
    if (reloadingRight) reloadingRight->SetStep(progress);
    if (isReady && reloadingSwitcher) reloadingSwitcher->Switch(defaultState);
}

REGISTER_TYPE(UIAimDistance, Component);

void UIAimDistance::Describe(Fields<UIAimDistance>& fields) {
    fields.Add("distanceText", &UIAimDistance::distanceText)
        .Add("optimalRangeColor", &UIAimDistance::optimalRangeColor)
        .Add("outOfRangeColor", &UIAimDistance::outOfRangeColor);
}

void UIAimDistance::OnEnabled() {
    // The tags are built before subscribing because the handler reads them. A colour changed while
    // the widget is enabled shows only after it is enabled again.
    optimalRangeColorString = ColorTag(optimalRangeColor);
    outOfRangeColorString = ColorTag(outOfRangeColor);
    CannonFire::OnDistannceUpdate->Subscribe(this, &UIAimDistance::OnDistanceUpdate);
}

void UIAimDistance::OnDisabled() { CannonFire::OnDistannceUpdate->UnsubscribeAll(this); }

void UIAimDistance::OnDistanceUpdate(float distance, float maxDistance) {
    if (!distanceText) return;
    if (distance <= 0) return distanceText->SetText(optimalRangeColorString + "---m");
    // The unrounded distance is compared, and the limit itself still counts as in range. With a
    // limit of 150, a distance of 150.4 reads "150m" but in the out-of-range colour.
    const std::string& tag = distance <= maxDistance ? optimalRangeColorString : outOfRangeColorString;
    // Padded to three digits: 7.6 gives "008m", while 1234 keeps all four.
    distanceText->SetText(fmt::format("{}{:03}m", tag, static_cast<int>(std::lround(distance))));
}

REGISTER_TYPE(AimAccuracy, Component);

void AimAccuracy::Describe(Fields<AimAccuracy>& fields) { fields.Add("aim", &AimAccuracy::aim); }

void AimAccuracy::OnCreated() {
    // The authored size has to be read here, before the first accuracy event resizes the ring.
    // Read later, it would already contain a spread and the ring would grow with each event.
    if (aim) defaultRadius = RectTransform::Of(aim)->Size();
    if (const auto cameras = Scenes::Find<CameraController>()) mainCamera = cameras->MainCamera();
}

void AimAccuracy::OnEnabled() { CannonFire::OnChangeAccuracy->Subscribe(this, &AimAccuracy::OnChangeAccuracy); }

void AimAccuracy::OnDisabled() { CannonFire::OnChangeAccuracy->UnsubscribeAll(this); }

// Projects two world points, one `maxDistance` straight ahead of the camera and one
// `accuracyRadius` to the right of it, and takes the distance between them on the screen. The
// result therefore follows the camera's zoom as it is at the time of the event.
void AimAccuracy::OnChangeAccuracy(float accuracyRadius, float maxDistance) {
    if (!aim || !mainCamera) return;
    const Ref<Transform> camera = mainCamera->GetTransform();
    const Vector3 center = camera->Position() + camera->Forward() * maxDistance;
    const Vector3 edge = center + camera->Right() * accuracyRadius;
    const float spread = Length(mainCamera->WorldToScreenPoint(edge) - mainCamera->WorldToScreenPoint(center));
    // `spread` is a radius and the size is a full width, hence the doubling. A spread of 40 on an
    // authored 20 by 20 ring gives 100 by 100.
    RectTransform::Of(aim)->SetSize(Vector2(2 * spread) + defaultRadius);
}

}  // namespace GameCore
