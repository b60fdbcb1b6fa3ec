/*
 * Fills the shop screen and takes it apart again. Set hands this object to the scroll as its
 * adapter, which groups items by section, orders the sections, and makes and disposes of sections,
 * separators and cards. A section key travels as the name of its ShopSectionKeys value, so
 * grouping, ordering, template choice and jumping all go through EnumName or ParseEnum. Each card
 * is paired with a view model picked by the item's kind; _viewModels holds it from CreateView
 * until the matching DisposeView, and a buy press arrives through its BuyPressedEvent.
 */
#include "shop/screens/UIShop_Cannon.h"

#include <algorithm>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Enum.h"
#include "engine/content/Fields.h"
#include "game/flow/UIStateCollection.h"
#include "screens/notifications/NotificationsManager.h"
#include "services/analytics/adapters/FirebaseController.h"
#include "shop/ShopController.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "shop/items/ShopItems.h"
#include "shop/screens/UIShopBottomPanel.h"
#include "shop/widgets/UIShopSection.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Template::Shop::Impl::UI::IShopItemView;
using Template::Shop::Impl::UI::IShopSectionView;
using Template::Shop::Impl::UI::UIShopSection;

namespace Vuroza::Shop::UI {

REGISTER_TYPE(ShopCollection, Component);
REGISTER_TYPE(UIShop_Cannon, GameCore::UIElementAnimated);

namespace {

// The item must not be null. One that is not an IShopItem_Cannon makes the reference cast throw
// std::bad_cast.
const IShopItem_Cannon& GameItem(const Template::Shop::ShopItemPtr& item) {
    return dynamic_cast<const IShopItem_Cannon&>(*item);
}

// Answers false while the shop controller or its no-ads controller does not exist yet, so ads then
// count as enabled.
bool AdsAreDisabled() {
    const auto controller = ShopController::Instance();
    return controller && controller->NoAdsController() && controller->NoAdsController()->IsAdsDisabled();
}

/// The template of a resource card by the item's layout.
Ref<UIShopItemView> ByLayout(ShopItemLayout layout, const Ref<UIShopItemView>& small, const Ref<UIShopItemView>& tall,
                             const Ref<UIShopItemView>& specialOffer = nullptr) {
    if (layout == ShopItemLayout::Small) return small;
    if (layout == ShopItemLayout::Vertical_2in1) return tall;
    // Gold and silver pass no special offer template, so for them this layout falls through to the
    // exception below, as any other unlisted layout does.
    if (layout == ShopItemLayout::SpecialOffer && specialOffer) return specialOffer;
    throw std::logic_error("No card for the layout " + EnumName(layout));
}

}  // namespace

void ShopCollection::Describe(Fields<ShopCollection>& fields) {
    fields.Required("blueFreeButton", &ShopCollection::_blueFreeButton)
        .Required("greenBuyButton", &ShopCollection::_greenBuyButton)
        .Required("goldSmallTemplate", &ShopCollection::_goldSmallTemplate)
        .Required("goldTallTemplate", &ShopCollection::_goldTallTemplate)
        .Required("silverSmallTemplate", &ShopCollection::_silverSmallTemplate)
        .Required("silverTallTemplate", &ShopCollection::_silverTallTemplate)
        .Required("resourceSmallTemplate", &ShopCollection::_resourceSmallTemplate)
        .Required("resourceTallTemplate", &ShopCollection::_resourceTallTemplate)
        .Required("promoResourcesTemplate", &ShopCollection::_promoResourcesTemplate)
        .Required("noAdsTemplate", &ShopCollection::_noAdsTemplate)
        .Required("starterPackTemplate", &ShopCollection::_starterPackTemplate)
        .Required("unlimitedResourceTemplate", &ShopCollection::_unlimitedResourceTemplate)
        .Required("dailyGoldTemplate", &ShopCollection::_dailyGoldTemplate)
        .Required("dailySilverTemplate", &ShopCollection::_dailySilverTemplate)
        .Required("premiumCannonTemplate", &ShopCollection::_premiumCannonTemplate)
        .Required("premiumTemplate", &ShopCollection::_premiumTemplate);
}

// The code here uses the scroll, the bottom panel and the card collection without a null check,
// which relies on their being required fields.
void UIShop_Cannon::Describe(Fields<UIShop_Cannon>& fields) {
    fields.Required("sectionScroll", &UIShop_Cannon::_sectionScroll)
        .Required("bottomPanel", &UIShop_Cannon::_bottomPanel)
        .Add("yoomoneyWarning", &UIShop_Cannon::_yoomoneyWarning)
        .Required("gridSectionTemplate", &UIShop_Cannon::_gridSectionTemplate)
        .Required("lineSectionTemplate", &UIShop_Cannon::_lineSectionTemplate)
        .Required("sectionSeparatorTemplate", &UIShop_Cannon::_sectionSeparatorTemplate)
        .Required("shopCollection", &UIShop_Cannon::_shopCollection);
}

void UIShop_Cannon::Set(std::shared_ptr<Template::Shop::IShop> shop,
                        std::shared_ptr<PurchaseScenarioAdapter_Cannon> purchaseAdapter, bool showYoomoneyWarning) {
    // The parameters are empty after these moves, so the calls below have to use the members.
    _shop = std::move(shop);
    _purchaseAdapter = std::move(purchaseAdapter);
    // The scroll gets this screen as its adapter and the static CanShowItemInShop as its item
    // filter.
    _sectionScroll->Set(_shop, this, &UIShop_Cannon::CanShowItemInShop);
    _bottomPanel->Set(_shop);
    // Set last, so that an exception while binding the scroll or the panel leaves IsSet false.
    _isSet = true;
}

// The name must match what GroupShopItemBySection returns for the section's items; both come from
// EnumName.
void UIShop_Cannon::GoToResource(ShopSectionKeys sectionKey) {
    _sectionScroll->SetScrollToSection(EnumName(sectionKey));
}

void UIShop_Cannon::OpenAt(ShopSectionKeys sectionKey) {
    const auto layer = GameCore::UIManager::MainLayer();
    const auto shop = layer->GetElement<UIShop_Cannon>();
    // An open shop stays at the section the player is looking at: the requested one is ignored,
    // not scrolled to.
    if (shop->IsActive()) return;
    layer->AddState(GameCore::UIStateCollection::Shop_Cannon());
    shop->GoToResource(sectionKey);
}

std::string UIShop_Cannon::GroupShopItemBySection(const ShopItemPtr& item) {
    return EnumName(GameItem(item).ShopSectionKey());
}

// The numeric value of the enumerator is the position, so reordering ShopSectionKeys reorders the
// sections on screen. A name that is not an enumerator throws instead of getting a default place.
int UIShop_Cannon::SectionOrder(const std::string& sectionKey) {
    const auto section = ParseEnum<ShopSectionKeys>(sectionKey);
    if (!section) throw std::invalid_argument("No shop section is called " + sectionKey);
    return static_cast<int>(*section);
}

// No-ads and premium items decide for themselves whether they show, and a start cannon is never
// listed. An item of any other kind passes.
bool UIShop_Cannon::CanShowItemInShop(const ShopItemPtr& item) {
    if (!item) return true;
    if (const auto noAds = std::dynamic_pointer_cast<ShopItem_NoAds>(item)) return noAds->IsAvailableToBuy();
    if (const auto premium = std::dynamic_pointer_cast<ShopItem_Premium>(item)) return premium->CanShowInShop();
    if (std::dynamic_pointer_cast<ShopItem_StartCannon>(item)) return false;
    return true;
}

// Promo, Energy and Experience get the line template; every other key gets the grid.
Ref<UIShopSection> UIShop_Cannon::SelectSectionTemplate(const std::string& sectionKey) const {
    const bool line = sectionKey == EnumName(ShopSectionKeys::Promo) ||
                      sectionKey == EnumName(ShopSectionKeys::Energy) ||
                      sectionKey == EnumName(ShopSectionKeys::Experience);
    return line ? _lineSectionTemplate : _gridSectionTemplate;
}

Ref<IShopSectionView> UIShop_Cannon::CreateView(const std::string& sectionKey, const RectRef& root) {
    // Only Gold and Promo can have the top line, and only while ads are not disabled. The answer
    // is taken when the section is made; a later change of the ads state does not reach it from
    // here.
    const bool topLine = !AdsAreDisabled() && (sectionKey == EnumName(ShopSectionKeys::Gold) ||
                                               sectionKey == EnumName(ShopSectionKeys::Promo));
    const Ref<UIShopSection> section = Instantiate(SelectSectionTemplate(sectionKey), root);
    return section->Set(sectionKey, topLine);
}

// Destroys the whole scene object that carries the view, not just the component.
void UIShop_Cannon::DisposeView(const Ref<IShopSectionView>& view) {
    if (view) Destroy(view->GetRectTransform()->GetObject());
}

Ref<SceneObject> UIShop_Cannon::CreateView(const RectRef& root) { return Instantiate(_sectionSeparatorTemplate, root); }

void UIShop_Cannon::DisposeView(const Ref<SceneObject>& view) {
    if (view) Destroy(view);
}

Ref<IShopItemView> UIShop_Cannon::CreateView(const ShopItemPtr& item, const RectRef& root) {
    // The steps here are undone in DisposeView for item views: whatever is subscribed or stored
    // for a card must be released there too.
    const ViewModelPtr viewModel = InstantiateViewAndLinkViewModel(item, root);
    viewModel->BuyPressedEvent.Subscribe(this, &UIShop_Cannon::OnShopItemBuyPressed);
    _viewModels.push_back(viewModel);
    return viewModel->View();
}

// The first interface that matches decides the card, so the order of the tests matters: an item
// that implements two of them gets the card of the one tested earlier. A new kind of item needs a
// branch here, or it ends in the exception at the bottom.
ViewModelPtr UIShop_Cannon::InstantiateViewAndLinkViewModel(const ShopItemPtr& item, const RectRef& root) {
    const ShopCollection& cards = *_shopCollection;
    // The collection of templates is also the source of the buy button's sprites, and is passed
    // under that interface to the view models that need them.
    const Ref<IShopPriceSpriteProvider> sprites = _shopCollection;
    // Generic because the templates differ in type; the copy is handed on as the base card. It
    // runs only inside the chosen branch, and ByLayout is evaluated before it, so an unsupported
    // layout throws before a card is created.
    const auto card = [&](const auto& cardTemplate) { return Ref<UIShopItemView>(Instantiate(cardTemplate, root)); };
    if (const auto gold = std::dynamic_pointer_cast<IShopItem_Gold>(item)) {
        return MakeViewModel<ShopItemViewModel_Gold>(
            gold, card(ByLayout(gold->Layout(), cards.GoldSmallTemplate(), cards.GoldTallTemplate())));
    }
    if (const auto silver = std::dynamic_pointer_cast<IShopItem_Silver>(item)) {
        return MakeViewModel<ShopItemViewModel_Silver>(
            silver, card(ByLayout(silver->Layout(), cards.SilverSmallTemplate(), cards.SilverTallTemplate())));
    }
    if (const auto resource = std::dynamic_pointer_cast<IShopItem_Resource>(item)) {
        // Resource items alone can have the special offer layout, which borrows the card of the
        // resource promos.
        const auto& cardTemplate = ByLayout(resource->Layout(), cards.ResourceSmallTemplate(),
                                            cards.ResourceTallTemplate(), cards.PromoResources());
        return MakeViewModel<ShopItemViewModel_Resource>(resource, card(cardTemplate), sprites);
    }
    if (const auto noAds = std::dynamic_pointer_cast<IShopItem_NoAds>(item)) {
        return MakeViewModel<ShopItemViewModel_NoAds>(noAds, card(cards.NoAdsTemplate()));
    }
    if (const auto starterPack = std::dynamic_pointer_cast<IShopItem_StarterPack>(item)) {
        return MakeViewModel<ShopItemViewModel_StarterPack>(starterPack, card(cards.StarterPackTemplate()));
    }
    if (const auto unlimited = std::dynamic_pointer_cast<IShopItem_UnlimitedResource>(item)) {
        return MakeViewModel<ShopItemViewModel_UnlimitedResource>(unlimited, card(cards.UnlimitedResourceTemplate()));
    }
    if (const auto dailyGold = std::dynamic_pointer_cast<IShopItem_DailyGold>(item)) {
        return MakeViewModel<ShopItemViewModel_DailyGold>(dailyGold, card(cards.DailyGoldTemplate()), sprites);
    }
    if (const auto cannon = std::dynamic_pointer_cast<IShopItem_PremiumCannon>(item)) {
        return MakeViewModel<ShopItemViewModel_PremiumCannon>(cannon, card(cards.PremiumCannonTemplate()));
    }
    if (const auto premium = std::dynamic_pointer_cast<IShopItem_Premium>(item)) {
        return MakeViewModel<ShopItemViewModel_Premium>(premium, card(cards.PremiumTemplate()));
    }
    if (const auto promo = std::dynamic_pointer_cast<IShopItem_ResourcePromo>(item)) {
        return MakeViewModel<ShopItemViewModel_ResourcePromo>(promo, card(cards.PromoResources()), sprites);
    }
    if (const auto dailySilver = std::dynamic_pointer_cast<IShopItem_DailySilver>(item)) {
        return MakeViewModel<ShopItemViewModel_DailySilver>(dailySilver, card(cards.DailySilverTemplate()), sprites);
    }
    // A null item fails every cast above and is reported here as "none".
    throw std::logic_error("No card for the shop item " + (item ? item->Key() : std::string("none")));
}

void UIShop_Cannon::DisposeView(const Ref<IShopItemView>& view) {
    if (!view) return;
    // The view model's view is converted to the interface first, so both sides of the comparison
    // have the same type.
    const auto entry = std::ranges::find_if(
        _viewModels, [&](const ViewModelPtr& viewModel) { return Ref<IShopItemView>(viewModel->View()) == view; });
    if (entry != _viewModels.end()) {
        // Copied out before the erase, which destroys the list's own element and invalidates the
        // iterator.
        const ViewModelPtr viewModel = *entry;
        _viewModels.erase(entry);
        // Unsubscribed before Dispose, so this screen no longer listens while the view model shuts
        // down.
        viewModel->BuyPressedEvent.Unsubscribe(this, &UIShop_Cannon::OnShopItemBuyPressed);
        viewModel->Dispose();
    }
    // Runs even if no view model was found, so the card leaves the screen either way.
    Destroy(view->GetRectTransform()->GetObject());
}

void UIShop_Cannon::OnEnabled() {
    UIElementAnimated::OnEnabled();
    GameCore::FirebaseController::Log("Opening shop.");
    // The screen itself is the key of the pause reason, and OnDisabled removes it with the same
    // key. Keep the two paired, or notifications stay paused after the shop closes. Without a
    // notifications manager both do nothing.
    if (const auto notifications =
            GameCore::UIManager::NotificationLayer()->GetElement<GameCore::NotificationsManager>())
        notifications->AddPauseReason(this);
}

void UIShop_Cannon::OnDisabled() {
    UIElementAnimated::OnDisabled();
    if (const auto notifications =
            GameCore::UIManager::NotificationLayer()->GetElement<GameCore::NotificationsManager>())
        notifications->RemovePauseReason(this);
}

}  // namespace Vuroza::Shop::UI
