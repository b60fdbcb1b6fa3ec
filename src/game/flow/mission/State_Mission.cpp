/*
 * Runs one battle from loading into play. Enter subscribes to unit and mission events, loads the
 * level scene and then the mission scene behind the cover, sets the unit stats and the gun, reads
 * later screens' templates, and then takes the battle's cost. Except in the first mission an intro
 * follows; InGameRoutine then puts up the HUD and goes through unit cards and tutorials. The order
 * is binding: later steps use _mission, found in the loaded scenes, and cannon, made by
 * SetupCannon. Intro, cards and tutorials hold the battle through the time scale and set it back
 * to 1.
 */
#include "game/flow/mission/State_Mission.h"

#include <algorithm>
#include <cmath>

#include "admin/settings/AdminSettingsPrefsSaving.h"
#include "battle/cannon/abilities/SpecialAbilityController.h"
#include "battle/cannon/abilities/UISpecialAbilities.h"
#include "battle/cannon/bullets/PhysicsBullet.h"
#include "battle/cannon/cameras/CannonKillCamera.h"
#include "battle/cannon/cameras/CutsceneMessage.h"
#include "battle/cannon/cameras/IntroCamera.h"
#include "battle/cannon/cameras/MissionCamera.h"
#include "battle/cannon/effects/Effects.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFactory.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/hud/airstrike/UIAirStrikeTutorial.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/cannon/hud/widgets/CannonAim.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "battle/units/parts/UnitKinds.h"
#include "engine/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/LoadingStep.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/passes/WorldPainter.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/ProgressionController.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/UnitConfigs.h"
#include "game/economy/RewardManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewHelper.h"
#include "meta/daily/DailyManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/Mission.h"
#include "missions/MissionOverrideAudio.h"
#include "missions/MissionUI.h"
#include "missions/conditions/IsAmmoEmpty.h"
#include "missions/steps/StepByStepMissionSettings.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "missions/tutorial/InfoTutorial.h"
#include "missions/tutorial/Tutorial.h"
#include "missions/tutorial/UIFocusFader.h"
#include "missions/tutorial/UISlideIterator.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/mission/UIMissionIntro.h"
#include "screens/mission/UIMissionResult.h"
#include "screens/mission/UIUnitPresentation.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "screens/widgets/covers/UICover.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/audio/AudioManager.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UIElementsProvider.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;
using MetricService::FirebaseController;

namespace {

constexpr float BattleMusicFade = 4;    ///< s
constexpr float IntroFreezeDelay = 1;   ///< real s from the intro's opening to the frozen battle
constexpr float IntroCameraRise = 2;    ///< m above the gun
constexpr float IntroCameraPitch = 12;  ///< degrees down
constexpr std::string_view IntroCameraTemplate = "Intro/IntroCamera";
const std::string UnitPresentationKey = "UnitPresentation ";
const std::string IntroSlides = "IntroTutorial";
const std::string AirStrikeWindow = "AirStrikeTutorial";

// Unscaled, so a measured duration does not depend on the time scale, which the windows here set
// to 0. Fractions are cut off: 12.9 becomes 12.
int WholeSeconds() { return static_cast<int>(Time::UnscaledNow()); }

// Returns a reference into the catalogue, or throws with the key in the message, so the
// constructor that takes a key cannot go on without an entry.
const MissionCollectionData& CatalogueEntry(const MissionKey& key) {
    const MissionCollectionData* entry = MissionsCollection::Get()->GetMission(key);
    if (!entry) throw std::invalid_argument(fmt::format("The catalogue has no mission {}", key.ToString()));
    return *entry;
}

void ShowMessageLine(bool show) {
    // Without a message element there is nothing to switch, and the call does nothing.
    if (const auto message = UIManager::MainLayer()->GetElement<UISingleMessage>())
        message->GetObject()->SetActive(show);
}

/// Holds the battle still under a tutorial window, once the overview flight is over; the pause button stays hidden
/// until the window gives it back.
Routine FreezeForTutorial(Ref<MissionCamera> missionCamera) {
    constexpr float WindowDelay = 0.5f;  ///< real s of the frozen battle before the window

    UIManager::MainLayer()->GetElement<UICannonMenu>()->ShowButtons(false);
    if (missionCamera) co_await While([missionCamera] { return missionCamera->IsShowing(); });
    // Stopped after the flight, not before it. The wait that follows is in real seconds, because
    // scaled time stands still from here on.
    Time::SetScale(0);
    co_await RealSeconds(WindowDelay);
    ShowMessageLine(false);
}

}  // namespace

