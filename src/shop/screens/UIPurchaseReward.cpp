/*
 * Builds cards for a purchase or a resource pack, puts the reward screen up, waits for OK and
 * sends the resources to the header. Both ShowReward overloads close the last reward, reset the OK
 * flag and lay out the cards before they hand over to Present, which runs the screen until its
 * state closes. AddResourceRow links the two halves: it notes the row's transform in
 * _flyResources, and Present starts the flights from there. OnDisabled empties the cards and that
 * list, so an old state has to be closed before new cards are made.
 */
#include "shop/screens/UIPurchaseReward.h"

#include <stdexcept>
#include <utility>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/content/Fields.h"
#include "engine/content/Types.h"
#include "engine/core/Log.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/states/State_Menu.h"
#include "game/profile/Player.h"
#include "screens/header/UIHeader.h"
#include "screens/mission/ResourcesFly.h"
#include "screens/notifications/NotificationsManager.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "shop/ShopController.h"
#include "shop/items/Goods.h"
#include "shop/items/IShopItem_Cannon.h"
#include "toolkit/extensions/ExtensionMethods.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;
using GameCore::FirebaseController;
using GameCore::ResourcePack;
using GameCore::ResourceType;
using GameCore::UIManager;

namespace Vuroza::PurchaseRewardScreen {

REGISTER_TYPE(UIPurchaseRewardItemDetailed, Component);
REGISTER_TYPE(UIPurchaseReward, GameCore::UIElement);

namespace {

constexpr float CloseDelayAfterOk = 1.2f;  ///< real seconds, for the resources to take off

Ref<GameCore::NotificationsManager> Toasts() {
    return UIManager::NotificationLayer()->GetElement<GameCore::NotificationsManager>();
}

}  // namespace

// The three required parts are used below without a null check; the tweener is optional, and Set
// skips the entrance when there is none.
void UIPurchaseRewardItemDetailed::Describe(Fields<UIPurchaseRewardItemDetailed>& fields) {
    fields.Required("mainImageBig", &UIPurchaseRewardItemDetailed::_mainImageBig)
        .Required("mainImageSmall", &UIPurchaseRewardItemDetailed::_mainImageSmall)
        .Required("detailsContainer", &UIPurchaseRewardItemDetailed::_detailsContainer)
        .Add("tweener", &UIPurchaseRewardItemDetailed::_tweener);
}

// Has to come before the card's rows are added: it destroys whatever the details container holds,
// so a later call would take the rows away while _flyResources still refers to their transforms.
void UIPurchaseRewardItemDetailed::Set(Sprite mainSprite, const std::vector<Ref<UIPurchaseRewardItem>>& details) {
    _mainImageBig->SetSprite(mainSprite);
    _mainImageSmall->SetSprite(std::move(mainSprite));
    ExtensionMethods::DestroyChildren(_detailsContainer);
    for (const auto& detail : details) AddDetail(detail);
    SetSize(true);
    if (_tweener) _tweener->Play(true, 0.0f);
}

// Keeps exactly one of the two images active. Set gives both the same sprite, so a change of size
// needs no new picture.
void UIPurchaseRewardItemDetailed::SetSize(bool big) {
    _mainImageBig->GetObject()->SetActive(big);
    _mainImageSmall->GetObject()->SetActive(!big);
}

void UIPurchaseRewardItemDetailed::AddDetail(const Ref<UIPurchaseRewardItem>& detail) {
    detail->GetTransform()->SetParent(_detailsContainer);
}

void UIPurchaseRewardItemDetailed::FinaliseDetails() { Layout::RebuildNow(RectTransform::Of(_detailsContainer)); }

// Consumable reads the member ShopItem, not the parameter, which has been moved from by then. This
// relies on ShopItem being declared first in the struct. A null item gives a null Consumable.
UIPurchaseReward::SerializedShopItem::SerializedShopItem(std::shared_ptr<Shop::IShopItem_Cannon> shopItem)
    : ShopItem(std::move(shopItem)), Consumable(ShopItem ? ShopItem->Consumable() : nullptr) {}

void UIPurchaseReward::Describe(Fields<UIPurchaseReward>& fields) {
    fields.Required("itemTemplate", &UIPurchaseReward::_itemTemplate)
        .Required("itemDetailTemplate", &UIPurchaseReward::_itemDetailTemplate)
        .Required("itemsContainer", &UIPurchaseReward::_itemsContainer)
        .Add("resourceSpriteCollections", &UIPurchaseReward::_resourceSpriteCollections)
        .Add("noAdsSprite", &UIPurchaseReward::_noAdsSprite)
        .Add("noAdsSpriteSmall", &UIPurchaseReward::_noAdsSpriteSmall)
        .Add("unlimitedEnergySprite", &UIPurchaseReward::_unlimitedEnergySprite)
        .Add("unlimitedEnergySpriteSmall", &UIPurchaseReward::_unlimitedEnergySpriteSmall)
        .Operation("OnOkPressed", &UIPurchaseReward::OnOkPressed);
}

// The item is taken by value, so the routine's frame owns it across the waits. ShopItem has to be
// set, since its key is read at once.
Routine UIPurchaseReward::ShowReward(SerializedShopItem item) {
    const std::string key = item.ShopItem->Key();
    FirebaseController::Log("Showing purchase reward for " + key + "...");
    CloseLastReward();
    // An OK left over from the last reward would end Present's wait at once.
    _isOkPressed = false;
    Fill(item);
    co_await Present(Shop::ResourceToShopCasting::ToResourcePack(item.Consumable));
    FirebaseController::Log("Showing purchase reward for " + key + " finished.");
}

Routine UIPurchaseReward::ShowReward(ResourcePack pack) {
    FirebaseController::Log("Showing custom resources reward... started");
    CloseLastReward();
    _isOkPressed = false;
    Clear();
    for (const GameCore::Resource& resource : pack) {
        // A type without a collection gives an empty sprite, but still gets its card, row and
        // flight.
        const auto collection =
            std::ranges::find(_resourceSpriteCollections, resource.Key(), &ResourceSpriteCollection::_resourceType);
        const auto card = CreateCard(
            collection != _resourceSpriteCollections.end() ? collection->SpriteFor(resource.Value()) : Sprite());
        AddResourceRow(card, resource.Key(), resource.Value());
        card->FinaliseDetails();
    }
    co_await Present(pack);
    FirebaseController::Log("Showing custom resources reward finished.");
}

Routine UIPurchaseReward::Present(ResourcePack shown) {
    // The pause is keyed by this screen and lifted in OnDisabled, not here, so it also ends when
    // the screen is disabled before this routine is through.
    if (const auto toasts = Toasts()) toasts->AddPauseReason(this);
    const auto layer = UIManager::MainLayer();
    // A new level's window still to come in the lobby counts the level's pay in itself: until then the header and
    // the flights leave that pay out, as the header did before this window.
    const auto levelPay = [] { return GameCore::State_Menu::LevelPayOutOfHeader(); };
    // The routine keeps its own pointer to the state: _state may belong to a later reward by the
    // time this one closes.
    const GameCore::UIStatePtr state = GameCore::UIStateCollection::PurchaseReward();
    _state = state;
    layer->AddState(state);
    if (const auto header = layer->GetElement<GameCore::UIHeader>()) {
        shown.Merge(levelPay());
        header->SubtractItemPackFromView(shown);
    }
    GameCore::PlayInterfaceSound("RewardPurchase");
    co_await Until([this] { return _isOkPressed; });
    // Read afresh, since the level's pay may have changed while the player was looking at the
    // reward.
    const ResourcePack leftOut = levelPay();
    // The flights start while the screen is still up, because their origins are transforms of rows
    // that Clear destroys.
    for (const auto& [pack, from] : _flyResources) {
        const auto flight = std::make_shared<GameCore::Sq_ResourcesFly>(pack, from);
        flight->LeaveOut(leftOut);
        StartRoutine(flight->Routine());
    }
    co_await RealSeconds(CloseDelayAfterOk);
    // The shop that the player opened over the reward meanwhile, from the header's premium, stays: closed from under
    // it, the reward would hide the header that the shop shows too, and the shop would be left without a way back.
    // The reward goes once it is on top again; one that a later reward has taken over is gone already.
    co_await layer->CloseWhenOnTop(state);
    // Reset only if it is still this reward's; otherwise CloseLastReward would lose the state of
    // the later reward and could not close it.
    if (_state == state) _state = nullptr;
}

void UIPurchaseReward::CloseLastReward() {
    // One reward at a time: a purchase made in the shop opened over the last reward takes the screen over, and the
    // last reward's state goes first, or it would come back on top with this screen when the shop closes.
    const GameCore::UIStatePtr last = std::exchange(_state, nullptr);
    const auto layer = UIManager::MainLayer();
    // Present resets _state only after its close has finished, so the state may have left the
    // layer already; Holds keeps it from being closed twice.
    if (last && layer->Holds(last)) layer->CloseState(last);
}

// Makes one card, and the type of the good decides its picture size and rows. Runs before Present,
// so a good that matches no branch throws with no state added and no toasts paused.
void UIPurchaseReward::Fill(const SerializedShopItem& item) {
    Clear();
    const std::string key = item.ShopItem->Key();
    Log::Info("[UIPurchaseReward] Showing reward for " + key);
    const auto controller = Shop::ShopController::Instance();
    const auto picture = controller ? controller->TryGetShopItemSpriteByKey(key) : std::nullopt;
    const auto card = CreateCard(picture.value_or(Sprite()));
    const auto& good = item.Consumable;
    if (const auto resource = std::dynamic_pointer_cast<Shop::CannonResource>(good)) {
        AddResourceRow(card, resource->Type(), resource->Amount());
    } else if (const auto pack = std::dynamic_pointer_cast<Shop::StarterPack>(good)) {
        card->SetSize(false);
        for (const auto& reward : pack->CurrencyReward()) AddResourceRow(card, reward->Type(), reward->Amount());
    } else if (const auto noAds = std::dynamic_pointer_cast<Shop::NoAds>(good)) {
        // Set brings back the big picture and empties the rows, so the size and the rows have to
        // follow it.
        card->Set(_noAdsSprite);
        card->SetSize(false);
        AddTextRow(card, Loc::Localized("SpecialOffers/NoAds.shop.short"), _noAdsSpriteSmall);
        for (const auto& reward : noAds->CurrencyReward()) AddResourceRow(card, reward->Type(), reward->Amount());
    } else if (const auto unlimited = std::dynamic_pointer_cast<Shop::UnlimitedResourceTime>(good)) {
        card->Set(_unlimitedEnergySprite);
        AddTextRow(card,
                   "<sprite=\"InfinityIcon\" index=0> " +
                       GameCore::ResourceHelper::GetResourceName(unlimited->Type(), true, 1),
                   _unlimitedEnergySpriteSmall);
    } else if (!std::dynamic_pointer_cast<Shop::PremiumConsumable>(good)) {
        // Premium goods skip this branch and keep a card without rows. For the rest, typeid on a
        // reference to a polymorphic object gives its real class, so the message names the good
        // that has no branch.
        const auto& goodRef = *good;
        throw std::logic_error("Purchase reward display not implemented for consumable " +
                               PlainTypeName(typeid(goodRef)));
    }
    card->FinaliseDetails();
}

Ref<UIPurchaseRewardItemDetailed> UIPurchaseReward::CreateCard(Sprite sprite) {
    const Ref<UIPurchaseRewardItemDetailed> card = Instantiate(_itemTemplate, _itemsContainer);
    card->GetObject()->SetActive(true);
    card->Set(std::move(sprite));
    return card;
}

void UIPurchaseReward::AddResourceRow(const Ref<UIPurchaseRewardItemDetailed>& card, ResourceType type,
                                      int64_t amount) {
    const Ref<UIPurchaseRewardItem> row = Instantiate(_itemDetailTemplate, card->DetailsContainer());
    row->GetObject()->SetActive(true);
    row->SetResource(type, amount);
    card->AddDetail(row);
    // One flight for each row, with the row's own amount: rows of 100 and 50 of the same resource
    // fly as two, not as one of 150.
    _flyResources.emplace_back(ResourcePack{{type, amount}}, row->GetTransform());
}

// Adds nothing to _flyResources, so what the row names does not fly to the header.
void UIPurchaseReward::AddTextRow(const Ref<UIPurchaseRewardItemDetailed>& card, const std::string& text, Sprite icon) {
    const Ref<UIPurchaseRewardItem> row = Instantiate(_itemDetailTemplate, card->DetailsContainer());
    row->GetObject()->SetActive(true);
    row->Set(text, std::move(icon));
    card->AddDetail(row);
}

void UIPurchaseReward::Clear() {
    _flyResources.clear();
    ExtensionMethods::DestroyChildren(_itemsContainer);
}

void UIPurchaseReward::OnDisabled() {
    if (const auto toasts = Toasts()) toasts->RemovePauseReason(this);
    Clear();
}

}  // namespace Vuroza::PurchaseRewardScreen
