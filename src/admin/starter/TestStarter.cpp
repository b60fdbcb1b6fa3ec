/*
 * Stands in for the game's own start-up when a mission scene is run alone. Creation puts the
 * mission, the listed objects and the intro camera to sleep and looks up the scene's catalogue
 * entry. One routine then runs the stages in a fixed order: level scene, configs, pools, waking
 * the mission with its units' stats, gun, camera flight, HUD. The stages pass their results on
 * through the component's fields, so the HUD stage relies on the gun stage having filled in the
 * gun. A second, independent component only waits for the configs and then wakes its own list of
 * objects.
 */
#include "admin/starter/TestStarter.h"

#include "battle/cannon/abilities/SpecialAbilityController.h"
#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/cameras/CutsceneMessage.h"
#include "battle/cannon/cameras/IntroCamera.h"
#include "battle/cannon/cameras/MissionCamera.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFactory.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "engine/Application.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionsCollection.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/UnitConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/Mission.h"
#include "missions/MissionUI.h"
#include "missions/steps/StepByStepMissionSettings.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {
namespace {

/// The catalogue's entry whose mission scene this is, campaign missions first and then the test missions; none when
/// the scene is in no entry.
std::optional<MissionCollectionData> CatalogueEntry(const std::string& missionScene) {
    // The first match wins, so a scene listed both in a campaign and among the test missions gets
    // the campaign's key.
    const auto& catalogue = *MissionsCollection::Get();
    for (const CampaignCollectionData& campaign : catalogue.Campaigns()) {
        for (const MissionModeCollectionData& mode : campaign.missions) {
            // Taken by value, so the key written below goes into the returned copy and the shared
            // catalogue stays as it was.
            for (MissionCollectionData mission : mode.missionsCollection) {
                if (mission.MissionSceneName() != missionScene) continue;
                // The key is put together from all three levels of the loops: the campaign's ID,
                // the mode's mission mode and the mission's own ID.
                mission.MissionKey = {campaign.campaignID, mode.missionMode, mission.MissionID()};
                return mission;
            }
        }
    }
    for (const MissionTestData& test : catalogue.TestMissions()) {
        if (test.MissionSceneName() != missionScene) continue;
        MissionCollectionData mission = test;
        // A test mission carries a ready key of its own, so nothing has to be put together from
        // the loops here.
        mission.MissionKey = test.TestMissionKey;
        return mission;
    }
    return std::nullopt;
}

// Empty references in the list are passed over.
void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool active) {
    for (const Ref<SceneObject>& object : objects) {
        if (object) object->SetActive(active);
    }
}

}  // namespace

REGISTER_TYPE(TestStarter, Component);
REGISTER_TYPE(TestStarterWaitAssets, Component);

void TestStarter::Describe(Fields<TestStarter>& fields) {
    fields.Add("DontUseCannon", &TestStarter::DontUseCannon)
        .Add("cannonType", &TestStarter::cannonType)
        .Add("cannonID", &TestStarter::cannonID)
        .Add("enableWhenLoaded", &TestStarter::_enableWhenLoaded)
        .Add("targetFrameRate", &TestStarter::_targetFrameRate)
        .Add("balanceFromMission", &TestStarter::_balanceFromMission)
        .Add("mission", &TestStarter::_mission)
        .Add("overrideCannonPosition", &TestStarter::_overrideCannonPosition)
        .Add("overrideMissionCamera", &TestStarter::_overrideMissionCamera);
}

void TestStarter::OnCreated() {
    // A game manager means the game's own flow is running. Returning before anything below leaves
    // the frame rate, the mission and the listed objects as that flow has them.
    if (GameManager::Instance()) {
        GetObject()->SetActive(false);
        return;
    }
    Application::Current().targetFrameRate = _targetFrameRate;
    // The search has to include inactive objects, as the scene may be saved with its mission
    // switched off.
    if (!_mission) _mission = Scenes::Find<Mission>(Inactive::Include);
    // The mission sleeps until Start() has the level and the configs ready and wakes it again.
    if (_mission) _mission->GetObject()->SetActive(false);
    SetAllActive(_enableWhenLoaded, false);
    if (const auto intro = Scenes::Find<IntroCamera>(Inactive::Include)) intro->Deactivate();
    // Looked up before LoadLevel() brings in a second scene, while the active scene is still the
    // mission's own.
    _entry = CatalogueEntry(Scenes::Active()->Name());
}

void TestStarter::OnStarted() { StartRoutine(Start()); }

Routine TestStarter::Start() {
    co_await LoadLevel();
    co_await ConfigsProvider::Instance()->Init();
    Effects::FillPool();
    PhysicsBullet::FillBulletPools();
    BallisticBullet::FillBulletPools();

    // Woken only after the configs and the pools, so nothing in the list runs its first frames
    // without them.
    SetAllActive(_enableWhenLoaded, true);
    if (_mission) {
        _mission->GetObject()->SetActive(true);
        // An explicit balance wins, then the key of the catalogue's entry; a scene with neither
        // gets a default key.
        const MissionKey balance = _balanceFromMission.value_or(_entry ? _entry->MissionKey : MissionKey());
        // There is no wait between waking the mission and this call, so the stats arrive in the
        // same step.
        ApplyUnitStatsFromGoogleTable(balance, _mission);
    }
    if (DontUseCannon) co_return;

    co_await SetupCannon();
    co_await FlyMissionCamera();
    while (!_cannon) co_await NextFrame;
    ShowHUD();
}

