/*
 * Shows the guns of the selected type and redraws the screen from the managers' data when the
 * selection, ownership or a promotion changes. Enter subscribes to the events, sets up the layers
 * and calls Init, which refills the views and gives the main button one of three states: go to
 * upgrades, select, or buy. Two selections are in play: the gun on show, held by HangarManager,
 * and the gun in use, held by Player. A purchase passes from the button through BuyCannon's checks
 * to DoPurchase, which records ownership; the handler for acquired guns then makes the gun current
 * and calls Init again.
 */
#include "game/flow/states/State_HangarCannon.h"

#include "battle/cannon/records/CannonCollection.h"
#include "battle/cannon/records/CannonsManager.h"
#include "engine/core/Log.h"
#include "game/campaign/CampaignManager.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "game/profile/Player.h"
#include "meta/hangar/HangarManager.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/GradeRecommendationHelper.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/DialogPresets.h"
#include "screens/hangar/UICannonSelect.h"
#include "screens/hangar/UICannonStats.h"
#include "screens/notifications/NotificationsManager.h"
#include "services/analytics/GameMetrics.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "shop/PurchaseHelper.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using MetricService::FirebaseController;

namespace GameCore {

namespace {
// Goes with the gun's icon into both the affordability check and the purchase itself, so the two
// describe the item alike.
const Vector2 CannonSpriteSize{640, 295};
constexpr float CampaignBubbleTime = 2.0f;  // s
}  // namespace

// The list is taken by value and moved in; Enter later hands it to the screen's UI state.
State_HangarCannon::State_HangarCannon(std::vector<UIStatePtr> states) : returnAdditionalUIStates(std::move(states)) {}

// Looked up on the main layer at each call instead of being held, so it can be used only once the
// layer has this screen's UI state.
Ref<UICannonSelect> State_HangarCannon::CannonSelectView() {
    return UIManager::MainLayer()->GetElement<UICannonSelect>();
}

Ref<UICannonStats> State_HangarCannon::StatsView() { return UIManager::MainLayer()->GetElement<UICannonStats>(); }

// Both managers must agree. With gun 3 on show while the player uses gun 2, the second comparison
// fails and the button offers to select gun 3 instead of leading to upgrades.
bool State_HangarCannon::IsCurrentlySelected(CannonType type, int cannonID) {
    return HangarManager::Instance()->GetSelectedCannonID(type) == cannonID &&
           Player::Instance()->GetCurrentCannonID(type) == cannonID;
}

bool State_HangarCannon::IsCannonAcquired(CannonType type, int cannonID) {
    return Player::Instance()->IsCannonAcquired({type, cannonID});
}

bool State_HangarCannon::IsCannonPlayable(CannonType type, int cannonID) {
    return CannonCollection::Get()->GetCannonInfo(type, cannonID).IsPlayable();
}

bool State_HangarCannon::IsCannonAvailable(const CannonData& data) {
    return CannonsManager::Instance()->IsCannonAvailable(data.Key());
}

// Joins the two locks that BuyCannon tests one at a time, where each has its own bubble. The list
// view gets this joined form for its buttons.
bool State_HangarCannon::IsAvailableToPurchase(const CannonData& data) {
    return IsCannonAvailable(data) && IsCannonPlayable(data.Type(), data.ID());
}

// A missing promotions manager counts as no promotion, so neither the price methods nor the list
// view have to test for it.
std::optional<CannonPromoData> State_HangarCannon::PromoOf(CannonKey key) {
    const Ref<CannonsPromoManager> promotions = CannonsPromoManager::Instance();
    return promotions ? promotions->GetCurrentPromoData(key) : std::nullopt;
}

// The Buy button gets this optional beside the list price, while PriceOf folds both into a single
// amount.
std::optional<ResourcePack> State_HangarCannon::DiscountOf(CannonKey key) {
    const auto promo = PromoOf(key);
    return promo ? std::optional(promo->DiscountCostData.GetCostPackWithDiscount()) : std::nullopt;
}

// Worked out afresh at each call: a list price of 500 with a promotion at 400 gives 400, and 500
// again once the promotion is over. Keep the result in a local where one amount must hold through
// several steps.
ResourcePack State_HangarCannon::PriceOf(const CannonData& data) {
    return DiscountOf(data.Key()).value_or(data.Price());
}

bool State_HangarCannon::IsRecommendedCannon(const CannonData& data) {
    return CannonsManager::Instance()->IsRecommendedCannon(data);
}

Routine State_HangarCannon::Enter() {
    FirebaseController::Log("Entering State_HangarCannon.");
    // These subscriptions are matched one for one in Exit. A handler added here needs its
    // counterpart there, or it would still be called after the state has been left.
    HangarManager::OnSelectCannonType->Subscribe(this, &State_HangarCannon::HangarManager_OnSelectCannonType);
    HangarManager::OnSelectCannon->Subscribe(this, &State_HangarCannon::HangarManager_OnSelectCannon);
    DeliveryManager::OnComplete->Subscribe(this, &State_HangarCannon::DeliveryManager_OnComplete);
    Player::Instance()->OnCannonAcquired.Subscribe(this, &State_HangarCannon::OnCannonAcquired);
    CannonsPromoManager::OnComplete->Subscribe(this, &State_HangarCannon::CannonsPromoManager_OnComplete);

    // Must come before Init, which fetches its views from this layer.
    UIManager::MainLayer()->SetState(UIStateCollection::HangarCannon(returnAdditionalUIStates));
    UIManager::NotificationLayer()->SetState({UIKey<NotificationsManager>()});
    Init();
    HangarManager::Instance()->SetState(HangarState::Cannons);
    DeliveryManager::Instance()->SetActive(true);
    co_return;
}

Routine State_HangarCannon::Exit() {
    FirebaseController::Log("Exiting State_Hangar.");
    HangarManager::OnSelectCannonType->Unsubscribe(this, &State_HangarCannon::HangarManager_OnSelectCannonType);
    HangarManager::OnSelectCannon->Unsubscribe(this, &State_HangarCannon::HangarManager_OnSelectCannon);
    DeliveryManager::OnComplete->Unsubscribe(this, &State_HangarCannon::DeliveryManager_OnComplete);
    Player::Instance()->OnCannonAcquired.Unsubscribe(this, &State_HangarCannon::OnCannonAcquired);
    CannonsPromoManager::OnComplete->Unsubscribe(this, &State_HangarCannon::CannonsPromoManager_OnComplete);
    co_return;
}

// A full rebuild that takes its data from the managers, so it can be run again at any time while
// the screen is up. Besides entry, it serves a new type, a new gun, a gained gun and a promotion
// that ended without one.
void State_HangarCannon::Init() {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const auto cannons = HangarManager::GetCannonsInfoDataPairs(hangar->GetAllCannonsSelectedType());
    // Picking a gun only informs HangarManager; this state redraws when OnSelectCannon reaches it.
    // The callback holds the hangar and not this state.
    CannonSelectView()->Set(
        hangar->SelectedCannonData(), cannons, [hangar](const CannonInfo& info) { hangar->SelectCannon(info); },
        &PromoOf);
    // The view first gets the gun, then its aggregated upgrade parameters, and the bars are
    // animated only when both are in place.
    StatsView()->Set(hangar->SelectedCannonData());
    UpdateCannonStatsView();
    StatsView()->AnimateProgressBars();
    UpdateCannonSelectViewState(hangar->SelectedCannonType(), hangar->GetCurrentSelectedCannonID());
    hangar->SetCameraToCurrentSelectedCannon(HangarState::Cannons, true);
}

void State_HangarCannon::UpdateCannonStatsView() {
    StatsView()->Set(HangarManager::Instance()->GetAggregatedUpgradesParametersSelectedCannon());
}

// The cases go from narrow to wide: in use, owned, not owned. Were ownership tested first, the gun
// in use would get a Select button as well.
void State_HangarCannon::UpdateCannonSelectViewState(CannonType type, int cannonID) {
    const Ref<UICannonSelect> view = CannonSelectView();
    view->UpdateButtonsView(cannonID, Player::Instance()->GetCurrentCannonID(type), &IsCannonAcquired,
                            &IsAvailableToPurchase, &IsRecommendedCannon);
    if (IsCurrentlySelected(type, cannonID)) {
        view->SetCurrentlySelectedState([this] { ToUpgrades(); }, CalculateSelectedCannonRecommendationCount());
        return;
    }
    if (IsCannonAcquired(type, cannonID)) {
        // The callback keeps the type and ID it was drawn with, so a press acts on the gun the
        // button was shown for.
        view->SetSelectState([this, type, cannonID] { OnSelectCurrent(type, cannonID); }, [this] { ToUpgrades(); },
                             CalculateSelectedCannonRecommendationCount());
        return;
    }
    const CannonData row = CannonsConfig::Instance()->GetData(type, cannonID);
    const CannonInfo info = CannonCollection::Get()->GetCannonInfo(type, cannonID);
    // The last argument carries the availability lock alone. A gun that is available but not yet
    // playable still gets the callback, and BuyCannon answers the press with a bubble.
    view->SetBuyState(
        row.Price(), DiscountOf(row.Key()), [this, row, info] { StartCoroutine(BuyCannon(row, info)); },
        !IsCannonAvailable(row));
}

// Counts for the gun selected in the hangar and takes no arguments, so the count fits the buttons
// only when they are updated for that same gun, as Init does.
int State_HangarCannon::CalculateSelectedCannonRecommendationCount() {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    const UpgradeDataList installed = hangar->GetUpgradesSelectedCannon(0, true);
    const UpgradeDataList next = hangar->GetUpgradesSelectedCannon(1, false);
    if (!Player::Instance()->IsCannonPassRecommendations()) return 0;
    return GradeRecommendationHelper::GetRecommendationCount(hangar->SelectedCannonType(),
                                                             hangar->GetCurrentSelectedCannonID(), installed, next,
                                                             CampaignManager::CurrentCampaignStoryMissionKey());
}

// False keeps the upgrade part already selected instead of jumping to a recommended one; true asks
// the next screen to show recommendations.
void State_HangarCannon::ToUpgrades() {
    GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(false, true, std::vector<UIStatePtr>{}));
}