State_Mission::State_Mission(MissionCollectionData entry, bool enableCampaignProgress, bool isRestart)
    : _enableCampaignProgress(enableCampaignProgress), _isRestart(isRestart), _missionCollectionData(std::move(entry)) {
    // Taken from the member, since the parameter has been moved from by now.
    const GameCore::MissionKey& key = _missionCollectionData.MissionKey;
    missionData = MissionsConfig::Instance()->GetData(key);
    // The level as it is when the battle is created. GetLevel asks the campaign anew, so the two
    // can differ once progress is made.
    currentMissionLevel = CampaignManager::GetMissionLevel(key.campaign, key.missionMode);
}

State_Mission::State_Mission(const GameCore::MissionKey& key, bool enableCampaignProgress, bool isRestart)
    : State_Mission(CatalogueEntry(key), enableCampaignProgress, isRestart) {}

int State_Mission::GetLevel() const {
    return CampaignManager::GetMissionLevel(MissionKey().campaign, MissionKey().missionMode);
}

// A weak pointer to this state while it is the game's current one, and an empty one otherwise.
// Callbacks handed to the UI and the camera hold it and lock it when they run, so they neither
// keep a finished battle alive nor touch a destroyed one.
std::weak_ptr<State_Mission> State_Mission::Self() const {
    const auto current = GameManager::CurrentState<State_Mission>();
    return current.get() == this ? current : nullptr;
}

bool State_Mission::IsFirstMission() const { return MissionKey() == GameCore::MissionKey(1, MissionMode::Main, 1); }

// A main mission played after its campaign is complete counts as extra and reports the campaign's
// total: with 20 levels the answer is {true, 20}. Any other mission reports {false,
// currentMissionLevel}.
ExtraMission State_Mission::GetExtraMission() const {
    const GameCore::MissionKey& key = MissionKey();
    if (key.missionMode == MissionMode::Main && CampaignManager::IsComplete(key.campaign, MissionMode::Main)) {
        return {true, CampaignManager::GetTotalLevelCount(key.campaign, MissionMode::Main)};
    }
    return {false, currentMissionLevel};
}

// Collects the upgrades of the player's current artillery gun as if each part were levelDelta
// levels away from its saved level; 0 gives the saved levels, within the limits set below.
UpgradeDataList State_Mission::GetUpgradesSelectedCannon(int levelDelta, bool aggregate) {
    const int id = Player::Instance()->GetCurrentCannonID(CannonType::Artillery);
    return UpgradeHelper::GetAllCannonUpgrades(
        CannonType::Artillery, id,
        [id, levelDelta](UpgradeType part) {
            const int saved = Player::Instance()->GetUpgradeLevel(CannonType::Artillery, id, part);
            const int maximum = UpgradeHelper::MaxUpgradeLevel(CannonType::Artillery, id, part);
            // With a maximum of 5, saved 3 and delta -1 give 2, while saved 5 and delta 1 stay at
            // 5. The inner max keeps the upper bound at 1 or more, because std::clamp is undefined
            // when its bounds are reversed.
            return std::clamp(saved + levelDelta, 1, std::max(1, maximum));
        },
        aggregate);
}

