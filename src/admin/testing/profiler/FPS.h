#pragma once

#include <limits>

#include "toolkit/timers/Timer.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Label;
}

namespace GameCore::UI {

/// The frame rate now, and the lowest and highest seen, over the whole screen; refreshed twice a second. The lowest
/// waits 15 s after the start and after the application regains focus, so that loading does not count.
class FPS : public UIElement {
public:
    static void Describe(Engine::Fields<FPS>& fields);

protected:
    void OnStarted() override;
    void OnFocusChanged(bool focused) override;

private:
    void OnFrame() override;
    void Reset();
    void UpdateTexts();

    Engine::Ref<Engine::Label> fpsText;
    Engine::Ref<Engine::Label> fpsMinText;
    Engine::Ref<Engine::Label> fpsMaxText;

    float minFps = std::numeric_limits<float>::max();
    float maxFps = std::numeric_limits<float>::lowest();
    int frameCount = 0;
    float dt = 0.0f;  ///< s
    float fps = 0.0f;
    float updateRate = 2.0f;  ///< refreshes a second
    Timer _timer{15.0f, true};
};

}  // namespace GameCore::UI