// Only the buttons are redrawn, since the gun on show stays the same; the button then turns from
// Select to the way into upgrades. A press for the gun already in use leaves the profile
// untouched.
void State_HangarCannon::OnSelectCurrent(CannonType type, int cannonID) {
    if (IsCurrentlySelected(type, cannonID)) return;
    Player::Instance()->SetCurrentCannonID({type, cannonID});
    UpdateCannonSelectViewState(type, cannonID);
}

// The bubble sits on the top edge of the Buy button and takes its width. The time-out is passed on
// as given: -1 for the missions lock, CampaignBubbleTime for the campaign lock.
void State_HangarCannon::ShowBuyBubble(const std::string& text, float timeOut) {
    const Ref<RectTransform> button = CannonSelectView()->BuyButtonTransform();
    BubbleSettings hint(RectTransformBubbleTarget(button, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.canAlignByRightSideTarget = true;
    hint.targetWidth = button->Size().x;
    hint.text = text;
    hint.timeOut = timeOut;
    Bubble::Set(hint);
}

// The arguments are copies because the coroutine suspends on the check and the dialog, and
// references into the button's callback might not live that long.
Routine State_HangarCannon::BuyCannon(CannonData data, CannonInfo info) {
    if (!IsCannonPlayable(info.Type(), info.ID())) {
        ShowBuyBubble(Loc::Localized("Bubbles/Cannons.Lock.EnoughMissions"), -1);
        co_return;
    }
    if (!IsCannonAvailable(data)) {
        ShowBuyBubble(Loc::Localized(fmt::format("Bubbles/Cannons.Lock.Campaign{0}", data.MinRequirementCampaign())),
                      CampaignBubbleTime);
        co_return;
    }
    // A gun whose campaign has been reached is bought without a question. With a required campaign
    // of 3, a player in campaign 3 or 4 goes straight on, while one in campaign 2 who may already
    // have the gun must confirm a warning first.
    if (CampaignManager::CurrentCampaign() >= data.MinRequirementCampaign()) {
        DoPurchase(data, info);
        co_return;
    }
    // One pass checks and confirms one price. If the player agrees to 400 just after the promotion
    // ended, PriceOf now gives 500, so the next pass checks that 500 can be paid and asks again.
    while (true) {
        // The Buy button shows what the purchase charges: a running promotion's price.
        const ResourcePack price = PriceOf(data);
        const CheckCanPurchaseResultPtr check = co_await PurchaseHelper::CheckCanPurchase(
            PurchaseData(Loc::Localized(info.Name()), info.Ico(), CannonSpriteSize, price));
        if (!check->CanPurchase()) co_return;
        const DialogResult answer = co_await Dialog::ShowDialog(
            [data, price](UIDialog& dialog) { DialogPresets::InitAsWarningPremiumCannon(dialog, data, price); });
        // An empty answer counts as a refusal, like any button other than Ok.
        if (!answer || !answer->Is<Ok_DialogButton>()) co_return;
        // A promotion that ended while the dialog was open changes the price: the player is asked again at the new one.
        if (PriceOf(data) == price) break;
    }
    DoPurchase(data, info);
}

// Nothing suspends between BuyCannon's last price comparison and this reading, so the amount
// charged is the one confirmed. It is read once and captured, which keeps the reported price equal
// to the charged one even if the promotion ends meanwhile.
void State_HangarCannon::DoPurchase(const CannonData& data, const CannonInfo& info) {
    const ResourcePack price = PriceOf(data);
    // The callback copies the gun's data, as the references belong to a coroutine that may have
    // finished before the answer comes.
    PurchaseHelper::TryPurchase(
        PurchaseData(Loc::Localized(info.Name()), info.Ico(), CannonSpriteSize, price),
        [data, info, price](bool bought) {
            if (!bought) return;
            Player::Instance()->SetCannonAcquired(data.Key(), true);
            GameMetrics::SendBuyCannon(data.Type(), data.ID(), price);
            UIManager::MainLayer()->AddState(UIStateCollection::CannonUnlocked(info.Name(), info.Ico()));
        },
        false);
}

// A delivery for a gun that is not on show changes nothing visible here. Type and ID are compared
// together, as guns are identified by the pair.
void State_HangarCannon::DeliveryManager_OnComplete(DeliveryData delivery) {
    const Ref<HangarManager> hangar = HangarManager::Instance();
    if (delivery.cannonType == hangar->SelectedCannonType() &&
        delivery.cannonID == hangar->GetCurrentSelectedCannonID())
        UpdateCannonStatsView();
}

// When the gun was acquired, OnCannonAcquired does the redraw. Otherwise the promotion is simply
// over, and Init takes its price off the screen.
void State_HangarCannon::CannonsPromoManager_OnComplete(CannonKey, bool acquired) {
    if (!acquired) Init();
}

// The gun is made current before Init, so that if it is on show its button leads to upgrades at
// once and does not ask for a selection.
void State_HangarCannon::OnCannonAcquired(CannonKey key) {
    Player::Instance()->SetCurrentCannonID(key);
    Init();
}

}  // namespace GameCore
