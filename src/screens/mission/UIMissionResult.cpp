/*
 * Fills the mission result screen and drives it from its scale-in to the claim, the replay or the
 * advert bonus. Set stores the mission's data, prepares header, rows, counters and buttons from
 * it, and starts a scale tween whose completion starts ShowEffectsRoutine. That routine plays the
 * rows in turn, counts their packs into the counters and then pops the buttons in. A button press
 * starts another routine, which leads to the callbacks given to Set. The counters, the flight to
 * the header and the advert bonus share the pack from FlownPack, so a watched advert changes what
 * the later steps show.
 */
#include "screens/mission/UIMissionResult.h"

#include <cmath>

#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/TransformTweens.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/ArtCollection.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/PolygonConfig.h"
#include "game/economy/ResourceHelper.h"
#include "game/economy/RewardManager.h"
#include "game/economy/WinStreakController.h"
#include "game/profile/Player.h"
#include "meta/daily/DailyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "missions/tutorial/GameMetricsTutorial.h"
#include "screens/header/CommonHeader.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/PolygonResults.h"
#include "screens/mission/ResourcesFly.h"
#include "screens/mission/UIBountyContainer_Horizontal.h"
#include "screens/mission/UIRewardContainer.h"
#include "screens/widgets/buttons/UIButtonAnimator.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UIManager.h"
#include "ui/switchers/StateSwitcher.h"
#include "ui/tweener/DunmarTweener.h"

