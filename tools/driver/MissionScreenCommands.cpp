#include "driver/Driver.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/MissionHelper.h"
#include "game/configs/PolygonConfig.h"
#include "game/configs/UnitConfigs.h"
#include "game/economy/RewardManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameSettings.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_HangarCrew.h"
#include "game/profile/Player.h"
#include "missions/Mission.h"
#include "missions/conditions/Condition.h"
#include "missions/conditions/RestartConditionConfig.h"
#include "missions/tutorial/InfoTutorial.h"
#include "missions/tutorial/IntroTutorial.h"
#include "missions/tutorial/Tutorial.h"
#include "missions/tutorial/UIFocusFader.h"
#include "missions/tutorial/UISlideIterator.h"
#include "screens/mission/UIMissionIntro.h"
#include "screens/mission/UIMissionReasonDefeat.h"
#include "screens/mission/UIPauseMenu.h"
#include "screens/mission/UIUnitPresentation.h"
#include "screens/widgets/backdrops/UIBackground.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

// For looking at the screens around a mission in a scene that has no mission: the first main mission of the first
// campaign stands in for the one played.

namespace Driver {
namespace {

using namespace Engine;
using namespace GameCore;

const MissionKey ShownMission{1, MissionMode::Main, 1};

MissionData ShownMissionData() {
    MissionData fallback;
    fallback.Key = ShownMission;
    return MissionsConfig::Instance()->GetData(ShownMission).value_or(fallback);
}

void LeaveScreens() { UIManager::MainLayer()->Clean(); }

/// `screen-result win|lose|auto`: pays what the mission state pays, and shows the result.
void ShowResult(const Arguments& args) {
    const std::string outcome = args.Text(0);
    if (outcome != "win" && outcome != "lose" && outcome != "auto") throw Failure("win, lose or auto");
    const bool isVictory = outcome != "lose";
    const MissionData mission = ShownMissionData();
    const CannonKey cannon = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
    ResourcePack missionReward = MissionHelper::GetRewardWithLimitation(mission);
    std::optional<ResourcePack> merged;
    if (outcome == "win") merged = RewardManager::GetMissionCompleteReward(mission, cannon);
    if (outcome == "lose") merged = missionReward = RewardManager::ReduceResourcesInPack(missionReward, 0.1f);
    Player::Resources().Merge(merged ? *merged : missionReward);
    // The mission state moves the campaign on before it shows a win.
    if (outcome == "win") CampaignManager::ProgressToNextMission(ShownMission.campaign, ShownMission.missionMode);

    const auto onCollect = [](MissionResultArgs args) {
        Log::Info("The result was left {0}", args.ShowUpgradeState ? "for the upgrades" : "with the reward");
        LeaveScreens();
    };
    const auto onReplay = [] {
        Log::Info("The mission is played again");
        LeaveScreens();
    };
    UIManager::MainLayer()->SetState(UIStateCollection::MissionEnd(
        mission, cannon, isVictory, missionReward, merged, onCollect, onReplay, [] { return true; },
        CampaignManager::AllowDoubleReward(), [] { return Player::Instance()->LevelData.CanShowLevelPopup(); }));
    RunFrames();
}

/// `screen-polygon SCORE SMALL MEDIUM BIG`: the result of a won practice range with that score and those hits.
void ShowPolygonResult(const Arguments& args) {
    PolygonData result;
    result.Scores = args.Number(0);
    const auto hits = [&](int index) {
        const int count = args.WholeNumber(index);
        if (count < 0) throw Failure("a count of hits is 0 or more");
        return count;
    };
    result.TargetsCount = {{PolygonData::ETargetType::Small, hits(1)},
                           {PolygonData::ETargetType::Medium, hits(2)},
                           {PolygonData::ETargetType::Big, hits(3)}};
    RewardManager::AddPolygonResults(result);
    MissionData range;
    range.Key = {1, MissionMode::Daily, 1};
    const CannonKey cannon = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
    const ResourcePack reward = PolygonConfig::Instance()->GetRewardPack(
        result.Scores, PolygonConfig::Instance()->GetReachedMilestone(result.Scores, 1), 1);
    Player::Resources().Merge(reward);
    UIManager::MainLayer()->SetState(UIStateCollection::MissionEnd(
        range, cannon, true, reward, reward, [](MissionResultArgs) { LeaveScreens(); }, nullptr, nullptr, true,
        [] { return Player::Instance()->LevelData.CanShowLevelPopup(); }));
    RunFrames();
}

/// The scene's lose condition of that name.
Ref<Condition> SceneCondition(const std::string& name) {
    const auto object = Scenes::FindObject(name, Inactive::Include);
    const auto condition = object ? object->Get<Condition>() : nullptr;
    if (!condition) throw Failure("the scene has no condition " + name);
    return condition;
}

/// `screen-defeat CONDITION [restart]`: why the mission was lost, with or without the second chance.
void ShowDefeat(const Arguments& args) {
    const Ref<Condition> condition = SceneCondition(args.Text(0));
    const auto layer = UIManager::MainLayer();
    if (args.Count() < 2) {
        layer->SetState(UIStateCollection::MissionReasonDefeat());
        layer->GetElement<UIMissionReasonDefeat>()->Set(condition);
    } else {
        const auto offer = ConfigsProvider::GetConfig<RestartConditionConfig>()->GetRestartCondition(condition);
        if (!offer) throw Failure(args.Text(0) + " has no second chance");
        layer->SetState(UIStateCollection::MissionReasonDefeatWithRestart());
        layer->GetElement<UIMissionReasonDefeatWithRestart>()->Set(
            condition, *offer, [] { Log::Info("The second chance was bought"); },
            [] {
                Log::Info("The second chance was declined");
                LeaveScreens();
            });
    }
    RunFrames();
}

/// `screen-intro`: the intro of the mission that stands in, as the mission state opens it.
void ShowIntro(const Arguments&) {
    const auto* entry = MissionsCollection::Get()->GetMission(ShownMission);
    if (!entry) throw Failure("the catalogue has no " + ShownMission.ToString());
    const auto layer = UIManager::MainLayer();
    layer->AddState({UIKey<UIMissionIntro>()});
    layer->GetElement<UIMissionIntro>()->Set(
        *entry, Scenes::Find<Mission>(Inactive::Include), nullptr, [] { Log::Info("The intro was closed"); }, true);
    RunFrames();
}

/// `screen-card CONFIG`: a card of configs/presentations/.
void ShowCard(const Arguments& args) {
    const auto config = Resources::Load<UnitPresentationConfig>("presentations/" + args.Text(0));
    if (!config) throw Failure("there is no configs/presentations/" + args.Text(0));
    const auto layer = UIManager::MainLayer();
    layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UIUnitPresentation>()});
    layer->GetElement<UIUnitPresentation>()->Set(*config, [layer] { layer->CloseTopState(); });
    RunFrames();
}