Routine State_Mission::Enter() {
    const GameCore::MissionKey key = MissionKey();
    FirebaseController::Log(fmt::format("Entering State_Mission for mission {0}, isRestart == {1}", key.ToString(),
                                        _isRestart ? "True" : "False"));
    // Subscribed before the scenes load, so that units enabled during the load already reach
    // InitUnit.
    BaseUnit::OnUnitDied->Subscribe(this, &State_Mission::Unit_OnUnitDied);
    Unit::OnUnitEnabled->Subscribe(this, &State_Mission::InitUnit);
    Mission::OnMissionComplete->Subscribe(this, &State_Mission::OnMissionComplete_Handler);
    Mission::OnMissionFailed->Subscribe(this, &State_Mission::OnMissionFailed_Handler);
    if (const auto delivery = DeliveryManager::Instance()) delivery->SetActive(false);

    ProgressionController::Instance()->CheckForOutdatedCampaign(key);
    _startTime = WholeSeconds();
    GameMetrics::SendLoadingScreenEvent(key, GetLevel(), "pre_loading_started");
    GameMetricsTutorial::SendLoadMissionEvent(key);

    // The battle was asked for while energy was unlimited or not: unlimited time that ends while the scenes load,
    // before the battle pays, takes nothing from the energy the player has.
    const bool energyUnlimited = Player::Resources().Get(ResourceType::EnergyCurrency).IsUnlimited();
    const Ref<UICoverMain> cover = GameManager::Instance()->ShowLoadingCover();
    cover->InitializeDefaultAnimation();
    // The old screen stays in place until the cover's opening animation has ended, and is cleared
    // behind it.
    co_await While([cover] { return cover->IsPlaying(); });
    // What the last screen left, a result for one, goes with the scene it was shown over.
    UIManager::MainLayer()->Clean();

    // Each scene fills half of the bar: at 0.4 of its own load the level scene shows 0.2, and the
    // mission scene 0.7.
    co_await LoadLevelScene([cover](float p) { cover->SetProgress(0.5f * p); });
    co_await LoadMissionScene([cover](float p) { cover->SetProgress(0.5f + 0.5f * p); });

    // Inactive objects are searched too, so the mission is found even if its object is switched
    // off in the scene.
    _mission = Scenes::Find<GameCore::Mission>(Inactive::Include);
    if (!_mission) throw std::logic_error("Failed to get Mission component from loaded mission asset");
    ApplyUnitStatsFromGoogleTable();
    // The configured ammunition replaces the number in the scene. A mission without this lose
    // condition, or without a config entry, keeps what it has.
    if (const auto ammo = _mission->FindLoseCondition<IsAmmoEmpty>(); ammo && missionData) {
        ammo->ammoCount = missionData->AmmoCount;
    }
    // Needs _mission for the gun's place, and must come before BattleHUD below, which binds the
    // HUD to the gun.
    co_await SetupCannon();

    if (const auto saver = Scenes::Find<Template::AdminSettings::AdminSettingsPrefsSaving>()) saver->LoadFromPrefs();
    // A tutorial's beam lights its unit with a lamp, which the batches around it are drawn with. Once the world
    // behind the loading screen is drawn whole, it is shown for one drawing of the world, unseen, in the frame under
    // way, and put away again: the renderer makes what the frame that first shows the beam draws with, nothing of the
    // game steps for it, and the screen stands still while it does.
    const auto tutorials = Scenes::FindAll<TutorialProducer>(Inactive::Include);
    co_await cover->HoldWhileWorldUndrawn([tutorials] {
        bool beamsShown = false;
        // The call stands to the left of the ||, so every tutorial shows its beams; the other way
        // round, the first one with a beam would keep the rest from being asked.
        for (const auto& tutorial : tutorials) beamsShown = (tutorial && tutorial->ShowBeamsAhead()) || beamsShown;
        if (beamsShown) DrawHiddenWorldNow();
        for (const auto& tutorial : tutorials) {
            if (tutorial) tutorial->PutAwayShownAhead();
        }
        return beamsShown;
    });
    // The intro's camera is made from its template once the battle is paid for: read here, a damaged one ends the load
    // before then. A mistake in it is logged, as one met in the intro is.
    if (!IsFirstMission() && !Scenes::Find<IntroCamera>(Inactive::Include)) {
        const PlayWithinLoadingStep play;
        Resources::Load<IntroCamera>(IntroCameraTemplate);
    }
    // The battle's screens are made once it is paid for, each the first time that it shows, and so are the intro's,
    // the units' cards and the result's: their templates, and what those name (the damage numbers, the result's
    // rows), are read here, so that a damaged one ends the load before then.
    const UIStatePtr battle = BattleHUD(UIStateCollection::BattleStateBase(), _isRestart);
    battle->AddState(UIState::Of({UIKey<UIPlayerDamaged>(), UIKey<UIUnitPresentation>(), UIKey<UIMissionResult>()}));
    if (!IsFirstMission()) battle->AddState(UIState::Of({UIKey<UIMissionIntro>()}));
    battle->AddState(UIStateCollection::MissionReasonDefeat());
    battle->AddState(UIStateCollection::MissionReasonDefeatWithRestart());
    // This state serves as a list of what to read and is not put on a layer; InGameRoutine builds
    // the one that the player sees.
    UIElementsSimpleProvider::ReadAhead(*battle);
    // Paid once the battle is loaded whole, its gun too: a damaged file or a mistake in content met while it loads
    // ends the game, and the player would lose the energy for a battle that never began.
    if (missionData && !Application::Current().IsEnding()) {
        ResourcePack cost = missionData->CostData.GetResourcePack();
        // Only the energy part of the cost is dropped; whatever else the mission costs is still
        // taken.
        if (energyUnlimited) cost.Set(Resource(ResourceType::EnergyCurrency, 0));
        Player::Resources().Subtract(cost);
    }
    cover->SetProgress(1);
    UpdateBattleMusic();
    cover->Hide();

    // The whole wait since _startTime, with the cover's animation, both scenes and the reading
    // ahead.
    GameMetrics::SendLoadingScreenEvent(key, GetLevel(), "pre_loading_completed", WholeSeconds() - _startTime);
    // A restart leaves the stored progress alone, so replaying the daily mission does not move the
    // previous mark.
    if (key.missionMode == MissionMode::Daily && !_isRestart) {
        if (const auto daily = DailyManager::Instance()) daily->SetTodayProgressAsPrevious();
    }
    if (!IsFirstMission()) {
        // The intro is shown over the battle that is paid for: a mistake in content met there is logged and the battle
        // goes on, as in play.
        const PlayWithinLoadingStep play;
        // Waits until the intro is closed, so the start of the battle is reported after it.
        co_await ShowMissionIntro();
    }

    const ExtraMission extra = GetExtraMission();
    GameMetrics::SendLevelStartBattle(key, extra.MissionLevel, extra.Extra);
    const std::string started = fmt::format("Starting battle (mission {0}). Total loading time: {1}.", key.ToString(),
                                            WholeSeconds() - _startTime);
    Log::Info("{}", started);
    FirebaseController::Log(started);
    // A mission decided while its intro was open has its result on screen already.
    if (!_hasFinishedMission) StartCoroutine(InGameRoutine());
}

