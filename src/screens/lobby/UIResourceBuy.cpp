/*
 * Runs the popups that offer resource packs to a player who is short of something. UIResourceBuy
 * takes its offers in SetData and builds one card for each in Show; a pressed card calls back into
 * OnItemBuy, which stores the pick and then sets the Yes input. UINotEnoughResource does the same
 * for a single offer, filled by Set. Both only report the answer through their input: the purchase
 * itself is up to the code that reads it.
 */
#include "screens/lobby/UIResourceBuy.h"

#include <stdexcept>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "game/flow/SceneManager.h"
#include "screens/hangar/UICannonUpgradeSelect.h"
#include "shop/items/IShopItem_Cannon.h"
#include "toolkit/extensions/ExtensionMethods.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using Vuroza::Shop::IShopItem_Resource;

namespace GameCore {

REGISTER_TYPE(UIResourceItemBuy, Component);
REGISTER_TYPE(UIResourceBuy, UIElementInteractive);
REGISTER_TYPE(UINotEnoughResource, UIElementInteractive);

namespace {

// Both SetData and UpdateIcon get the type through here, so an offer without a resource ends in an
// exception that names its key, not in a card with no type.
ResourceType TypeOf(const IShopItem_Resource& item) {
    const auto resource = item.ResourceConsumable();
    if (!resource) throw std::logic_error("The offer " + item.Key() + " gives no resource");
    return resource->Type();
}

}  // namespace

void UIResourceItemBuy::Describe(Fields<UIResourceItemBuy>& fields) {
    fields.Required("countText", &UIResourceItemBuy::countText)
        .Add("goldImage", &UIResourceItemBuy::goldImage)
        .Add("silverImage", &UIResourceItemBuy::silverImage)
        .Add("experienceImage", &UIResourceItemBuy::experienceImage)
        .Required("priceText", &UIResourceItemBuy::priceText)
        .Operation("OnBuyClick", &UIResourceItemBuy::OnBuyClick)
        .Operation("OnClose", &UIResourceItemBuy::OnClose);
}

// The item and its price must not be null, since both are dereferenced. The callbacks and the item
// are stored before the texts are built, so a throw from TypeOf leaves them set on a half-filled
// card.
void UIResourceItemBuy::SetData(std::shared_ptr<IShopItem_Resource> item, std::function<void(UIResourceItemBuy&)> buy,
                                std::function<void()> cancel) {
    onBuy = std::move(buy);
    onCancel = std::move(cancel);
    _item = std::move(item);
    const auto resource = _item->ResourceConsumable();
    countText->SetText(Text::Format("<size=90%>{0}</size> {1:N0}", ResourceHelper::BBCode(TypeOf(*_item), 1),
                                    resource ? resource->Amount() : 0));
    priceText->SetText(ResourceHelper::GetPriceText(*_item->Price()));
    UpdateIcon(*_item);
}

void UIResourceItemBuy::UpdateIcon(const IShopItem_Resource& item) {
    // All pictures go off before the type is looked at, so the one from an earlier offer cannot
    // stay beside the new one. The images are optional in the prefab, hence the checks.
    for (const auto& image : {goldImage, silverImage, experienceImage}) {
        if (image) image->GetObject()->SetActive(false);
    }
    Ref<Image> shown;
    switch (TypeOf(item)) {
        case ResourceType::SoftCurrency: shown = silverImage; break;
        case ResourceType::HardCurrency: shown = goldImage; break;
        case ResourceType::PlayerEXP: shown = experienceImage; break;
        default: throw std::logic_error(fmt::format("The top-up has no picture for {}", TypeOf(item)));
    }
    // A prefab may come without the picture for this type; the card then shows only its texts.
    if (!shown) return;
    shown->GetObject()->SetActive(true);
    shown->SetSprite(item.Sprite());
}

void UIResourceItemBuy::OnBuyClick() {
    // The card passes itself, so that one handler in the popup can serve all cards and still know
    // which was picked.
    if (onBuy) onBuy(*this);
}

void UIResourceItemBuy::OnClose() {
    if (onCancel) onCancel();
}

Ref<RectTransform> UIResourceItemBuy::GetRectPriceText() const { return RectTransform::Of(priceText); }

// Takes the shop's sprite off the images again. The card does not remember which one it used, so
// all three are cleared.
void UIResourceItemBuy::OnDestroyed() {
    for (const auto& image : {goldImage, silverImage, experienceImage}) {
        if (image) image->SetSprite({});
    }
}

void UIResourceBuy::Describe(Fields<UIResourceBuy>& fields) {
    fields.Required("itemPrefab", &UIResourceBuy::itemPrefab)
        .Required("bigItemPrefab", &UIResourceBuy::bigItemPrefab)
        .Required("container", &UIResourceBuy::container)
        .Required("titleText", &UIResourceBuy::titleText)
        .Add("showLacks", &UIResourceBuy::showLacks)
        .Operation("OnClose", &UIResourceBuy::OnClose);
}

// Call it before Show, which builds the cards from this list; cards already on screen are not
// rebuilt. Clearing the pick keeps the last offer from being taken for an answer to this one.
void UIResourceBuy::SetData(ResourceType type, std::vector<std::shared_ptr<IShopItem_Resource>> items, int64_t lacks) {
    resourceType = type;
    shopItems = std::move(items);
    lacksAmount = lacks;
    selectedItem = nullptr;
    _selectedShopItem = nullptr;
}

void UIResourceBuy::Show() {
    // Cards from an earlier Show go first, or a second call would add a new set beside them.
    DestroyAllContainers();
    UIElementInteractive::Show();
    const size_t count = shopItems.size();
    for (size_t index = 0; index < count; ++index) {
        // One or two offers all get the big card. With three, only the middle one (index 1) is
        // big, and from four on all are small.
        const bool big = count <= 2 || (count == 3 && index == 1);
        const Ref<UIResourceItemBuy> card = Instantiate(big ? bigItemPrefab : itemPrefab, container);
        // Switched on explicitly, so that a template kept inactive also gives a visible card.
        card->GetObject()->SetActive(true);
        card->SetData(
            shopItems[index], [this](UIResourceItemBuy& picked) { OnItemBuy(picked); },
            [this] { SetInput<UIElementInput_Cancel>(); });
    }
    titleText->SetText(GetTitleText());
    HideUpgradeButtonWhileShown();
}

// The pick is stored before the input is set, because whoever reacts to Yes reads SelectedShopItem
// and must find the new offer there.
void UIResourceBuy::OnItemBuy(UIResourceItemBuy& card) {
    selectedItem = Ref<UIResourceItemBuy>(&card);
    _selectedShopItem = card.Item();
    SetInput<UIElementInput_Yes>();
    PlayTapSound();
}

// Acts only in the lobby scene and only when the button is showing now. Otherwise onDisabled stays
// empty, so closing the popup cannot bring up a button that was hidden for another reason.
void UIResourceBuy::HideUpgradeButtonWhileShown() {
    const auto scenes = SceneManager::Instance();
    if (!scenes || scenes->CurrentSceneIndex() != SceneManager::LobbySceneIndex) return;
    const auto upgrades = UIManager::MainLayer()->GetElement<UICannonUpgradeSelect>();
    if (!upgrades || !upgrades->IsActive() || !upgrades->IsUpgradeButtonActive()) return;
    // A delivery's speed-up keeps counting down under the popup.
    upgrades->HideUpgradeButton(/*forgetDelivery=*/false);
    // The element is checked again when the action runs, since it may be gone by the time the
    // popup closes.
    onDisabled = [upgrades] {
        if (upgrades) upgrades->ShowUpgradeButton();
    };
}

// With showLacks on and 1500 lacking, the title names the resource and that amount. With showLacks
// off, or an amount of zero or less, it falls back to a fixed header for the type, and only that
// path throws for a type it does not know.
std::string UIResourceBuy::GetTitleText() const {
    if (showLacks && lacksAmount > 0) {
        return Loc::Get("UI/LackOfResource",
                        {{"resource", ResourceHelper::GetResourceName(resourceType, true, lacksAmount)},
                         {"amount", Text::Format("{0:N0}", lacksAmount)}});
    }
    switch (resourceType) {
        case ResourceType::SoftCurrency: return Loc::Get("UIDialogs/NotEnoughSilver_Header");
        case ResourceType::HardCurrency: return Loc::Get("UIDialogs/NotEnoughGold_Header");
        case ResourceType::PlayerEXP: return Loc::Get("UI/Popup.Header.BuyExperience");
        default: throw std::logic_error(fmt::format("The top-up has no title for {}", resourceType));
    }
}

Ref<RectTransform> UIResourceBuy::GetBubblePosition() const {
    return selectedItem ? selectedItem->GetRectPriceText() : nullptr;
}

void UIResourceBuy::OnClose() {
    SetInput<UIElementInput_Cancel>();
    PlayInterfaceSound("CloseWindow");
}

void UIResourceBuy::DestroyAllContainers() { ExtensionMethods::DestroyChildren(container); }

// The picked offer is left in place, so it can still be read after the popup has closed; the next
// SetData clears it.
void UIResourceBuy::OnDisabled() {
    UIElementInteractive::OnDisabled();
    DestroyAllContainers();
    // The member is emptied before the action runs, so a second or nested disable cannot run it
    // again.
    if (auto action = std::exchange(onDisabled, nullptr)) action();
}

void UINotEnoughResource::Describe(Fields<UINotEnoughResource>& fields) {
    fields.Required("header", &UINotEnoughResource::_header)
        .Add("question", &UINotEnoughResource::_question)
        .Required("shopItemHeader", &UINotEnoughResource::_shopItemHeader)
        .Add("shopItemImage", &UINotEnoughResource::_shopItemImage)
        .Add("sticker", &UINotEnoughResource::_sticker)
        .Required("acceptButtonText", &UINotEnoughResource::_acceptButtonText)
        .Operation("OnAcceptPressed", &UINotEnoughResource::OnAcceptPressed)
        .Operation("OnClosePressed", &UINotEnoughResource::OnClosePressed);
}

// The wording follows the offer's class: an IShopItem_Gold gets the gold texts and any other
// resource offer the silver ones. The price is shown exactly as the caller passes it and is not
// compared with the offer.
void UINotEnoughResource::Set(const std::shared_ptr<IShopItem_Resource>& offer, const std::string& priceString) {
    if (_sticker) _sticker->SetActive(false);
    if (!offer || !offer->ResourceConsumable()) throw std::logic_error("The offer gives no resource");
    const bool gold = std::dynamic_pointer_cast<Vuroza::Shop::IShopItem_Gold>(offer) != nullptr;
    _header->SetText(Loc::Get(gold ? "UIDialogs/NotEnoughGold_Header" : "UIDialogs/NotEnoughSilver_Header"));
    if (_question) _question->SetText(Loc::Get(gold ? "UIDialogs/BuyGold" : "UIDialogs/BuySilver"));
    const auto resource = offer->ResourceConsumable();
    _shopItemHeader->SetText(Text::Format("{0:N0} ", resource->Amount()) +
                             ResourceHelper::GetResourceName(resource->Type(), true, resource->Amount()));
    if (_shopItemImage) _shopItemImage->SetSprite(offer->Sprite());
    _acceptButtonText->SetText(priceString);
}

Ref<RectTransform> UINotEnoughResource::ButtonText() const { return RectTransform::Of(_acceptButtonText); }

// The picture is dropped on closing, so Set has to be called again before the popup is next shown.
void UINotEnoughResource::OnDisabled() {
    UIElementInteractive::OnDisabled();
    if (_shopItemImage) _shopItemImage->SetSprite({});
}

}  // namespace GameCore
