/*
 * Counts frames and sums their unscaled time, and once the sum passes the refresh interval turns
 * both into an average rate for the labels.
 */
#include "admin/testing/profiler/FPS.h"

#include <cmath>

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Time.h"

using namespace Engine;

namespace GameCore::UI {

REGISTER_TYPE(FPS, UIElement);

void FPS::Describe(Fields<FPS>& fields) {
    fields.Add("fpsText", &FPS::fpsText)
        .Add("fpsMinText", &FPS::fpsMinText)
        .Add("fpsMaxText", &FPS::fpsMaxText)
        .Add("updateRate", &FPS::updateRate);
}

void FPS::OnStarted() {
    SetSortingOrder(10000);
    ApplySorting();
    Reset();
}

void FPS::OnFocusChanged(bool focused) {
    if (focused) Reset();
}

void FPS::Reset() {
    dt = 0.0f;
    fps = 0.0f;
    _timer.Run();
}

void FPS::OnFrame() {
    frameCount++;
    dt += Time::UnscaledDelta();
    // At the default updateRate of 2 the interval is 0.5 s.
    const float interval = 1.0f / updateRate;
    if (dt <= interval) return;
    fps = static_cast<float>(frameCount) / dt;
    frameCount = 0;
    dt -= interval;
    UpdateTexts();
}

void FPS::UpdateTexts() {
    // Rates are rounded up, so 59.2 reads 60.
    if (fpsText) fpsText->SetText(fmt::format("fps: {0}", static_cast<int>(std::ceil(fps))));
    // minFps starts at the largest float, so the first rate after the timer completes becomes the
    // first minimum. Without a label the minimum is not tracked either.
    if (_timer.IsComplete() && fpsMinText && fps < minFps) {
        minFps = fps;
        fpsMinText->SetText(fmt::format("min:{0}", static_cast<int>(std::ceil(minFps))));
    }
    if (fpsMaxText && fps > maxFps) {
        maxFps = fps;
        fpsMaxText->SetText(fmt::format("max:{0}", static_cast<int>(std::ceil(maxFps))));
    }
}

}  // namespace GameCore::UI
