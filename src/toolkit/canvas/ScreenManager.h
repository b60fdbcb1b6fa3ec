#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Component.h"

namespace GameCore {

/// Watches the size and the safe area of the screen, and has the UI scaled by height on wide screens and by width on
/// narrow ones.
class ScreenManager : public Engine::Component {
public:
    /// The newest one.
    static Engine::Ref<ScreenManager> Instance();
    /// In screen pixels.
    static Engine::Rect SafeArea();

    static inline Engine::Static<Engine::Event<>> OnScreenSizeUpdate;
    static inline Engine::Static<Engine::Event<Engine::Rect>> OnSafeAreaUpdate;

    /// Raises the events for whatever has changed; every frame does so.
    void Refresh();
    void FitCanvasScaler();

    Engine::Rect LastSafeArea;
    Engine::Vector2 LastScreenSize;  ///< px

protected:
    void OnCreated() override;
    void OnStarted() override { Refresh(); }

private:
    void OnFrame() override { Refresh(); }
    void CheckSafeArea();
    void CheckScreenSize();
};

}  // namespace GameCore