Routine State_Mission::LoadLevelScene(std::function<void(float)> progress) {
    const GameCore::MissionKey key = MissionKey();
    const std::string& scene = _missionCollectionData.SceneName();
    co_await SceneManager::Instance()->LoadSceneAsync(scene, progress);
    Log::Info("Scene {0} loaded for mission {1}", scene, key.ToString());
    FirebaseController::Log(
        fmt::format("Scene loaded for mission {0}. Loading time: {1}", key.ToString(), WholeSeconds() - _startTime));
    // Comes before the pools are filled and before Enter takes unit stats from the configs.
    co_await ConfigsProvider::Instance()->Init();
    Effects::FillPool();
    PhysicsBullet::FillBulletPools();
}

Routine State_Mission::LoadMissionScene(std::function<void(float)> progress) {
    // Additive, because the level scene loaded just before has to stay under the mission.
    const auto load = Scenes::Load(_missionCollectionData.MissionSceneName(), LoadMode::Additive);
    while (!load->IsDone()) {
        // An empty function is allowed and means that nobody follows the progress.
        if (progress) progress(load->Progress());
        co_await NextFrame;
    }
    FirebaseController::Log(fmt::format("Loaded mission {0}", MissionKey().ToString()));
}

// Chooses which table row the units' strength comes from. In Hot_Spot it follows the saved
// upgrades of the player's gun. Otherwise a mission key picks the recommended grade: the mission's
// own key, or the campaign's current main mission for a daily battle or one without campaign
// progress. A replayed main mission 3 without progress thus gets the units of the main mission the
// player has reached.
void State_Mission::ApplyUnitStatsFromGoogleTable() const {
    const GameCore::MissionKey& key = MissionKey();
    const auto& units = *UnitsConfig::Instance();
    if (key.missionMode == MissionMode::Hot_Spot) {
        _mission->SetUnitsDataCollection(
            units.GetUnitsData(UpgradeHelper::AggregateUpgradesParameters(GetUpgradesSelectedCannon(0, true))));
        return;
    }
    GameCore::MissionKey statsKey = key;
    if (key.missionMode == MissionMode::Daily || !_enableCampaignProgress) {
        statsKey = CampaignManager::CurrentCampaignMainMissionKey();
    }
    const auto* recommendation = GradeRecommendationConfig::Instance()->GetData(CannonType::Artillery, statsKey);
    _mission->SetUnitsDataCollection(units.GetUnitsData(recommendation));
}