Routine TestStarter::LoadLevel() {
    // The mission scene holds only what the mission adds; the ground, the scenery and the camera are its level's.
    if (!_entry) co_return;
    // Additive loading keeps the mission scene, and with it this component and its running
    // routine, in place beside the level.
    const auto load = Scenes::Load(_entry->SceneName(), LoadMode::Additive);
    while (!load->IsDone()) co_await NextFrame;
}

void TestStarter::ApplyUnitStatsFromGoogleTable(MissionKey key, const Ref<Mission>& mission) {
    // These two modes take their balance from the current campaign's main mission instead of from
    // their own key. The key is a by-value parameter, so the caller's copy does not change.
    if (key.missionMode == MissionMode::Hot_Spot || key.missionMode == MissionMode::Daily)
        key = CampaignManager::CurrentCampaignMainMissionKey();
    const auto* recommendation = GradeRecommendationConfig::Instance()->GetData(CannonType::Artillery, key);
    mission->SetUnitsDataCollection(UnitsConfig::Instance()->GetUnitsData(recommendation));
}

Routine TestStarter::SetupCannon() {
    // The mission's cannon point comes first; the override is used only when there is no mission
    // or it has no point.
    const Ref<Transform> point = _mission && _mission->cannonPoint ? _mission->cannonPoint : _overrideCannonPosition;
    if (!point) co_return;
    // The upgrades are the player's actual ones for this type and ID, so the gun's strength here
    // depends on the profile in use.
    const UpgradesLevels upgrades = UpgradeHelper::GetActualPlayerUpgrades(cannonType, cannonID);
    const CrewAbilityValues crew = CrewHelper::GetCurrentCrewAbilitiesValues();
    _cannon =
        co_await Factory::CreateCannon(cannonType, cannonID, upgrades, crew, point->Position(), point->Rotation());
    // The gun is created at the point's position and rotation and then becomes its child, tying it
    // to the point.
    _cannon->GetTransform()->SetParent(point);
    // Other kinds of gun give an empty reference here and are not handed the player's unit.
    if (const auto controller = _cannon.As<CannonController>(); controller && _mission) {
        if (const auto player = _mission->TryGetPlayer()) controller->SetPlayerUnit(player);
    }
    // As the game's own mission does: the steps' flights stay off until their step comes, and each step moves this
    // gun to its position.
    if (_mission) {
        if (const auto steps = _mission->Get<StepByStepMissionSettings>()) steps->Initialize(_cannon);
    }
}

Routine TestStarter::FlyMissionCamera() {
    const Ref<MissionCamera> flight =
        _mission && _mission->Get<MissionCamera>() ? _mission->Get<MissionCamera>() : _overrideMissionCamera;
    if (!flight) co_return;
    flight->StartProcess(nullptr);
    // Lets the frame that started the flight pass, so a Space press in that same frame does not
    // end it at once.
    co_await NextFrame;
    while (flight->IsShowing() && !Input::WasPressed(Key::Space)) co_await NextFrame;
    // Still showing at this point means Space ended the wait. A flight that ran to its end is not
    // stopped a second time.
    if (flight->IsShowing()) flight->StopProcess(false);
}

void TestStarter::ShowHUD() {
    const auto layer = UIManager::MainLayer();
    const auto controller = _cannon.As<CannonController>();
    CannonAim::SetFor(controller)->GetObject()->SetActive(false);
    // The parts are gathered into one state first and given to the layer in a single call below.
    // The gun's and the mission's parts are added only if they exist.
    UIStatePtr state = UIStateCollection::BattleStateBase();
    if (controller) state->AddState(UIStateCollection::UICannon(controller, MissionMode::Main, false), true);
    state->AddState(UIState::Of({UIKey<UIPlayerDamaged>()}));
    if (_mission) {
        if (const auto missionUI = _mission->Get<MissionUI>()) state->AddState(missionUI->GetState(), true);
    }
    // Leaving the battle starts the scene again.
    layer->GetElement<UICannonMenu>()->Set(nullptr, std::nullopt, true, nullptr,
                                           [] { Scenes::Load(Scenes::Active()->Name()); });
    // The steps after this one need the state in place: the special abilities take their widgets
    // from the layer's cannon element.
    layer->SetState(state);
    if (_mission) {
        if (const auto cutscene = _mission->Get<CutsceneMessage>()) cutscene->ShowMessage();
    }
    if (const auto abilities = Scenes::Find<SpecialAbilityController>(Inactive::Include); abilities && controller)
        abilities->Init(layer->GetElement<UICannon>()->GetUISpecialAbilities());
}

void TestStarterWaitAssets::Describe(Fields<TestStarterWaitAssets>& fields) {
    fields.Add("enableWhenLoaded", &TestStarterWaitAssets::_enableWhenLoaded);
}

void TestStarterWaitAssets::OnCreated() { SetAllActive(_enableWhenLoaded, false); }

void TestStarterWaitAssets::OnStarted() { StartRoutine(WaitForConfigs()); }

// Polls once a frame and does not start the loading itself, so something else has to create and
// load the provider. Its existence is tested first because it may not have been made yet when this
// scene starts.
Routine TestStarterWaitAssets::WaitForConfigs() {
    while (!ConfigsProvider::Instance() || !ConfigsProvider::Instance()->IsLoaded()) co_await NextFrame;
    SetAllActive(_enableWhenLoaded, true);
}

}  // namespace GameCore
