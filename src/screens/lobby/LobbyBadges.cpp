/*
 * Fills the lobby badges from shop data and turns presses into events. A badge does not decide
 * what a press leads to; its owner subscribes to the event and acts. The two shop badges keep what
 * they need from Init, a title key or the promotion's data, so that a language change can write
 * their texts again. The starter pack's mark is also remembered in Preferences, across badge
 * instances.
 */
#include "screens/lobby/LobbyBadges.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"
#include "shop/items/ShopItemRecords.h"
#include "shop/widgets/UIShopSectionScroll.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

namespace {
// Compared with the section name that ScrollToSectionEvent carries.
constexpr std::string_view PromoSection = "Promo";
}

REGISTER_TYPE(UILobbyBadge_StarterPack, Component);
REGISTER_TYPE(UILobbyBadge_ResourcePromo, Component);
REGISTER_TYPE(UILobbyDailyGiftBadge, Component);

void UILobbyBadge_StarterPack::Describe(Fields<UILobbyBadge_StarterPack>& fields) {
    fields.Add("itemImage", &UILobbyBadge_StarterPack::_itemImage)
        .Add("benefitText", &UILobbyBadge_StarterPack::benefitText)
        .Add("headerText", &UILobbyBadge_StarterPack::_headerText)
        .Required("marker", &UILobbyBadge_StarterPack::marker)
        .Operation("OnBadgePressed", &UILobbyBadge_StarterPack::OnBadgePressed);
}

void UILobbyBadge_StarterPack::Init(const Vuroza::Shop::ShopItemData_StarterPack& packData) {
    // The key is kept, not just shown, because UpdateHeader needs it again at each language
    // change.
    _headerKey = packData.PromoTitleKey();
    UpdateHeader();
    // A benefit of 30 reads "+30%".
    if (benefitText) benefitText->SetText(Text::Format("+{0}%", packData.BenefitPercent()));
    if (_itemImage) _itemImage->SetSprite(packData.Image());
    // Only the presence of the key counts, not the value stored under it.
    marker->SetActive(!Preferences::HasKey(StarterPackBadgeOpened));
}

void UILobbyBadge_StarterPack::UpdateHeader() {
    // The subscription starts at creation, before Init has supplied a key, so a language change in
    // between does nothing.
    if (_headerText && !_headerKey.empty()) _headerText->SetTerm(_headerKey);
}

void UILobbyBadge_StarterPack::OnCreated() {
    Loc::OnChangeLanguage->Subscribe(this, &UILobbyBadge_StarterPack::UpdateHeader);
}

void UILobbyBadge_StarterPack::OnStarted() {
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Subscribe(
        this, &UILobbyBadge_StarterPack::OnShopScrolled);
}

void UILobbyBadge_StarterPack::OnDestroyed() {
    Loc::OnChangeLanguage->Unsubscribe(this, &UILobbyBadge_StarterPack::UpdateHeader);
    Template::Shop::Impl::UI::UIShopSectionScroll::ScrollToSectionEvent->Unsubscribe(
        this, &UILobbyBadge_StarterPack::OnShopScrolled);
}

void UILobbyBadge_StarterPack::OnShopScrolled(const std::string& section) {
    // Scrolling to any other section leaves the mark in place.
    if (section == PromoSection) HideMarker();
}

void UILobbyBadge_StarterPack::OnBadgePressed() {
    // Subscribers run while the mark is still up; it is hidden after they return.
    BadgePressedEvent.Raise();
    HideMarker();
}

void UILobbyBadge_StarterPack::HideMarker() {
    marker->SetActive(false);
    // Later badges read this in Init and start without the mark. Calling it again is harmless,
    // since the key is already there.
    Preferences::SetInt(StarterPackBadgeOpened, 1);
}

void UILobbyBadge_ResourcePromo::Describe(Fields<UILobbyBadge_ResourcePromo>& fields) {
    fields.Required("titleText", &UILobbyBadge_ResourcePromo::titleText)
        .Required("benefitText", &UILobbyBadge_ResourcePromo::benefitText)
        .Add("stateSwitcher", &UILobbyBadge_ResourcePromo::stateSwitcher)
        .Operation("OnBadgePressed", &UILobbyBadge_ResourcePromo::OnBadgePressed);
}

void UILobbyBadge_ResourcePromo::OnCreated() {
    Loc::OnChangeLanguage->Subscribe(this, &UILobbyBadge_ResourcePromo::UpdateInfo);
}

void UILobbyBadge_ResourcePromo::OnDestroyed() {
    Loc::OnChangeLanguage->Unsubscribe(this, &UILobbyBadge_ResourcePromo::UpdateInfo);
}

void UILobbyBadge_ResourcePromo::Init(std::shared_ptr<const Vuroza::Shop::ShopItemData_ResourcePromo> data) {
    // Shared ownership keeps the promotion's data alive for the language changes that follow.
    promoData = std::move(data);
    UpdateInfo();
}

void UILobbyBadge_ResourcePromo::UpdateInfo() {
    // The language may change before Init has handed over a promotion.
    if (!promoData) return;
    // The item's key doubles as the state name, so the switcher needs a state named after each
    // promotion it should tell apart.
    if (stateSwitcher) stateSwitcher->Switch(promoData->ShopItemKey());
    titleText->SetTerm(promoData->PromoTitleKey());
    // Unlike on the starter pack there is no plus sign: a benefit of 25 reads "25%".
    benefitText->SetText(Text::Format("{0}%", promoData->Benefit()));
}

void UILobbyDailyGiftBadge::Describe(Fields<UILobbyDailyGiftBadge>& fields) {
    fields.Required("markerIcon", &UILobbyDailyGiftBadge::markerIcon)
        .Operation("OnClick", &UILobbyDailyGiftBadge::OnClick);
}

void UILobbyDailyGiftBadge::UpdateMarkState(bool value) { markerIcon->SetActive(value); }

// The mark object itself holds the state; there is no separate flag to keep in step with it.
bool UILobbyDailyGiftBadge::IsMarked() const { return markerIcon->IsActiveSelf(); }

}  // namespace GameCore