Routine State_Mission::SetupCannon() {
    constexpr int PracticeGunId = 11;

    const CannonType type = _missionCollectionData.GetCannonType();
    int id = Player::Instance()->GetCurrentCannonID(type);
    // Recorded before the daily mission swaps the gun, so _cannonKey keeps naming the player's own
    // gun even when another one is fired.
    _cannonKey = {type, id};
    UpgradesLevels upgrades = UpgradeHelper::GetActualPlayerUpgrades(type, id);
    CrewAbilityValues crew = CrewHelper::GetCurrentCrewAbilitiesValues();
    // The daily battle gives everyone the same gun, without the player's upgrades or crew
    // abilities.
    if (MissionKey().missionMode == MissionMode::Daily) {
        id = PracticeGunId;
        upgrades = {};
        crew = {};
    }

    const Ref<Transform> point = _mission->cannonPoint;
    cannon = co_await Factory::CreateCannon(type, id, upgrades, crew, point->Position(), point->Rotation());

    const auto controller = cannon.As<CannonController>();
    // Both are needed: a mission may have no player unit, and the gun may be of another kind than
    // CannonController.
    if (const auto player = _mission->TryGetPlayer(); player && controller) controller->SetPlayerUnit(player);
    // A look of (0, 0) counts as not set, and the gun then keeps the rotation of its point.
    if (_mission->defaultCannonLook != Vector2(0, 0))
        cannon->RotationBehaviour()->RotateTo(_mission->defaultCannonLook, true);
    // Steps are optional, and they can be initialized only now that the gun exists.
    if (const auto steps = _mission->Get<StepByStepMissionSettings>()) steps->Initialize(cannon);
    if (IsFirstMission()) {
        if (const auto killCamera = cannon->GetInChildren<CannonKillCamera>(Inactive::Include)) {
            killCamera->SetAutoShowKillCams(false);
        }
    }
}

void State_Mission::UpdateBattleMusic() const {
    AudioManager& audio = *AudioManager::Instance();
    // Undoes the 0 that the result screen's header setup leaves on the scene's sounds.
    audio.SceneSFX().SetVolumeOverrideMultiplier(1);
    const auto overrideAudio = _mission->Get<MissionOverrideAudio>();
    // The mission's own music goes before the common battle track; with neither, whatever is
    // playing goes on.
    const AudioData* music =
        overrideAudio && overrideAudio->HasOverrideMusic() ? &overrideAudio->OverrideMusic() : audio.GetMusic("Battle");
    if (!music) return;
    const auto& source = audio.ActiveSource();
    // On a cold start the wanted clip may be playing already; it is left to run on instead of
    // being faded in from the beginning.
    if (CampaignManager::IsColdStart() && source && source->IsPlaying() && source->Clip() == music->clip) return;
    audio.PlayMusicWithFade(*music, BattleMusicFade);
}