/// `screen-pause`: the pause menu with its replay button.
void ShowPause(const Arguments&) {
    const auto layer = UIManager::MainLayer();
    layer->AddState({UIKey<UIBackground>("Shadow"), UIKey<UIPauseMenu>()});
    const auto pause = layer->GetElement<UIPauseMenu>();
    pause->Set([] { Log::Info("The battle goes on"); },
               [] {
                   Log::Info("The battle was left");
                   LeaveScreens();
               });
    pause->SetReplayButton(ShownMissionData(), [] {
        Log::Info("The mission is played again");
        LeaveScreens();
    });
    RunFrames();
}

/// `screen-slides`: the intro slides, as the first mission shows them, with the game's time stopped.
void ShowSlides(const Arguments&) {
    Time::SetScale(0);
    const auto layer = UIManager::MainLayer();
    layer->AddState({UIKey<UIFocusFader>(), UIKey<UISlideIterator>("IntroTutorial")});
    layer->GetElement<UISlideIterator>("IntroTutorial")->Set([] {
        Time::SetScale(1);
        Tutorial::TutorialUserData::SetIntro(true);
        Log::Info("The intro slides were closed");
    });
    RunFrames();
}

/// `screen-intro-talk`: the commander's spoken form of the intro, over the gun's screen of the scene.
void ShowIntroTalk(const Arguments&) {
    UIManager::Instance()->StartRoutine(Tutorial::ShowIntroTutorial());
    RunFrames();
}

/// `screen-info-cards MODE ID`: the one-time cards that are due at the start of that mission of campaign 1.
void ShowInfoCards(const Arguments& args) {
    const auto cards = InfoTutorialManager::Instance();
    if (!cards) throw Failure("the scene has no InfoTutorialManager");
    const auto mode = EnumTableOf(MissionMode::Main).ValueOf(args.Text(0));
    if (!mode) throw Failure("no mission mode " + args.Text(0));
    const MissionKey key{1, static_cast<MissionMode>(*mode), args.WholeNumber(1)};
    cards->StartRoutine(cards->ShowRoutine(key, nullptr));
    RunFrames();
}

/// `screen-crew`: the crew screen, which the lobby's button still leaves locked.
void ShowCrew(const Arguments&) {
    GameManager::SetGameState(std::make_shared<State_HangarCrew>());
    RunFrames();
}

}  // namespace

DRIVER_COMMAND("language", "NAME", [](const Arguments& args) {
    const auto languages = Loc::GetLanguages();
    if (std::ranges::find(languages, args.Text(0)) == languages.end()) throw Failure("no language " + args.Text(0));
    // As the language window does: texts kept in the old language are dropped with it.
    GameSettings::ChangeLanguage(args.Text(0));
    RunFrames();
});
DRIVER_COMMAND("screen-slides", "", ShowSlides);
DRIVER_COMMAND("screen-intro-talk", "", ShowIntroTalk);
DRIVER_COMMAND("screen-crew", "", ShowCrew);
DRIVER_COMMAND("screen-info-cards", "MODE ID", ShowInfoCards);
DRIVER_COMMAND("screen-result", "win|lose|auto", ShowResult);
DRIVER_COMMAND("screen-polygon", "SCORE SMALL MEDIUM BIG", ShowPolygonResult);
DRIVER_COMMAND("screen-defeat", "CONDITION [restart]", ShowDefeat);
DRIVER_COMMAND("screen-intro", "", ShowIntro);
DRIVER_COMMAND("screen-card", "CONFIG", ShowCard);
DRIVER_COMMAND("screen-pause", "", ShowPause);

}  // namespace Driver
