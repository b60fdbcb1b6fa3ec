#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class CameraBrain;
class VirtualCamera;
}  // namespace Engine

namespace GameCore {

/// Keeps the virtual cameras moving while the game's time stands still.
class CameraRigManualUpdate : public Engine::Component {
public:
    bool IsUpdateManual() const { return _isUpdateManual; }
    void SetIsUpdateManual(bool isManual);

protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override { SetIsUpdateManual(false); }

private:
    Engine::Ref<Engine::CameraBrain> _brain;
    bool _isUpdateManual = false;
};

/// The view behind a mission's briefing.
class IntroCamera : public Engine::Component {
public:
    static void Describe(Engine::Fields<IntroCamera>& fields);

    void Activate() { SetShown(true); }
    void Deactivate() { SetShown(false); }

private:
    void SetShown(bool isShown);

    Engine::Ref<Engine::VirtualCamera> vcam;
    Engine::Ref<CameraRigManualUpdate> manualUpdate;
};

}  // namespace GameCore
