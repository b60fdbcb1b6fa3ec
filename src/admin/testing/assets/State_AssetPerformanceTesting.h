#pragma once

#include "engine/scene/Component.h"
#include "toolkit/states/StateMachineRoutine.h"

namespace Velmora::AssetPerformanceTesting {

/// The asset test: loads its scene behind the cover, and goes back to the lobby when asked.
class State_AssetPerformanceTesting : public DunmarTools::SMRoutineState {
public:
    Engine::Routine Enter() override;

    void RequestExit() { _isExitRequested = true; }

private:
    bool _isExitRequested = false;
};

/// The asset-test scene's own controller: its exit button, and what runs when the scene is opened by itself.
class AssetPerformanceTestingController : public Engine::Component {
public:
    static void Describe(Engine::Fields<AssetPerformanceTestingController>& fields);

    /// Back to the lobby. A scene opened by itself has no game to go back to: then the game starts from its first
    /// scene.
    void OnPressed();

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::SceneObject> _autoStart;
};

}  // namespace Velmora::AssetPerformanceTesting
