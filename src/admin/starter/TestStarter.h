#pragma once

#include <vector>

#include <optional>

#include "battle/cannon/records/CannonKey.h"
#include "engine/scene/Component.h"
#include "game/campaign/MissionsCollection.h"

namespace GameCore {

class CannonBase;
class Mission;
class MissionCamera;

/// Makes a mission scene playable by itself (`--scene missions/main-01`), for testing: without a game manager it loads
/// the mission's level, the configs and the units' stats, sets up the player's gun with its upgrades and crew, flies
/// the mission's camera and binds the battle's HUD. In the game's own flow it switches itself off, and the mission
/// state does that work.
class TestStarter : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestStarter>& fields);

    /// Gives the mission's units their stats from the tables, with the balance of `key`.
    static void ApplyUnitStatsFromGoogleTable(MissionKey key, const Engine::Ref<Mission>& mission);

    /// The gun it made; none until then.
    const Engine::Ref<CannonBase>& Vuroza() const { return _cannon; }

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Engine::Routine Start();
    Engine::Routine LoadLevel();
    Engine::Routine SetupCannon();
    Engine::Routine FlyMissionCamera();
    void ShowHUD();

    bool DontUseCannon = false;  ///< the mission runs without a gun, camera flight or HUD
    CannonType cannonType = CannonType::Artillery;
    int cannonID = 1;
    std::vector<Engine::Ref<Engine::SceneObject>> _enableWhenLoaded;  ///< held inactive until the configs are loaded
    int _targetFrameRate = 90;
    /// The mission whose balance the units' stats follow; by default the catalogue's entry for this scene.
    std::optional<MissionKey> _balanceFromMission;
    Engine::Ref<Mission> _mission;                           ///< the scene's own when unset
    Engine::Ref<Engine::Transform> _overrideCannonPosition;  ///< when the mission has no cannon point
    Engine::Ref<MissionCamera> _overrideMissionCamera;       ///< when the mission object has none
    Engine::Ref<CannonBase> _cannon;
    std::optional<MissionCollectionData> _entry;  ///< the catalogue's entry for the scene, if it has one
};

/// Holds objects inactive until the config registry has loaded.
class TestStarterWaitAssets : public Engine::Component {
public:
    static void Describe(Engine::Fields<TestStarterWaitAssets>& fields);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    Engine::Routine WaitForConfigs();

    std::vector<Engine::Ref<Engine::SceneObject>> _enableWhenLoaded;
};

}  // namespace GameCore
