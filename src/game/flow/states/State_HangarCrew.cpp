/*
 * Shows the crew members with their abilities and raises an ability by one level, for resources or
 * for a rewarded ad. Init builds the list and ShowDetails fills the panel for the selected ability
 * and its next level; both ways of paying write the new level to Player and end in
 * AnimatedUpdateView. The selection is static and so outlives a visit, while the ad handle belongs
 * to the state object and keeps a second ad from starting. Enter has to set the main layer before
 * Init, because the view is fetched from it.
 */
#include "game/flow/states/State_HangarCrew.h"

#include "engine/content/LoadingStep.h"
#include "engine/core/Log.h"
#include "engine/routine/Wait.h"
#include "engine/scene/Scenes.h"
#include "engine/storage/Preferences.h"
#include "game/flow/UIStateCollection.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/crew/CrewConfigs.h"
#include "meta/crew/CrewUpgradeAdsManager.h"
#include "meta/upgrades/DeliveryManager.h"
#include "missions/tutorial/graph/TutorialProducer.h"
#include "screens/crew/UICrew.h"
#include "screens/notifications/NotificationsManager.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "services/analytics/ads/AdsManager.h"
#include "shop/PurchaseHelper.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/bubbles/Bubble.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using MetricService::FirebaseController;

namespace GameCore {
namespace {
constexpr float TutorialDelay = 0.2f;  ///< s from entry to the first visit's tutorial
}

CrewAbilityType State_HangarCrew::SelectedCrewAbilityType() {
    return _selectedCrewAbilityType->value_or(CrewAbilityType::CritDamage);
}

Ref<UICrew> State_HangarCrew::CrewView() { return UIManager::MainLayer()->GetElement<UICrew>(); }

// The lack of a crew save marks the first visit. Besides starting the tutorial, this holds back ad
// offers through AbilityTypeForAds.
bool State_HangarCrew::ShouldStartTutorial() { return !Player::Instance()->PlayerCrewData.HasSave(); }

// Empty while the tutorial is due or when there is no ads manager. Callers compare the result
// directly with an ability type, and an empty optional equals none of them.
std::optional<CrewAbilityType> State_HangarCrew::AbilityTypeForAds() {
    if (ShouldStartTutorial()) return std::nullopt;
    const Ref<CrewUpgradeAdsManager> ads = CrewUpgradeAdsManager::Instance();
    return ads ? ads->TryGetTypeForAds() : std::nullopt;
}

const CrewMemberInfo* State_HangarCrew::GetMember(CrewAbilityType type) {
    return ConfigsProvider::GetConfig<CrewMembersConfig>()->GetCrewMember(type);
}

Routine State_HangarCrew::Enter() {
    DeliveryManager::OnComplete->Subscribe(this, &State_HangarCrew::DeliveryManager_OnComplete);
    DeliveryManager::Instance()->SetActive(true);
    Log::Info("Entering State_HangarCrew");
    FirebaseController::Log("Entering State_HangarCrew.");
    // Has to precede Init, which reads the selection; it overrides whatever an earlier visit left
    // in the static field.
    if (ShouldStartTutorial()) SetSelectedCrewAbilityType(CrewAbilityType::CritDamage);
    Log::Info("event send for crew");
    Log::Info("calling collection ui hangar crew");
    UIManager::MainLayer()->SetState(UIStateCollection::HangarCrew({}));
    UIManager::NotificationLayer()->SetState({UIKey<NotificationsManager>()});
    // Updated before Init, which asks the same manager which ability to offer.
    if (const Ref<CrewUpgradeAdsManager> ads = CrewUpgradeAdsManager::Instance()) ads->UpdateOpenCount();
    Init();
    if (ShouldStartTutorial()) {
        Log::Info("Should start tutorial");
        DeliveryManager::Instance()->SetDeliveryShowState(true);
        // The screen stands while the lesson waits to start: what is met meanwhile is play.
        const PlayWithinLoadingStep play;
        co_await Seconds(TutorialDelay);
        StartHangarTutorial("CrewTutorial");
    }
}

Routine State_HangarCrew::Exit() {
    DeliveryManager::OnComplete->Unsubscribe(this, &State_HangarCrew::DeliveryManager_OnComplete);
    // Cleared whether or not the tutorial raised it, so the setting does not outlast the screen.
    DeliveryManager::Instance()->SetDeliveryShowState(false);
    co_return;
}

// Also runs when a delivery completes. The refund comes first, so the abilities read below are
// those that stand after it.
void State_HangarCrew::Init() {
    Log::Info("Try refund");
    TryRefundCrew();
    Log::Info("Refund finished");
    CrewMap crew;
    for (const CrewMemberInfo& member : ConfigsProvider::GetConfig<CrewMembersConfig>()->Members()) {
        CrewAbilities abilities;
        for (const CrewAbilityType type : member.CrewAbilities())
            abilities.insert_or_assign(type, CrewHelper::GetCrewAbility(type));
        crew.emplace_back(member, std::move(abilities));
    }
    // Read once, so the list and the detail panel show the same ability.
    const CrewAbilityType selected = SelectedCrewAbilityType();
    CrewView()->Set(
        crew, [this](const CrewAbility& ability) { OnSelectAbility(ability); }, selected,
        &CrewHelper::CanUpgradeAbility, AbilityTypeForAds());
    ShowDetails(CrewHelper::GetCrewAbility(selected), false);
}

// The next level is requested even at the top one; the view learns separately, through IsMaxLevel,
// that there is nothing more to buy. If no member has the ability, the description is left as it
// was but both buttons are still updated.
void State_HangarCrew::ShowDetails(const CrewAbility& current, bool animate) {
    const CrewAbilityType type = current.info.AbilityType();
    const CrewAbilityData next = CrewHelper::GetNextLevelCrewAbilityData(type);
    const Ref<UICrew> view = CrewView();
    if (const CrewMemberInfo* member = GetMember(type))
        view->SetAbilityInfo(*member, current, next, &CrewHelper::IsMaxLevel, CrewHelper::AbilityMaxLevel(type),
                             CrewHelper::GetAbilityScope(type), animate);
    view->SetBuyButton(
        next, [this](const CrewAbilityData& level) { OnBuyAbility(level); }, CrewHelper::IsMaxLevel(type), animate);
    UpdateUpgradeButton(next);
}

// The flag is set even when there was nothing to pay back, so the refund is worked out once and
// later calls return at the first line. It is written after the refund and committed at once.
void State_HangarCrew::TryRefundCrew() {
    if (SavedRecord::ReadFlag(RefundedKey)) return;
    const ResourcePack refund = CrewHelper::RefundCrewUpgradesResources();
    if (refund.begin() != refund.end()) UIManager::MainLayer()->AddState(UIStateCollection::CrewRefund(refund));
    Preferences::SetInt(RefundedKey, 1);
    Preferences::Commit();
}

void State_HangarCrew::ShowBubble(const Ref<RectTransform>& over, std::string_view term) {
    BubbleSettings hint(RectTransformBubbleTarget(over, RectTransformBubbleTarget::RectSide::Top));
    hint.direction = {0, 1};
    hint.text = Loc::Localized(term);
    Bubble::Set(hint);
}

// A locked ability only gets a bubble over its own element, and the selection and panel stay as
// they are.
void State_HangarCrew::OnSelectAbility(const CrewAbility& ability) {
    if (ability.info.IsLocked()) {
        if (const auto button = CrewView()->GetCrewAbilityElement(ability.data.crewAbilityType))
            ShowBubble(RectTransform::Of(button), "Bubbles/InNextUpdates");
        return;
    }
    // Stored as well as shown, because Init and AnimatedUpdateView later take the ability from
    // here.
    SetSelectedCrewAbilityType(ability.info.AbilityType());
    CrewView()->UpdateAbilityButtonsView(ability.info.AbilityType());
    ShowDetails(ability, false);
}

void State_HangarCrew::OnBuyAbility(const CrewAbilityData& next) {
    if (CrewHelper::IsMaxLevel(next.crewAbilityType)) {
        ShowBubble(CrewView()->BuyButtonTransform(), "Bubbles/Upgrade.MaxLevel");
        return;
    }
    // Only the price is filled in. The callback holds a shared reference to the state, which keeps
    // it alive until the purchase is answered.
    PurchaseHelper::TryPurchase(
        PurchaseData("", {}, {0, 0}, next.GetCostData().GetResourcePack()),
        [self = SharedFrom(this), next](bool bought) {
            if (!bought) return;
            // Buying the ability on offer with resources uses up the offer just as the ad would.
            // The offer is compared before the new level is written, and a match also proves that
            // the manager exists.
            if (AbilityTypeForAds() == next.crewAbilityType) CrewUpgradeAdsManager::Instance()->MarkAsBuy();
            // Stores the level carried by the bought step and does not add to the present one:
            // going from 4 to 5 writes 5, and writing it twice still leaves 5.
            Player::Instance()->SetCrewAbilityLevel(next.crewAbilityType, next.level);
            self->AnimatedUpdateView();
        },
        false);
}

// A press while an ad is still being shown is dropped, so one ad cannot be started on top of
// another.
void State_HangarCrew::BuyForAds(const CrewAbilityData& next) {
    if (showAds.IsRunning()) return;
    showAds = StartCoroutine(ShowAds(next));
}

// The level data is a copy, since the button's reference may be gone by the time the ad ends.
Routine State_HangarCrew::ShowAds(CrewAbilityData next) {
    const auto ads = Scenes::Find<Template::Ads::AdsManager>(Inactive::Include);
    // With no ads manager in the scene, inactive ones included, the result is Failed and the
    // player sees the bubble.
    const Template::Ads::AdsResult result =
        ads ? co_await ads->TryShowRewarded(true, std::string(AdsPlacement)) : Template::Ads::AdsResult::Failed;
    switch (result) {
        case Template::Ads::AdsResult::Finished:
            CrewUpgradeAdsManager::Instance()->MarkAsBuy();
            Player::Instance()->SetCrewAbilityLevel(next.crewAbilityType, next.level);
            AnimatedUpdateView();
            break;
        case Template::Ads::AdsResult::Failed:
            ShowBubble(CrewView()->UpgradeForAdsButtonTransform(), "Bubbles/AdvertisementNotAvailable");
            break;
        // Other results give neither a level nor a message.
        default: break;
    }
    showAds = {};
}

// The ad button needs three things: a manager, an offer for this very ability, and the manager's
// consent to upgrade now.
void State_HangarCrew::UpdateUpgradeButton(const CrewAbilityData& next) {
    const Ref<CrewUpgradeAdsManager> ads = CrewUpgradeAdsManager::Instance();
    const bool visible = ads && AbilityTypeForAds() == next.crewAbilityType && ads->CanUpgrade();
    CrewView()->UpdateUpgradeForAdsButton(visible, next, [this](const CrewAbilityData& level) { BuyForAds(level); });
}

void State_HangarCrew::UpgradeAdsIcon() {
    const Ref<CrewUpgradeAdsManager> ads = CrewUpgradeAdsManager::Instance();
    CrewView()->UpdateAdsIcon(AbilityTypeForAds(), ads && ads->CanUpgrade());
}

// Reads the ability again after its level was written and updates that one entry, where Init would
// rebuild the list. The ad icon is refreshed too, as the purchase may have used up the offer.
void State_HangarCrew::AnimatedUpdateView() {
    const CrewAbility current = CrewHelper::GetCrewAbility(SelectedCrewAbilityType());
    CrewView()->UpdateAbility(current);
    ShowDetails(current, true);
    UpgradeAdsIcon();
}

}  // namespace GameCore