namespace GameCore {

using namespace Engine;

namespace {

constexpr float RowDelayStep = 0.25f;      ///< s between rows
constexpr float ScaleInDuration = 0.5f;    ///< s
constexpr float ButtonPopDuration = 0.2f;  ///< s
constexpr float FlightWait = 2.0f;         ///< s of real time for the reward to reach the header
constexpr float BonusCountDuration = 0.5f;

/// Only these modes expect a gun; hot spots and dailies match their enemies to the player's.
bool HasRecommendation(MissionMode mode) { return mode == MissionMode::Main || mode == MissionMode::Spec_Ops; }

}  // namespace

REGISTER_TYPE(UIMissionResult, UIElementAnimated);

// The required references are used without a null check; each single optional one is tested before
// use, and the list of counters may be empty.
void UIMissionResult::Describe(Fields<UIMissionResult>& fields) {
    fields.Add("headerText", &UIMissionResult::headerText)
        .Add("uiRewardContainers", &UIMissionResult::uiRewardContainers)
        .Required("takeRewardButton", &UIMissionResult::takeRewardButton)
        .Required("commonButton", &UIMissionResult::commonButton)
        .Required("additionalButton", &UIMissionResult::additionalButton)
        .Add("adsButtonIco", &UIMissionResult::adsButtonIco)
        .Add("mainHeader", &UIMissionResult::mainHeader)
        .Add("backgroundGradient", &UIMissionResult::backgroundGradient)
        .Add("bountyPanelStateSwitcher", &UIMissionResult::bountyPanelStateSwitcher)
        .Add("rewardContainersStateSwitcher", &UIMissionResult::rewardContainersStateSwitcher)
        .Add("polygonResults", &UIMissionResult::polygonResults)
        .Required("missionBountyContainer", &UIMissionResult::missionBountyContainer)
        .Required("winStreakContainer", &UIMissionResult::winStreakContainer)
        .Required("premiumCannonBountyContainer", &UIMissionResult::premiumCannonBountyContainer)
        .Required("premiumBountyContainer", &UIMissionResult::premiumBountyContainer);
}

void UIMissionResult::Set(MissionData missionData, CannonKey cannonKey, bool isVictory,
                          std::function<void(MissionResultArgs)> onCollectReward, std::function<void()> onMissionReplay,
                          std::function<bool()> canReplayMission, ResourcePack missionRewardPack,
                          std::optional<ResourcePack> mergedResourcePack, bool allowDoubleReward) {
    // Logged first, because missionData is moved into its member below and its key could not be
    // relied on afterwards.
    FirebaseController::Log(Text::Format("Setting UIMissionResult {0}, {1}, isVictory {2}.", missionData.Key,
                                         cannonKey.ToString(), isVictory));
    _missionRewardPack = std::move(missionRewardPack);
    _mergedResourcePack = std::move(mergedResourcePack);
    _missionData = std::move(missionData);
    _onCollectReward = std::move(onCollectReward);
    _onMissionReplay = std::move(onMissionReplay);
    _canReplayMission = std::move(canReplayMission);
    _cannonKey = cannonKey;
    _isVictory = isVictory;
    _isSkippingAnimation = false;
    // Fetched before InitializeContainers, which reads it for the streak row and may find it null.
    _winStreakController = WinStreakController::Instance();

    // These steps read the members stored above, so they cannot move up. SetBountyPanel has to
    // follow InitializeContainers, since for a daily mission it rewrites the pack of the mission
    // row that was filled there.
    InitializeContainers();
    SetHeader();
    SetBountyPanel();
    SetCommonButtons(isVictory, allowDoubleReward);
    SetRewardButton(isVictory, CampaignManager::IsColdStart());
    SetMissionResultPreset();
    for (const auto& counter : uiRewardContainers) counter->SetState(isVictory);

    GetObject()->SetActive(true);
    // A scale-in left from an earlier Set would otherwise complete as well and start the effects a
    // second time.
    _scaleIn.Kill();
    GetTransform()->SetLocalScale(Vector3(0.0f));
    _scaleIn = TweenScale(GetTransform(), 1.0f, ScaleInDuration).SetUnscaled().OnComplete(this, [this] {
        StartRoutine(ShowEffectsRoutine());
    });
    // Comes after the button set-up because it skips inactive buttons and walks the list that
    // SetCommonButtons fills.
    SetButtonsState(true);
    GameMetricsTutorial::SendMissionResultEvent(_missionData.Key);
}

// The streak is counted by campaign wins but paid on every won mission with a reward (`GetMissionCompleteReward`), so
// its row stands wherever it is paid: the counters then add up to the rows that are lit.
bool UIMissionResult::CanShowWinStreak() const {
    return _winStreakController && _winStreakController->HasWinStreak() &&
           _missionData.Key.missionMode != MissionMode::Daily && _isVictory;
}

// Only Set clears the flag, so one tap per showing has an effect and later ones are ignored.
void UIMissionResult::OnPointerClick(const PointerEvent&) {
    if (_isSkippingAnimation) return;
    _isSkippingAnimation = true;
    ForceAnimationsToFinish();
}

void UIMissionResult::OnDisabled() {
    UIElementAnimated::OnDisabled();
    // A screen left while it still grows has no effects to show.
    _scaleIn.Kill();
    Bubble::ClearAll();
    _timeOutAt = 0;
}

// Each bonus row is worked out from the same plain reward, not from the row before it, so the
// bonuses do not compound. Rows whose bonus does not apply still get a pack to show, with a false
// flag beside it.
void UIMissionResult::InitializeContainers() {
    const MissionResultPreset* preset = ConfigsProvider::GetConfig<ArtCollection>()->GetMissionResultSprites(
        _isVictory ? EMissionResult::Win : EMissionResult::Lose);
    for (const auto& row : Rows()) {
        row->SetState(_isVictory);
        row->SetAlpha(0);
    }
    // After a loss only the reduced reward is paid, so no bonus applies.
    const bool bonusesApply = _isVictory;

    missionBountyContainer->SetTitle(Loc::Localized(_isVictory ? "Victory" : "Lose"));
    if (preset && missionBountyContainer->Icon()) missionBountyContainer->Icon()->SetSprite(preset->medal);
    missionBountyContainer->SetReward(_missionRewardPack, true);

    if (_winStreakController) {
        winStreakContainer->SetTitle(
            Loc::Get("UI/MissionResult.WinStreak", {{"value", _winStreakController->WinCounter()}}));
        winStreakContainer->SetBadge(_winStreakController->PercentBonus());
        winStreakContainer->SetReward(_winStreakController->ModifyResourcePack(_missionRewardPack), bonusesApply);
    }
    // Decided on every Set, so a row hidden after a loss comes back after a win that pays the
    // streak.
    winStreakContainer->GetObject()->SetActive(CanShowWinStreak());

    const auto premiumCannons = CannonsPremiumModifiersConfig::Instance();
    const CannonPremiumModifierData* cannonRow = premiumCannons->GetData(_cannonKey);
    // A cannon without a modifier of its own shows the first entry's bonus as a sample. The flag
    // below stays false for it, as cannonRow is null, so the sample is not counted. With no
    // entries at all the row gets an empty pack.
    const CannonPremiumModifierData* shownRow = cannonRow ? cannonRow : premiumCannons->FirstData();
    premiumCannonBountyContainer->SetReward(
        shownRow ? shownRow->ModifyResourcePack(_missionRewardPack) : ResourcePack(), bonusesApply && cannonRow);

    premiumBountyContainer->SetReward(PlayerPremiumModifiersConfig::ModifyResourcePack(_missionRewardPack),
                                      bonusesApply && BaseSubscriptionController::HasSubscriptionByTime());

    for (const auto& counter : uiRewardContainers) counter->Reset();
    SetEmptyRewardContainersVisual();
}

// Uses the paid pack rather than the plain reward, so a resource that only a bonus brought still
// has its counter shown. The switcher's state is named by the count: a pack with a Count of 2
// selects the state "2".
void UIMissionResult::SetEmptyRewardContainersVisual() {
    const ResourcePack& pack = FlownPack();
    if (rewardContainersStateSwitcher) rewardContainersStateSwitcher->Switch(std::to_string(pack.Count()));
    for (const auto& counter : uiRewardContainers) {
        counter->GetObject()->SetActive(pack.Contains(counter->Type()));
        counter->Set();
    }
}

void UIMissionResult::SetHeader() {
    const MissionKey& key = _missionData.Key;
    const auto numbered = [&](std::string_view term, int number) { return Loc::Get(term, {{"NUMBER", number}}); };
    const auto mainNumber = [&](MissionMode mode) {
        // A mission won before and played again keeps its own number: the total has not moved for it, or has gone
        // past the last mission.
        if (const auto number = CampaignManager::GetMissionNumber(key)) return *number;
        // Used when the mission has no number of its own. After a win the total already points one
        // further: with a total of 8, a win is headed 7 and a loss 8.
        const int total = CampaignManager::GetTotalNumber(key.campaign, mode);
        return _isVictory ? total - 1 : total;
    };
    std::string text;
    switch (key.missionMode) {
        case MissionMode::Main:
        case MissionMode::Hot_Spot:
            text = numbered(_isVictory ? "UI/Common.Mission.Complete" : "UI/Common.Mission.Failed",
                            mainNumber(key.missionMode));
            break;
        case MissionMode::Spec_Ops:
            text = numbered(_isVictory ? "UI/Common.Operation.Complete" : "UI/Common.Operation.Failed", key.id);
            break;
        case MissionMode::Daily:
            text = Loc::Localized(_isVictory ? "UI/Common.Polygon.Completed" : "UI/Common.Polygon.Failed");
            break;
        default: text = numbered(_isVictory ? "UI/Common.Mission.Complete" : "UI/Common.Mission.Failed", key.id); break;
    }
    if (headerText) headerText->SetText(std::move(text));
}

// For a daily mission, swaps the bounty panel for the polygon one and replaces the pack that the
// mission row adds to the counters. Other modes only switch the panel.
void UIMissionResult::SetBountyPanel() {
    const bool isPolygon = _missionData.Key.missionMode == MissionMode::Daily;
    if (bountyPanelStateSwitcher) bountyPanelStateSwitcher->Switch(isPolygon ? "Polygon" : "Bounty");
    if (!isPolygon || !polygonResults) return;

    const PolygonData& result = RewardManager::GetPolygonData();
    // The cast drops the fraction, and both the milestone and the reward are looked up with the
    // whole score, so they agree: 1299.8 counts as 1299 in each.
    const int score = static_cast<int>(result.Scores);
    const int campaign = _missionData.Key.campaign;
    const auto polygon = PolygonConfig::Instance();
    const int milestone = polygon->GetReachedMilestone(static_cast<float>(score), campaign);
    const auto daily = DailyManager::Instance();
    // Progress made earlier is taken off the milestone below, and never goes under zero: reaching
    // 5 after 3 leaves 2, reaching 2 after 3 leaves 0. Without a daily manager nothing is taken
    // off.
    const int previous = daily ? daily->DailyMissionPreviousProgress() : 0;
    GameMetrics::SendPolygonRewardResult(campaign, milestone);
    polygonResults->Set(result, milestone);
    // The row keeps the numbers it was given; the counters count what the range pays.
    missionBountyContainer->RewardPack.RewriteAll(
        polygon->GetRewardPack(static_cast<float>(score), std::max(milestone - previous, 0), campaign));
}

void UIMissionResult::SetCommonButtons(bool win, bool allowDoubleReward) {
    // The order here is the order in which ShowButtonsEffect pops the buttons in. Filled once, as
    // later calls of Set work on the same three buttons.
    if (_buttons.empty()) _buttons = {additionalButton, commonButton, takeRewardButton};
    additionalButton->GetObject()->SetActive(false);
    commonButton->GetObject()->SetActive(true);
    const MissionMode mode = _missionData.Key.missionMode;

    if (win) {
        const auto daily = DailyManager::Instance();
        // After a win the common button is the advert offer. It shows only in main and hot spot
        // missions, when the reward is not already allowed to double and the daily manager has a
        // reward available.
        const bool offersBonus = (mode == MissionMode::Main || mode == MissionMode::Hot_Spot) && !allowDoubleReward &&
                                 daily && daily->IsRewardAvailable();
        commonButton->GetObject()->SetActive(offersBonus);
    }
    if (adsButtonIco) adsButtonIco->SetActive(win);

    const auto setUp = [](const Ref<UICommonButton>& button, ButtonViewPreset preset, std::string caption,
                          std::function<void()> action) {
        // Buttons start at zero size and stay unseen until ShowButtonsEffect scales them up.
        button->GetTransform()->SetLocalScale(Vector3(0.0f));
        button->SetViewPreset(preset);
        button->SetText(std::move(caption));
        button->SetClickAction(std::move(action), true);
    };
    const int energyCost = _missionData.CostData.EnergyCost;
    std::string replayCaption = Loc::Localized("UI/Common.Replay");
    // A free replay keeps the bare caption; a cost of 5 appends the energy icon and 5.
    if (energyCost > 0) {
        replayCaption = Text::Format("{0} {1}{2}", replayCaption,
                                     ResourceHelper::BBCode(ResourceType::EnergyCurrency, 0), energyCost);
    }
    const auto replay = [this] { OnMissionConditionEnd(false); };

    if (win) {
        // The caption and the later payment both come from AdBonus on the same pack, so the player
        // gets the number shown.
        setUp(commonButton, ButtonViewPreset::green,
              Text::Format("{0} +{1}", ResourceHelper::BBCodeOutline(ResourceType::SoftCurrency, 1), AdBonus()),
              [this] { OnMissionConditionEnd(true); });
    } else if (HasRecommendation(_missionData.Key.missionMode) &&
               GradeRecommendationHelper::GetRecommendationCount(CannonType::Artillery, _missionData.Key) >= 1) {
        // With at least one upgrade to recommend, the common button leads to the upgrade and
        // replay moves to the additional button, which is hidden in the other cases.
        additionalButton->GetObject()->SetActive(true);
        setUp(additionalButton, ButtonViewPreset::blue, replayCaption, replay);
        // Goes through the same claim as the orange button, so the reward of the lost mission is
        // still collected; only the argument passed to the callback differs.
        setUp(commonButton, ButtonViewPreset::green, Loc::Localized("UI/Hangar.Upgrade_2"),
              [this] { StartRoutine(CollectRewardsRoutine(MissionResultArgs(true))); });
    } else {
        setUp(commonButton, ButtonViewPreset::blue, replayCaption, replay);
    }
    setUp(takeRewardButton, ButtonViewPreset::orange, Loc::Localized("UI/Claim"),
          [this] { StartRoutine(CollectRewardsRoutine(MissionResultArgs(false))); });
}

void UIMissionResult::SetRewardButton(bool win, bool coldStart) {
    // The claim button is missing only after a loss during a cold start, which leaves replay or
    // upgrade as the way on.
    takeRewardButton->GetObject()->SetActive(win || !coldStart);
}

void UIMissionResult::SetMissionResultPreset() {
    const MissionResultPreset* preset = ConfigsProvider::GetConfig<ArtCollection>()->GetMissionResultSprites(
        _isVictory ? EMissionResult::Win : EMissionResult::Lose);
    if (!preset) return;
    if (mainHeader) mainHeader->SetBackgroundSprite(preset->headerBackground);
    if (backgroundGradient) backgroundGradient->SetGradient(preset->backgroundGradient);
}

// Locks or unlocks the active buttons together with their animators and tweeners, so a locked
// button also stops its idle motion. Inactive ones are skipped, which is why their visibility has
// to be settled first.
void UIMissionResult::SetButtonsState(bool state) {
    for (const auto& button : _buttons) {
        if (!button->GetObject()->IsActiveSelf()) continue;
        button->SetInteractable(state);
        if (const auto animator = button->Get<UIButtonAnimator>()) animator->SetEnabled(state);
        for (const auto& tweener : button->GetAll<DunmarTweener>()) tweener->SetEnabled(state);
    }
}

// Lists all four rows, shown or not, for resetting and skipping. ShowEffectsRoutine builds its own
// shorter list.
std::vector<Ref<UIBountyContainer_Horizontal>> UIMissionResult::Rows() const {
    return {missionBountyContainer, winStreakContainer, premiumCannonBountyContainer, premiumBountyContainer};
}

// Zero means that no deadline is set. Without the first test the clock would be past zero at once
// and count as timed out.
bool UIMissionResult::IsTimedOut() const { return _timeOutAt > 0 && Time::PreciseNow(true) >= _timeOutAt; }

Routine UIMissionResult::ShowEffectsRoutine() {
    // However long the rows take, the buttons come when this real-time deadline has passed.
    _timeOutAt = Time::PreciseNow(true) + AppearanceTimeout;
    std::vector<Ref<UIBountyContainer_Horizontal>> rows{missionBountyContainer};
    if (_missionData.Key.missionMode != MissionMode::Daily) rows.push_back(premiumCannonBountyContainer);
    rows.push_back(premiumBountyContainer);
    // The streak goes right after the mission row, giving mission, streak, cannon, premium. The
    // premium row is last in every case, and the wait below relies on that.
    if (CanShowWinStreak()) rows.insert(rows.begin() + 1, winStreakContainer);

    // Rows start 0.25 s apart: four of them at 0, 0.25, 0.5 and 0.75 s. An inactive row takes its
    // slot too but adds nothing to the counters.
    float delay = 0;
    float lastEnd = 0;
    for (const auto& row : rows) {
        row->PlayAnimation(delay);
        if (row->IsActive) {
            // The counters are given the moment at which this row's own tween ends, so that
            // numbers and row arrive together.
            SetRewardContainersVisual(row->RewardPack, delay + UIBountyContainer_Horizontal::TweenDuration);
            lastEnd = delay + UIBountyContainer_Horizontal::TweenDuration;
        }
        delay += RowDelayStep;
    }
    // Each bonus is rounded on its own, so the rows may not add up to what was paid: the counters end on the latter.
    for (const auto& counter : uiRewardContainers) {
        const int64_t missing = FlownPack().Amount(counter->Type()) - counter->Amount();
        // The difference can have either sign: rows that add up to 131 against 130 paid give -1.
        // It is timed to the end of the last counted row.
        if (missing != 0) counter->AddAmountWithAnimation(missing, lastEnd);
    }

    // The premium row starts last, so the end of its tween stands for the end of all rows. A tap
    // that forces the rows to finish releases this wait early.
    co_await Until([this] { return !premiumBountyContainer->BountyTween.IsPlaying() || IsTimedOut(); });
    co_await ShowButtonsEffect();
    _timeOutAt = 0;
}

Routine UIMissionResult::ShowButtonsEffect() {
    for (const auto& button : _buttons) {
        if (!button->GetObject()->IsActiveSelf()) continue;
        // Awaiting each tween makes the buttons appear one after another; three active ones take
        // 0.6 s.
        co_await TweenScale(button->GetTransform(), 1.0f, ButtonPopDuration).SetEase(Ease::OutCubic).SetUnscaled();
    }
}

void UIMissionResult::SetRewardContainersVisual(const ResourcePack& pack, float duration) {
    for (const auto& counter : uiRewardContainers) counter->AddAmountWithAnimation(pack, duration);
}

// The shared end of claim, upgrade and advert. The buttons are locked before the flight, as it
// lasts two seconds and another press meanwhile could collect the reward again.
Routine UIMissionResult::CollectRewardsRoutine(MissionResultArgs args) {
    FirebaseController::Log("UIMissionResult collecting reward...");
    GameMetricsTutorial::SendCollectRewardEvent(_missionData.Key);
    SetButtonsState(false);
    co_await PlayRewardEffectRoutine();
    CollectRewards(args);
    FirebaseController::Log("UIMissionResult finished collecting reward.");
}

Routine UIMissionResult::PlayRewardEffectRoutine() {
    for (const auto& counter : uiRewardContainers) {
        if (counter->GetObject()->IsActiveSelf()) counter->PlayEffect(FlownPack());
    }
    // A fixed wait, not tied to the flight itself: a longer flight would need a larger FlightWait,
    // or the screen would move on before it lands.
    co_await RealSeconds(FlightWait);
}

// Without a callback nobody takes over from here, so the screen stops its own routines instead.
void UIMissionResult::CollectRewards(MissionResultArgs args) {
    if (_onCollectReward) {
        _onCollectReward(args);
    } else {
        StopAllRoutines();
    }
}

void UIMissionResult::OnMissionConditionEnd(bool win) {
    // Replay and advert share this one handle, so while either is in progress a second press is
    // dropped rather than queued.
    if (_secondaryButtonProcessing.IsRunning()) return;
    _secondaryButtonProcessing = StartRoutine(ProcessSecondaryButtonPress(win));
}

// A false argument means replay and true means the advert. A win in any other mode does nothing
// here, matching the hidden button.
Routine UIMissionResult::ProcessSecondaryButtonPress(bool win) {
    const MissionMode mode = _missionData.Key.missionMode;
    if (!win) {
        co_await MissionReplayRoutine();
    } else if (mode == MissionMode::Main || mode == MissionMode::Hot_Spot) {
        co_await ShowAdsRoutine();
    }
}

Routine UIMissionResult::MissionReplayRoutine() {
    // The flight is played only if the replay can go ahead. The callback is called in both cases,
    // so it also has to handle a refused replay; the buttons then stay usable.
    if (_canReplayMission && _canReplayMission()) {
        SetButtonsState(false);
        co_await PlayRewardEffectRoutine();
    }
    if (_onMissionReplay) _onMissionReplay();
}

// Half of the silver in the paid pack, rounded up: 100 gives 50 and 101 gives 51. It depends on
// FlownPack, so once the bonus is merged a new call would return more.
int32_t UIMissionResult::AdBonus() const {
    const float silver = static_cast<float>(FlownPack().Amount(ResourceType::SoftCurrency));
    return static_cast<int32_t>(std::ceil(RewardMultiplier * silver));
}

Routine UIMissionResult::ShowAdsRoutine() {
    const auto ads = Scenes::Find<Template::Ads::AdsManager>();
    // A scene without an ads manager is treated like an advert that failed to load. Past the
    // checks below, ads is therefore known to be non-null.
    const AdsResult result = ads ? co_await ads->TryShowRewarded(true, "AfterMission_Bonus") : AdsResult::Failed;
    // Neither this exit nor the skipped one pays anything or locks the buttons, so the player can
    // try again or claim the plain reward.
    if (result == AdsResult::Failed) {
        SetBubble(Loc::Localized("Bubbles/AdvertisementNotAvailable"), commonButton);
        co_return;
    }
    if (result == AdsResult::Skipped) {
        GameMetrics::SendRewardedAds(GameMetrics::RewardedAdsType::Missions_rewardX1_5, AdsResult::Skipped);
        co_return;
    }
    SetButtonsState(false);
    GameMetrics::SendRewardedAds(GameMetrics::RewardedAdsType::Missions_rewardX1_5, AdsResult::Finished);
    // The advert adds half the silver, the number its button showed, and nothing else: experience and gold were
    // paid with the mission. The counters add the bonus, and the whole pay, bonus included, flies to the header.
    const ResourcePack bonus{Resource(ResourceType::SoftCurrency, AdBonus())};
    // An automatic win comes without a paid pack. Starting from the plain reward keeps the bonus
    // an addition; otherwise FlownPack would hold the bonus alone.
    if (!_mergedResourcePack) _mergedResourcePack = _missionRewardPack;
    _mergedResourcePack->Merge(bonus);
    // Only the bonus goes into the wallet, because the mission's reward was paid before the screen
    // opened. With 100 silver paid and a bonus of 50, the wallet grows by 50 while the header
    // holds back 150 for the flight.
    Player::Resources().Merge(bonus);
    // As when the screen opened, the header leaves out a new level's reward, which the level's window counts in.
    ResourcePack shownLess = *_mergedResourcePack;
    shownLess.Merge(Player::Instance()->LevelRewardOutOfHeader());
    UIManager::MainLayer()->GetElement<UIHeader>()->SubtractItemPackFromView(shownLess);
    if (const auto daily = DailyManager::Instance()) daily->UpdateRewardTimer();
    ads->SetInterstitialCooldown();
    // Leads straight on to the claim, so after an advert the player does not have to press the
    // claim button.
    co_await UpdateRewardContainers(bonus);
}

// Takes the pack by value, so the routine keeps its own copy across its waits.
Routine UIMissionResult::UpdateRewardContainers(ResourcePack bonus) {
    SetRewardContainersVisual(bonus, BonusCountDuration);
    // Waiting for the counters one by one takes as long as the slowest of them, since those
    // already done pass at once. The flight must not begin while a number is still rising.
    for (const auto& counter : uiRewardContainers) {
        co_await Until([counter] { return !counter->IsCounting(); });
    }
    co_await CollectRewardsRoutine(MissionResultArgs(false));
}

// Finishes rows and counters but not the buttons: these follow once ShowEffectsRoutine sees the
// premium row's tween stopped.
void UIMissionResult::ForceAnimationsToFinish() {
    Log::Info("Force animations to skip");
    for (const auto& row : Rows()) row->ForceAnimation();
    for (const auto& counter : uiRewardContainers) counter->ForceAnimation();
}

void UIMissionResult::SetBubble(std::string text, const Ref<SceneMember>& target) {
    BubbleSettings settings(RectTransformBubbleTarget(target, RectTransformBubbleTarget::RectSide::Top));
    settings.text = std::move(text);
    Bubble::Set(settings);
}

}  // namespace GameCore