// Opens the intro over the battle and waits until it is closed. The battle runs on for a second of
// real time behind it and is then frozen; closing the intro brings back sound, time and the usual
// camera.
Routine State_Mission::ShowMissionIntro() {
    AudioManager::Instance()->SceneSFX().SetVolumeOverrideMultiplier(0.5f);
    // Runs beside the intro, not before it. The lambda captures nothing, as it must: the closure
    // is a temporary, gone by the time the routine resumes after its wait.
    const RoutineHandle freeze = StartCoroutine([]() -> Routine {
        co_await RealSeconds(IntroFreezeDelay);
        Time::SetScale(0);
    }());
    const Ref<IntroCamera> introCamera = TryGetIntroCamera();
    if (introCamera) introCamera->Activate();

    const auto onComplete = [freeze, introCamera] {
        AudioManager::Instance()->SceneSFX().SetVolumeOverrideMultiplier(1);
        // Stopped before time is set going. If the intro is closed after 0.6 s, the freeze is
        // still waiting, and left alone it would stop the battle at 1 s with nothing to start it
        // again.
        freeze.Stop();
        Time::SetScale(1);
        if (introCamera) introCamera->Deactivate();
    };
    const Ref<UIMissionIntro> intro = UIManager::MainLayer()->GetElement<UIMissionIntro>();
    intro->Set(_missionCollectionData, _mission, cannon, onComplete, !CampaignManager::IsTutorial());
    // Added after Set, so the window opens with its mission and its closing action in place.
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIMissionIntro>()}));
    co_await While([intro] { return intro->IsActive(); });
}

// A camera placed in the scene wins. Otherwise one is made from the template above the gun; if
// that is missing, the error is logged and the intro runs without a camera of its own.
Ref<IntroCamera> State_Mission::TryGetIntroCamera() const {
    if (const auto inScene = Scenes::Find<IntroCamera>(Inactive::Include)) return inScene;
    const auto pattern = Resources::Load<IntroCamera>(IntroCameraTemplate);
    if (!pattern) {
        Log::Error("There is no intro camera at {}", IntroCameraTemplate);
        return nullptr;
    }
    const Ref<Transform> gun = cannon->GetTransform();
    // Multiplied on the right, so the tilt is about the gun's own right axis and the camera looks
    // the way the gun points, 12 degrees lower.
    const Quaternion pitched = gun->Rotation() * AngleAxis(IntroCameraPitch, Right);
    return Instantiate(pattern, gun->Position() + Up * IntroCameraRise, pitched);
}

void State_Mission::InitUnit(const Ref<Unit>& unit) { RewardManager::Init(unit); }

void State_Mission::Unit_OnUnitDied(const Ref<BaseUnit>& unit) {
    // Deaths of other units pass through here without effect; the HUD goes when the player's unit
    // dies.
    if (unit.As<PlayerUnit>()) HideCannonUI();
}

void State_Mission::HideCannonUI() {
    // Replaces the whole state, so the gun's HUD, the damage overlay and the mission's UI go,
    // while the pause menu and the message line stay.
    UIManager::MainLayer()->SetState(UIStateCollection::BattleStateBase());
    // The zoom's reticle, range and target pointers are the gun's too.
    UIManager::SceneLayer()->Clean();
}

void State_Mission::CannonHandler(bool active) {
    // With no gun yet, or one that is not a CannonController, the call does nothing.
    if (const auto controller = cannon.As<CannonController>()) controller->FireBehaviour()->CanFire = active;
}

