/*
 * Shows the parts of the selected gun, sells their next level and follows the delivery that a
 * purchase starts. Init copies the gun's installed upgrades, those on offer and the aggregated
 * parameters into fields and refills the views; choosing another part only reads these fields,
 * while a purchase or a completed delivery runs Init again. The selected gun and part live in
 * HangarManager, so callbacks look them up there. While a part is being delivered, its buy button
 * gives way to speeding up, for resources or for an ad. Enter must set the main layer before Init,
 * which fetches its views from it.
 */
#include "game/flow/states/State_HangarUpgrades.h"

#include <algorithm>

#include "admin/AdminCannonUpgrade.h"
#include "battle/cannon/records/CannonCollection.h"
#include "engine/content/LoadingStep.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Scenes.h"
#include "game/campaign/CampaignManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "meta/hangar/HangarManager.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/hangar/UICannonFlip.h"
#include "screens/hangar/UICannonStats.h"
#include "screens/hangar/UICannonUpgradeSelect.h"
#include "screens/notifications/NotificationsManager.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/PurchaseHelper.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using MetricService::FirebaseController;

namespace GameCore {

namespace {
const Vector2 UpgradeSpriteSize{470, 295};
constexpr float TutorialDelay = 0.2f;  ///< s from entry to the first visit's tutorial
}  // namespace

// The first flag works once: the first Init uses it and clears it. The second stays as given and
// is passed to the view at each Init.
State_HangarUpgrades::State_HangarUpgrades(bool selectRecommendation, bool showRecommendation,
                                           std::vector<UIStatePtr> states)
    : selectRecommendationUpgrade(selectRecommendation),
      _showRecommendationUpgrade(showRecommendation),
      returnAdditionalUIStates(std::move(states)) {}

// Opens the screen on a given gun and part by writing both to HangarManager now, so the Init that
// Enter runs finds them already selected.
State_HangarUpgrades::State_HangarUpgrades(CannonType cannonType, int cannonID, UpgradeType upgradeType) {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    hangar->SetSelectedCannonID(cannonType, cannonID);
    hangar->SetSelectedUpgrade(cannonType, upgradeType);
}

Ref<UICannonUpgradeSelect> State_HangarUpgrades::UpgradeSelectView() {
    return UIManager::MainLayer()->GetElement<UICannonUpgradeSelect>();
}

Ref<UICannonFlipView> State_HangarUpgrades::CannonFlipView() {
    return UIManager::MainLayer()->GetElement<UICannonFlipView>();
}

Ref<UICannonStats> State_HangarUpgrades::StatsView() { return UIManager::MainLayer()->GetElement<UICannonStats>(); }

bool State_HangarUpgrades::IsCannonAcquired(CannonType type, int cannonID) {
    return Player::Instance()->IsCannonAcquired({type, cannonID});
}

// Asks only whether the selected gun is owned. Price, top level and running deliveries are dealt
// with where the button is set and pressed.
bool State_HangarUpgrades::CanUpgrade() const {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    return IsCannonAcquired(hangar->SelectedCannonType(), hangar->GetCurrentSelectedCannonID());
}

// Finds the entry for the part now selected in the hangar. Callers have to allow for null, when
// the list has no such part.
static std::shared_ptr<UpgradeData> OfSelectedType(const UpgradeDataList& list) {
    return UpgradeHelper::FindUpgrade(list, HangarManager::Instance()->GetCurrentSelectedUpgradeType());
}

// This and SelectedUpgrade look up the same part in two lists, giving the installed level and the
// one on offer. Both lists date from the last Init.
std::shared_ptr<UpgradeData> State_HangarUpgrades::InstalledUpgrade() const { return OfSelectedType(cannonUpgrades); }

std::shared_ptr<UpgradeData> State_HangarUpgrades::SelectedUpgrade() const { return OfSelectedType(hangarUpgrades); }

Routine State_HangarUpgrades::Enter() {
    FirebaseController::Log("Entering State_HangarUpgrades.");
    // A change of type and a change of gun share one handler.
    HangarManager::OnSelectCannonType->Subscribe(this, &State_HangarUpgrades::HangarManager_OnSelectCannon);
    HangarManager::OnSelectCannon->Subscribe(this, &State_HangarUpgrades::HangarManager_OnSelectCannon);
    HangarManager::OnSelectUpgrade->Subscribe(this, &State_HangarUpgrades::HangarManager_OnSelectCannonUpgrade);
    DeliveryManager::OnComplete->Subscribe(this, &State_HangarUpgrades::DeliveryManager_OnComplete);
    AdminCannonUpgrade::OnUpgrade->Subscribe(this, &State_HangarUpgrades::AdminCannonUpgradeOnUpgrade);

    UIManager::MainLayer()->SetState(UIStateCollection::HangarCannonUpgrade(returnAdditionalUIStates));
    UIManager::NotificationLayer()->SetState({UIKey<NotificationsManager>()});
    // The animation is passed in as a callback so that it starts at the end of Init, when the bars
    // have their values.
    Init([] { StatsView()->AnimateProgressBars(); });
    HangarManager::Instance()->SetState(HangarState::Upgrades);
    DeliveryManager::Instance()->SetActive(true);
    if (ShouldStartTutorial()) {
        // Taken back when a delivery completes, or in Exit at the latest.
        DeliveryManager::Instance()->SetDeliveryShowState(true);
        // The screen stands while the lesson waits to start: what is met meanwhile is play.
        const PlayWithinLoadingStep play;
        co_await Seconds(TutorialDelay);
        StartHangarTutorial("UpgradeTutorial");
    }
}

// No upgrades save means that this is still the first visit; Enter then starts the tutorial.
bool State_HangarUpgrades::ShouldStartTutorial() { return !Player::Instance()->UpgradesData.HasSave(); }

Routine State_HangarUpgrades::Exit() {
    FirebaseController::Log("Exiting State_HangarUpgrades.");
    HangarManager::OnSelectCannonType->Unsubscribe(this, &State_HangarUpgrades::HangarManager_OnSelectCannon);
    HangarManager::OnSelectCannon->Unsubscribe(this, &State_HangarUpgrades::HangarManager_OnSelectCannon);
    HangarManager::OnSelectUpgrade->Unsubscribe(this, &State_HangarUpgrades::HangarManager_OnSelectCannonUpgrade);
    DeliveryManager::OnComplete->Unsubscribe(this, &State_HangarUpgrades::DeliveryManager_OnComplete);
    AdminCannonUpgrade::OnUpgrade->Unsubscribe(this, &State_HangarUpgrades::AdminCannonUpgradeOnUpgrade);
    DeliveryManager::Instance()->SetDeliveryShowState(false);
    co_return;
}

// The fields are filled before the views, because the helpers called further down read them. The
// optional callback runs last and may be empty.
void State_HangarUpgrades::Init(std::function<void()> onComplete) {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    cannonUpgrades = hangar->GetUpgradesSelectedCannon(0, true);
    hangarUpgrades = hangar->GetUpgradesSelectedCannon(1, false);
    selectedCannonParameters = hangar->GetAggregatedUpgradesParametersSelectedCannon();

    // Worked out for a gun that is not owned too, since the preselection below uses it, but marked
    // on the upgrades only when the gun can be upgraded.
    const UpgradeRecommendation recommendation = GradeRecommendationHelper::GetUpgradeRocommendationPassType(
        type, id, cannonUpgrades, hangarUpgrades, CampaignManager::CurrentCampaignStoryMissionKey());
    if (CanUpgrade()) GradeRecommendationHelper::SetUpgradeRecommendationPassType(hangarUpgrades, recommendation);

    const Ref<UICannonFlipView> flip = CannonFlipView();
    // The flip list offers only owned guns of the type; the gun on show is set separately
    // afterwards.
    flip->Set(hangar->GetAllAcquiredCannonsSelectedType(&IsCannonAcquired),
              [hangar](const CannonInfo& info) { hangar->SelectCannon(info); });
    UpdateCannonFlipView(type, id);

    UpgradeSelectView()->Set(
        hangar->SelectedCannonData(), hangarUpgrades, cannonUpgrades,
        DeliveryManager::Instance()->GetCurrentDeliveries(type, id),
        [this](const std::shared_ptr<UpgradeData>& data) { SelectUpgrade(data); }, _showRecommendationUpgrade);

    if (selectRecommendationUpgrade) {
        // Cleared before SelectUpgrade, whose event can come back to this state, and so that a
        // later Init after a purchase or delivery keeps the player's own choice.
        selectRecommendationUpgrade = false;
        // With no recommendation the damage part is chosen; otherwise the first entry's part. If
        // the gun has no upgrade of that part, the loop ends without a match and the selection
        // stays.
        const UpgradeType preferred = recommendation.empty() ? UpgradeType::Damage : recommendation.begin()->first;
        for (const auto& entry : hangarUpgrades)
            if (entry->UpgradeType == preferred) {
                hangar->SelectUpgrade(entry);
                break;
            }
    }
    // The part is read from the hangar here, after the preselection above may have changed it.
    UpdateUpgradeSelectView(hangar->GetCurrentSelectedUpgradeType());
    StatsView()->Set(hangar->SelectedCannonData());
    UpdateCannonStatsView();
    if (onComplete) onComplete();
}

void State_HangarUpgrades::UpdateCannonFlipView(CannonType type, int cannonID) {
    CannonFlipView()->SetCurrentCannon(CannonCollection::Get()->GetCannonInfo(type, cannonID));
}

// Decides what the button does for the part: nothing for a gun not owned, speeding up while the
// part is being delivered, buying otherwise.
void State_HangarUpgrades::UpdateUpgradeSelectView(UpgradeType type) {
    const Ref<UICannonUpgradeSelect> view = UpgradeSelectView();
    if (!CanUpgrade()) {
        view->DeselectAll();
        view->HideUpgradeButton();
        return;
    }
    view->UpdateButtonsView(type);
    const Ref<HangarManager> hangar = HangarManager::Instance();
    for (const DeliveryData& delivery : DeliveryManager::Instance()->GetCurrentDeliveries(
             hangar->SelectedCannonType(), hangar->GetCurrentSelectedCannonID())) {
        // Only a delivery of this same part takes over the button. With one part on its way and
        // another selected, the loop finds no match and the selected part can still be bought.
        if (delivery.upgradeType != type) continue;
        view->SetUpgradeButton(delivery, [this](const DeliveryData& running) { SpeedUpDelivery(running); });
        view->UpdateSpeedUpButton(delivery, [this](const DeliveryData& running) { SpeedUpDeliveryForAds(running); });
        return;
    }
    const std::shared_ptr<UpgradeData> installed = InstalledUpgrade();
    const std::shared_ptr<UpgradeData> next = SelectedUpgrade();
    // Nothing on offer for this part, so there is nothing for the button to sell.
    if (!next) {
        view->HideUpgradeButton();
        return;
    }
    // At the top level the button is still set, with the flag telling the view; a press then ends
    // in BuyUpgrade's bubble.
    view->SetUpgradeButton(next, installed && installed->IsMaxLevel(),
                           [this](const std::shared_ptr<UpgradeData>& data) { BuyUpgrade(data); });
}

// Uses the parameters stored by Init, so switching parts needs no new aggregation. Either upgrade
// can be null and is passed on as such.
void State_HangarUpgrades::UpdateCannonStatsView() {
    StatsView()->Set(selectedCannonParameters, InstalledUpgrade(), SelectedUpgrade());
}

// The button follows the part in the event, but the stats look the part up in HangarManager, so
// the manager must have stored its new selection before it raises the event.
void State_HangarUpgrades::HangarManager_OnSelectCannonUpgrade(UpgradeType type) {
    UpdateUpgradeSelectView(type);
    UpdateCannonStatsView();
}

void State_HangarUpgrades::ShowBubble(const Ref<RectTransform>& over, std::string_view term) {
    BubbleSettings hint(RectTransformBubbleTarget(over, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = Loc::Localized(term);
    Bubble::Set(hint);
}

// For an owned gun the choice goes to HangarManager, and the views follow through OnSelectUpgrade.
// Otherwise the selection stays and a bubble over the pressed part says why.
void State_HangarUpgrades::SelectUpgrade(const std::shared_ptr<UpgradeData>& data) {
    if (CanUpgrade()) {
        HangarManager::Instance()->SelectUpgrade(data);
        return;
    }
    // Needed only as an argument of GetButtonElement; its value is not used here.
    int number = 0;
    if (const auto button = UpgradeSelectView()->GetButtonElement(data, number))
        ShowBubble(RectTransform::Of(button), "Bubbles/BuyCannonToUpgradeDetail");
}

void State_HangarUpgrades::BuyUpgrade(const std::shared_ptr<UpgradeData>& data) {
    const std::shared_ptr<UpgradeData> installed = InstalledUpgrade();
    if (installed && installed->IsMaxLevel()) {
        ShowBubble(UpgradeSelectView()->UpgradeButtonTransform(), "Bubbles/Upgrade.MaxLevel");
        return;
    }
    const Ref<HangarManager> hangar = HangarManager::Instance();
    // Gun and price are fixed before the purchase, because the player may have moved to another
    // gun by the time the answer comes. Delivery and report then still name the gun that was paid
    // for.
    const CannonType type = hangar->SelectedCannonType();
    const int id = hangar->GetCurrentSelectedCannonID();
    const ResourcePack price = data->Cost();
    PurchaseHelper::TryPurchase(
        PurchaseData(Loc::Localized(data->NameLocalizationKey), data->ViewData.Ico, UpgradeSpriteSize, price),
        [self = SharedFrom(this), type, id, data, price](bool bought) {
            if (!bought) return;
            GameMetrics::SendBuyUpgrade(type, id, data->UpgradeType, data->Level, price);
            // Payment starts a delivery and does not install the level here. The screen is rebuilt
            // only if the delivery started, and that Init swaps the buy button for the speed-up
            // one.
            if (DeliveryManager::Instance()->StartDelivery(type, id, data->UpgradeType, data->Level)) {
                // Copied out so that the animation callback carries just the part.
                const UpgradeType part = data->UpgradeType;
                self->Init([part] { StatsView()->AnimateProgressBar(part); });
            }
        },
        false);
}

void State_HangarUpgrades::SpeedUpDelivery(const DeliveryData& delivery) {
    // Priced and reported as the running delivery, which the button shows: the button's copy may be from before a
    // clock moved back.
    const std::vector<DeliveryData> running =
        DeliveryManager::Instance()->GetCurrentDeliveries(delivery.cannonType, delivery.cannonID);
    // If the delivery is no longer in the list, the button's copy is used instead.
    const auto current = std::find(running.begin(), running.end(), delivery);
    const DeliveryData brought = current != running.end() ? *current : delivery;
    // The delivery that was priced is also the one completed, as the callback holds its own copy.
    // There is no redraw here: DeliveryManager_OnComplete does that.
    PurchaseHelper::TryPurchase(
        PurchaseData("", {}, {0, 0}, brought.CurrentCost()),
        [brought](bool bought) {
            if (bought) DeliveryManager::Instance()->CompleteDeliveryByTimer(brought);
        },
        false);
}

// While one ad is running, further presses are dropped.
void State_HangarUpgrades::SpeedUpDeliveryForAds(const DeliveryData& delivery) {
    if (showAds.IsRunning()) return;
    showAds = StartCoroutine(ShowAds(delivery));
}

// Takes the delivery by value, as it is needed again after the ad, when the button's reference may
// have gone.
Routine State_HangarUpgrades::ShowAds(DeliveryData delivery) {
    using Template::Ads::AdsResult;
    const auto ads = Scenes::Find<Template::Ads::AdsManager>(Inactive::Include);
    // A scene without an ads manager counts as a failed showing and gets the same bubble.
    const AdsResult result =
        ads ? co_await ads->TryShowRewarded(true, std::string(SpeedUpForAdsPlacement)) : AdsResult::Failed;
    // A watched ad completes the delivery by the same call as a paid speed-up. Results other than
    // Finished and Failed change nothing.
    if (result == AdsResult::Finished) DeliveryManager::Instance()->CompleteDeliveryByTimer(delivery);
    if (result == AdsResult::Failed)
        ShowBubble(UpgradeSelectView()->SpeedUpButtonTransform(), "Bubbles/AdvertisementNotAvailable");
    showAds = {};
}

// Init runs for a delivery to any gun, but the button effect is played only if that gun is on
// show. The button is looked up after Init, which has refilled the view by then.
void State_HangarUpgrades::DeliveryManager_OnComplete(DeliveryData delivery) {
    const UpgradeType part = delivery.upgradeType;
    Init([part] { StatsView()->AnimateProgressBar(part); });
    const Ref<HangarManager> hangar = HangarManager::Instance();
    if (delivery.cannonType == hangar->SelectedCannonType() &&
        delivery.cannonID == hangar->GetCurrentSelectedCannonID())
        if (const auto button = UpgradeSelectView()->GetButtonElement(part)) button->PlayUpgradeAnimation();
    // Ends the setting that Enter turns on for the tutorial, without waiting for the screen to be
    // left.
    DeliveryManager::Instance()->SetDeliveryShowState(false);
}

}  // namespace GameCore
