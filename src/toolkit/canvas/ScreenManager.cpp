/*
 * Compares the screen's safe area and size with the remembered values every frame and raises an
 * event for each that differs. A new size also refits the canvas scaler, before its event goes
 * out.
 */
#include "toolkit/canvas/ScreenManager.h"

#include "engine/canvas/Canvas.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/scene/Scenes.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float WidestMatchedByWidth = 1.7f;  ///< width to height

Static<Ref<ScreenManager>> newest;

}  // namespace

REGISTER_TYPE(ScreenManager, Component);

Ref<ScreenManager> ScreenManager::Instance() { return *newest; }

Rect ScreenManager::SafeArea() { return Screen::SafeArea(); }

void ScreenManager::Refresh() {
    CheckSafeArea();
    CheckScreenSize();
}

void ScreenManager::FitCanvasScaler() {
    const Ref<CanvasScaler> own = Get<CanvasScaler>();
    const Ref<CanvasScaler> scaler = own ? own : Scenes::Find<CanvasScaler>();
    if (scaler) {
        // 16:9 is about 1.78 and gets 1, matching the height; 4:3 is about 1.33 and gets 0,
        // matching the width.
        scaler->SetMatchWidthOrHeight(Screen::Size().x / Screen::Size().y <= WidestMatchedByWidth ? 0.0f : 1.0f);
    }
}

void ScreenManager::OnCreated() { *newest = this; }

void ScreenManager::CheckSafeArea() {
    // The new value is stored before the event goes out, so handlers see it in `LastSafeArea` and
    // the next frame does not raise it again.
    if (std::exchange(LastSafeArea, SafeArea()) != SafeArea()) OnSafeAreaUpdate->Raise(LastSafeArea);
}

void ScreenManager::CheckScreenSize() {
    if (std::exchange(LastScreenSize, Screen::Size()) == Screen::Size()) return;
    FitCanvasScaler();
    OnScreenSizeUpdate->Raise();
}

}  // namespace GameCore