// Adds the gun's HUD and the mission's own UI to the given state and returns that same state, not
// a copy. It needs both cannon and _mission, so it can be called only after SetupCannon.
UIStatePtr State_Mission::BattleHUD(UIStatePtr state, bool isRestart) const {
    UIStatePtr cannonHUD = UIStateCollection::UICannon(cannon, MissionKey().missionMode, isRestart);
    const auto abilities = Scenes::Find<SpecialAbilityController>(Inactive::Include);
    if (abilities) {
        cannonHUD->AddState(UIState::Of({UIKey<UISpecialAbilities>()}));
        // UICannon fills only the customization, so this assignment overwrites nothing. The
        // abilities are bound when the HUD is initialized, as their element belongs to the same
        // state.
        cannonHUD->StateInitialization = [abilities] {
            abilities->Init(UIManager::MainLayer()->GetElement<UISpecialAbilities>());
        };
    }
    // Under the pause menu, which its drag area would cover.
    state->AddState(cannonHUD, /*toStart=*/true);
    // Also put at the start, and later than the gun's HUD, so the final order is mission UI, gun
    // HUD, then what the state held before.
    if (const auto missionUI = _mission->Get<MissionUI>()) state->AddState(missionUI->GetState(), /*toStart=*/true);
    return state;
}

// Puts up the battle's screen, then shows what has to be explained, one step awaited after the
// other: cards of new units, info tutorials, the first tutorial, the air strike one. The banner is
// asked for last, and not during the tutorial or in PVP.
Routine State_Mission::InGameRoutine() {
    const auto layer = UIManager::MainLayer();
    UIStatePtr state = UIStateCollection::BattleStateBase();
    // The menu can outlive this battle, so its replay and quit actions hold Self and do nothing
    // once the state is gone.
    layer->GetElement<UICannonMenu>()->Set(
        &_missionCollectionData, missionData, /*freezeTimeOnPause=*/true,
        [self = Self()] {
            if (const auto mission = self.lock()) mission->OnReplay();
        },
        [self = Self()] {
            if (const auto mission = self.lock()) mission->OnQuitPressed();
        });
    CannonAim::SetFor(cannon.As<CannonController>())->GetObject()->SetActive(false);
    state->AddState(UIState::Of({UIKey<UIPlayerDamaged>()}));

    const Ref<MissionCamera> missionCamera = _mission->Get<MissionCamera>();
    if (missionCamera) {
        // With an overview flight the battle opens on the base state, and the gun's HUD is added
        // when the camera calls back.
        missionCamera->StartProcess([self = Self(), state] {
            const auto mission = self.lock();
            // The camera may call back after the battle has been left; the HUD is then not put
            // over the screen that followed.
            if (mission && GameManager::CurrentState<State_Mission>() == mission) {
                UIManager::MainLayer()->SetState(mission->BattleHUD(state, mission->_isRestart));
            }
        });
    } else {
        state = BattleHUD(state, _isRestart);
    }
    layer->SetState(state);
    if (const auto cutscene = _mission->Get<CutsceneMessage>()) cutscene->ShowMessage();

    co_await ShowUnitPresentation(missionCamera);
    if (const auto infoTutorials = InfoTutorialManager::Instance()) {
        co_await infoTutorials->ShowRoutine(MissionKey(),
                                            [missionCamera] { return !missionCamera || !missionCamera->IsShowing(); });
    } else {
        Log::Error("Missing InfoTutorialManager on current scene");
    }
    co_await ShowTutorial(missionCamera);
    co_await ShowAirStrikeTutorial(missionCamera);
    if (!CampaignManager::IsTutorial() && MissionKey().missionMode != MissionMode::PVP) {
        if (const auto ads = GameManager::Instance()->AdsManager()) ads->TryShowBanner();
    }
}

Routine State_Mission::ShowTutorial(Ref<MissionCamera> missionCamera) {
    // Shown during the tutorial until the player has closed it once. The mark is set by the
    // window's action, so a game ended before that shows it again.
    if (!CampaignManager::IsTutorial() || Tutorial::TutorialUserData::Intro()) co_return;
    FirebaseController::Log("Showing tutorial");
    co_await FreezeForTutorial(missionCamera);
    const auto layer = UIManager::MainLayer();
    // Set and the state below use the same name, IntroSlides, so the slides that get the action
    // are the ones that open.
    layer->GetElement<UISlideIterator>(IntroSlides)->Set([] {
        Time::SetScale(1);
        Tutorial::TutorialUserData::SetIntro(true);
        ShowMessageLine(true);
    });
    layer->AddState(UIState::Of({UIKey<UIFocusFader>(), UIKey<UISlideIterator>(IntroSlides)}));
    AudioManager::Instance()->PlaySound("OpenIntroWindow");
}

