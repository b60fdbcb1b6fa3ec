/*
 * Expresses the screen's safe area as anchors, on enabling and again whenever `ScreenManager`
 * reports a change; disabling puts the earlier anchors back.
 */
#include "toolkit/canvas/SafeArea.h"

#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "toolkit/canvas/ScreenManager.h"
#include "toolkit/device/AndroidVersion.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr int LastSdkLevelWithBars = 34;

}  // namespace

REGISTER_TYPE(SafeArea, CanvasComponent);
REGISTER_TYPE(SafeAreaCancel, SafeArea);

void SafeArea::OnEnabled() {
    // Calls through this member pointer are virtual, so `SafeAreaCancel` receives them in its own
    // override.
    ScreenManager::OnSafeAreaUpdate->Subscribe(this, &SafeArea::ApplySafeArea);
    // Must be saved before `ApplySafeArea` overwrites them.
    anchorMin = GetRectTransform()->AnchorMin();
    anchorMax = GetRectTransform()->AnchorMax();
    ApplySafeArea(Screen::SafeArea());
}

void SafeArea::OnDisabled() {
    ScreenManager::OnSafeAreaUpdate->Unsubscribe(this, &SafeArea::ApplySafeArea);
    GetRectTransform()->SetAnchors(anchorMin, anchorMax);
}

void SafeArea::ApplySafeArea(Rect safeArea) {
    GetRectTransform()->SetAnchors(safeArea.Min() / Screen::Size(), safeArea.Max() / Screen::Size());
}

void SafeAreaCancel::ApplySafeArea(Rect safeArea) {
    const Ref<AndroidVersion> android = AndroidVersion::Instance();
    if (!android || android->Version() <= LastSdkLevelWithBars) return;
    // The screen's edges in units of the parent, which is the safe area: with a height of 2000 and
    // a safe area from 100 to 1900, the anchors are -100 / 1800 and 1900 / 1800.
    GetRectTransform()->SetAnchors(-safeArea.Min() / safeArea.Size(),
                                   (Screen::Size() - safeArea.Min()) / safeArea.Size());
}

}  // namespace GameCore