Routine State_Mission::ShowAirStrikeTutorial(Ref<MissionCamera> missionCamera) {
    // Once: a lost mission at that level is played again without it.
    if (!CampaignManager::IsAirStrikeTutorial() || Tutorial::TutorialUserData::AirStrike()) co_return;
    co_await FreezeForTutorial(missionCamera);
    const auto layer = UIManager::MainLayer();
    // Closing the window starts time again, marks the tutorial as seen, and returns the message
    // line and the pause button that FreezeForTutorial took away.
    layer->GetElement<UIAirStrikeTutorial>(AirStrikeWindow)->Set([] {
        Time::SetScale(1);
        Tutorial::TutorialUserData::SetAirStrike(true);
        ShowMessageLine(true);
        UIManager::MainLayer()->GetElement<UICannonMenu>()->ShowButtons(true);
    });
    layer->AddState(UIState::Of({UIKey<UIFocusFader>(), UIKey<UIAirStrikeTutorial>(AirStrikeWindow)}));
    PlayInterfaceSound("OpenIntroWindow");
}

// Shows a card for each kind of unit in the battle that the player has not met before. The kinds
// are gathered first; then the battle is frozen and the cards open one at a time.
Routine State_Mission::ShowUnitPresentation(Ref<MissionCamera> missionCamera) {
    std::vector<Ref<UnitPresentationConfig>> toPresent;
    for (const Ref<Unit>& unit : *Unit::List) {
        const auto presentation = unit ? unit->Get<UnitPresentation>() : nullptr;
        if (!presentation || !presentation->config) continue;
        const Ref<UnitPresentationConfig> config = presentation->config;
        // The key is the prefix with the config's asset name, so renaming the asset makes its card
        // appear again.
        if (Preferences::HasKey(UnitPresentationKey + config->AssetName())) continue;
        // Units that share a config get one card: three tanks with the same one add a single
        // entry, at the place of the first.
        if (std::ranges::find(toPresent, config) == toPresent.end()) toPresent.push_back(config);
    }
    // Returns before time or sound is touched, so a battle with nothing new is not interrupted.
    if (toPresent.empty()) co_return;

    if (missionCamera) co_await While([missionCamera] { return missionCamera->IsShowing(); });
    AudioManager::Instance()->PlaySound("OpenIntroWindow");
    AudioManager::Instance()->SceneSFX().SetVolumeOverrideMultiplier(0.5f);
    Time::SetScale(0);
    const GameCore::MissionKey key = MissionKey();
    for (const Ref<UnitPresentationConfig>& config : toPresent) {
        const Ref<UIUnitPresentation> card = UIManager::MainLayer()->GetElement<UIUnitPresentation>();
        card->Set(*config, [name = config->AssetName(), key] {
            // Saved as each card is closed, so a player who leaves after the first of two cards
            // sees just the second next time.
            Preferences::SetInt(UnitPresentationKey + name, 1);
            Preferences::Commit();
            UIManager::MainLayer()->CloseTopState();
            GameMetricsTutorial::SendPresentationEvent(key);
        });
        UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIBackground>("Shadow"), UIKey<UIUnitPresentation>()}));
        // All cards use the same element, so the next one must not be set before this one has
        // closed.
        co_await While([card] { return card->IsActive(); });
    }
    // Sound and time come back after the last card, not between cards, so the battle does not move
    // on while one gives way to the next.
    AudioManager::Instance()->SceneSFX().SetVolumeOverrideMultiplier(1);
    Time::SetScale(1);
}

}  // namespace GameCore
