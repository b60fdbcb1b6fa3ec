/*
 * Fills the hangar's gun list, its main button and the tabs of gun types. UICannonSelect::Set
 * builds one row for each gun and hands every row the owner's callback; UpdateButtonsView then
 * marks the viewed gun and the one in use, and one of the three state methods sets up the main
 * button. The rows and tabs only report taps, so the owner decides what a tap changes and calls
 * the update methods again. While a promotion runs, OnFrame keeps its countdown fresh.
 */
#include "screens/hangar/UICannonSelect.h"

#include "battle/cannon/records/CannonsManager.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "game/economy/ResourceHelper.h"
#include "screens/hangar/UICannonNameInfo.h"
#include "screens/widgets/bars/CounterLabel.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(CannonSelectButton, Selectable);
REGISTER_TYPE(UICannonSelect, UIElement);
REGISTER_TYPE(CannonTypeSelectButton, Selectable);
REGISTER_TYPE(UICannonTypeSelect, UIElement);

namespace {
// The darker tint is for entries whose info is locked, set in CannonSelectButton::Set; the lighter
// one is for guns neither owned nor for sale, set in SetState.
constexpr Color LockedEntryTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color UnavailableTint{0.6f, 0.6f, 0.6f, 1.0f};

/// "12 500"
std::string GroupDigits(int64_t value) {
    std::string digits = std::to_string(value);
    // Works from the right so that an insertion does not shift the places still to come: 12500 has
    // five digits, gets a space at 2 and stops at -1. For a negative value the limit is 1, so
    // -123456 becomes "-123 456" with no space after the sign.
    for (int at = static_cast<int>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3) digits.insert(at, " ");
    return digits;
}

// Lets callers pass marks that a scene may leave out.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
}  // namespace

void CannonSelectButton::Describe(Fields<CannonSelectButton>& fields) {
    fields.Required("cannonNameInfo", &CannonSelectButton::cannonNameInfo)
        .Required("cannonIco", &CannonSelectButton::cannonIco)
        .Required("selected", &CannonSelectButton::selected)
        .Required("lockImage", &CannonSelectButton::lockImage)
        .Add("checkBox", &CannonSelectButton::checkBox)
        .Add("newMark", &CannonSelectButton::newMark)
        .Add("recommended", &CannonSelectButton::recommended)
        .Add("promotionMark", &CannonSelectButton::promotionMark)
        .Add("promotionLabel", &CannonSelectButton::promotionLabel)
        .Add("priceLabel", &CannonSelectButton::priceLabel);
}

void CannonSelectButton::SetPrice(const std::optional<ResourcePack>& cost, bool hasDiscount) {
    if (!priceLabel) return;
    if (!cost) {
        priceLabel->SetText("null");
        return;
    }
    priceLabel->SetText("<color=#" + ToHexRgb(hasDiscount ? Color(0, 1, 0) : Color::White) + ">" +
                        ResourcePackHelper::GetBBTextOutlined(*cost, 1));
}

void CannonSelectButton::Set(const CannonInfo& cannonInfo, std::optional<CannonData> cannonData,
                             const std::optional<CannonPromoData>& promoData) {
    // The base keeps the gun that a tap will report; Select reads its key from there too.
    SelectButton::Set(cannonInfo);
    _cannonData = std::move(cannonData);
    // A locked entry has no data row to fill the name block from, so the block is hidden.
    cannonNameInfo->GetObject()->SetActive(!cannonInfo.IsLocked());
    if (_cannonData) cannonNameInfo->SetData(*_cannonData);
    cannonIco->SetSprite(cannonInfo.Ico());
    SetShown(promotionMark, promoData.has_value());
    // The discount is cut to a whole number: 25.9 would read "-25%".
    if (promotionLabel)
        promotionLabel->SetText(promoData ? fmt::format("-{}%", static_cast<int>(promoData->DiscountCostData.Discount))
                                          : "");
    // Start from the neutral look, so that nothing set for an earlier gun stays. The lock and its
    // tint have to come after ResetView, which hides the one and whitens the other.
    Deselect();
    ResetView();
    if (cannonInfo.IsLocked()) {
        cannonIco->SetColor(LockedEntryTint);
        SetShown(lockImage, true);
    }
    // ResetView leaves this mark alone, so it survives later SetState calls until the gun is
    // viewed.
    SetShown(newMark, CannonsManager::Instance()->HasNewMark(cannonInfo.Key()));
}

void CannonSelectButton::ResetView() {
    cannonIco->SetColor(Color::White);
    SetShown(checkBox, false);
    SetShown(recommended, false);
    SetShown(lockImage, false);
}

void CannonSelectButton::SetState(bool isPlayerSelected, bool isAcquired, bool isAvailableToPurchase,
                                  bool isRecommended) {
    // The branches below only switch things on, so whatever the last call showed has to be cleared
    // first.
    ResetView();
    SetShown(recommended, isRecommended);
    // The gun in use is tested first and so is never dimmed or locked here, whatever the other
    // flags say. An owned gun that is not in use keeps the plain look, even when it is no longer
    // for sale.
    if (isPlayerSelected) {
        SetShown(checkBox, true);
    } else if (!isAcquired && !isAvailableToPurchase) {
        cannonIco->SetColor(UnavailableTint);
        SetShown(lockImage, true);
    }
}

void CannonSelectButton::Select() {
    SetShown(selected, true);
    // Viewing a gun uses up its "new" mark, in the manager as well as on the row. The manager is
    // written to only when the mark is still there, since Select runs again at each refresh of the
    // list.
    const CannonKey key = data.Key();
    if (CannonsManager::Instance()->HasNewMark(key)) CannonsManager::Instance()->SetCannonNewMark(key, false);
    SetShown(newMark, false);
}

void CannonSelectButton::Deselect() { SetShown(selected, false); }

void CannonSelectButton::OnPointerClick(const PointerEvent& event) {
    // The base reports the gun to the owner first; the sound follows, even if no callback is set.
    SelectButton::OnPointerClick(event);
    PlayTapSound();
}

void UICannonSelect::Describe(Fields<UICannonSelect>& fields) {
    fields.Required("template", &UICannonSelect::template_)
        .Required("contentHolder", &UICannonSelect::contentHolder)
        .Required("buyButton", &UICannonSelect::buyButton)
        .Required("upgradeButton", &UICannonSelect::upgradeButton)
        .Required("upgradesMark", &UICannonSelect::upgradesMark)
        .Add("promoHolder", &UICannonSelect::promoHolder)
        .Add("promoTimerLabel", &UICannonSelect::promoTimerLabel)
        .Add("promoDiscountLabel", &UICannonSelect::promoDiscountLabel);
}

void UICannonSelect::Set(const CannonData& cannonData, const CannonsInfoData& cannonsInfoData,
                         std::function<void(const CannonInfo&)> onSelect, PromoLookup promo) {
    _cannonData = cannonData;
    // An empty lookup must not be called, as an empty std::function throws.
    _cannonPromoData = promo ? promo(cannonData.Key()) : std::nullopt;
    SetShown(promoHolder, _cannonPromoData.has_value());
    if (promoDiscountLabel) {
        std::string discount;
        if (_cannonPromoData)
            discount = Loc::Get(
                "SpecialOffers/Discount",
                {{"discount", fmt::format("-{}%", static_cast<int>(_cannonPromoData->DiscountCostData.Discount))}});
        promoDiscountLabel->SetText(discount);
    }
    // Written at once so that the strip does not show an old time until the next frame. A
    // promotion without a clock gets a default time span.
    ShowPromoTime(_cannonPromoData && _cannonPromoData->TimeRemaining ? _cannonPromoData->TimeRemaining() : TimeSpan());
    // The old rows go before the new ones are added, or the list would grow with each call.
    buttonsPool.Clear();
    for (const auto& [info, row] : cannonsInfoData) {
        const Ref<CannonSelectButton> button = buttonsPool.Add(template_, contentHolder);
        button->GetObject()->SetActive(true);
        button->Set(info, row, promo ? promo(info.Key()) : std::nullopt);
        // Each row gets its own copy of the callback, so it must not be moved inside this loop.
        button->OnSelect = onSelect;
    }
}

// Takes two guns that may differ: with cannonID 5 and playerCannonID 3, row 5 gets the selection
// frame and row 3 the check box. Only IDs are compared here, while ownership is asked by type and
// ID.
void UICannonSelect::UpdateButtonsView(int cannonID, int playerCannonID,
                                       const std::function<bool(CannonType, int)>& isAcquired,
                                       const std::function<bool(const CannonData&)>& isAvailableToPurchase,
                                       const std::function<bool(const CannonData&)>& isRecommendedCannon) {
    for (const Ref<CannonSelectButton>& button : buttonsPool) {
        const CannonInfo& info = button->Data();
        // These entries keep the look that Set gave them; without a row there is nothing to pass
        // to the two checks on CannonData.
        if (info.IsLocked() || !button->GetCannonData()) continue;
        const CannonData& row = *button->GetCannonData();
        // SetState does not touch the selection frame, so it is set separately below.
        button->SetState(playerCannonID == info.ID(), isAcquired(info.Type(), info.ID()), isAvailableToPurchase(row),
                         isRecommendedCannon(row));
        if (info.ID() == cannonID) {
            button->Select();
        } else {
            button->Deselect();
        }
    }
}

void UICannonSelect::SetUpgradeButton(std::function<void()> onUpgrade, int upgradeCount) {
    // An empty callback means that there is no way to the upgrades: the button is hidden and its
    // old action dropped, so that it cannot fire for the gun viewed before.
    upgradeButton->GetObject()->SetActive(onUpgrade != nullptr);
    if (onUpgrade) {
        upgradeButton->SetClickAction(std::move(onUpgrade), true);
    } else {
        upgradeButton->CleanClickAction();
    }
    upgradesMark->SetCount(upgradeCount);
    // The counter disappears at zero.
    upgradesMark->GetObject()->SetActive(upgradeCount > 0);
}

void UICannonSelect::SetCurrentlySelectedState(std::function<void()> onUpgrade, int upgradeCount) {
    buyButton->SetTerm("UI/Selected");
    buyButton->SetViewPreset(ButtonViewPreset::gray);
    buyButton->SetClickAction(nullptr, false);
    // A discounted SetBuyState may have left this label on, so the other two states switch it off.
    buyButton->SetShowDiscountLabel(false);
    SetUpgradeButton(std::move(onUpgrade), upgradeCount);
}

void UICannonSelect::SetSelectState(std::function<void()> onSelect, std::function<void()> onUpgrade, int upgradeCount) {
    buyButton->SetTerm("UI/Select");
    buyButton->SetViewPreset(ButtonViewPreset::orange);
    buyButton->SetClickAction(std::move(onSelect), true);
    buyButton->SetShowDiscountLabel(false);
    SetUpgradeButton(std::move(onUpgrade), upgradeCount);
}

void UICannonSelect::SetBuyState(const ResourcePack& cost, const std::optional<ResourcePack>& discountCost,
                                 std::function<void()> onBuy, bool isLocked) {
    // With a discount the button shows the new price, and the old one goes in the discount label
    // as a bare number. Without one it shows the word for buying and the full cost.
    if (discountCost) {
        buyButton->SetText(ResourcePackHelper::GetBBTextOutlined(*discountCost, 0));
        std::string oldPrice;
        // Only the first resource of the pack is written, so a cost of 12500 reads "12 500"; an
        // empty pack leaves the text empty.
        for (const Resource& resource : cost) {
            oldPrice = GroupDigits(resource.Value());
            break;
        }
        buyButton->SetDiscountText(oldPrice);
    } else {
        buyButton->SetText(Loc::Localized("UI/Buy") + " " + ResourcePackHelper::GetBBTextOutlined(cost, 0));
    }
    buyButton->SetShowDiscountLabel(discountCost.has_value());
    buyButton->SetViewPreset(isLocked ? ButtonViewPreset::gray : ButtonViewPreset::green);
    buyButton->SetClickAction(std::move(onBuy), true);
    // A gun still to be bought offers no upgrades, so this hides both the button and its counter.
    SetUpgradeButton(nullptr, 0);
}

void UICannonSelect::ShowPromoTime(TimeSpan left) {
    if (!promoTimerLabel) return;
    // Whole days are left out: the strip shows the hours within the day.
    promoTimerLabel->SetText(
        Loc::Get("UI/OfferTime", {{"time", fmt::format("<sprite=\"ClockIcon\" index=1> {:02}:{:02}:{:02}", left.Hours(),
                                                       left.Minutes(), left.Seconds())}}));
}

void UICannonSelect::OnFrame() {
    // Only the time is refreshed here; whether the promotion strip is visible was settled in Set.
    if (_cannonPromoData && _cannonPromoData->TimeRemaining) ShowPromoTime(_cannonPromoData->TimeRemaining());
}

Ref<RectTransform> UICannonSelect::BuyButtonTransform() const { return RectTransform::Of(buyButton); }

void CannonTypeSelectButton::Describe(Fields<CannonTypeSelectButton>& fields) {
    // The tab's type is a scene field: UICannonTypeSelect gives the tabs a callback but no value.
    fields.Add("data", &CannonTypeSelectButton::data)
        .Add("selectedView", &CannonTypeSelectButton::selectedView)
        .Add("unselectedView", &CannonTypeSelectButton::unselectedView);
}

void CannonTypeSelectButton::Select() { Show(true); }

void CannonTypeSelectButton::Deselect() { Show(false); }

// The two views are always switched as opposites, and either may be missing.
void CannonTypeSelectButton::Show(bool isSelected) {
    SetShown(selectedView, isSelected);
    SetShown(unselectedView, !isSelected);
}

void UICannonTypeSelect::Describe(Fields<UICannonTypeSelect>& fields) {
    fields.Add("title", &UICannonTypeSelect::title)
        .Add("description", &UICannonTypeSelect::description)
        .Add("buttons", &UICannonTypeSelect::buttons);
}

void UICannonTypeSelect::Set(CannonType cannonType, std::function<void(const CannonType&)> onSelect) {
    // The tabs come from the scene and are not rebuilt, so a second call simply replaces their
    // callbacks.
    for (const Ref<CannonTypeSelectButton>& button : buttons) button->OnSelect = onSelect;
    UpdateButtonsView(cannonType);
    UpdateTitle(cannonType);
}

void UICannonTypeSelect::UpdateButtonsView(CannonType cannonType) {
    for (const Ref<CannonTypeSelectButton>& button : buttons) {
        // Every tab is visited, so the one chosen before is switched off in the same pass.
        if (button->Data() == cannonType) {
            button->Select();
        } else {
            button->Deselect();
        }
    }
}

void UICannonTypeSelect::UpdateTitle(CannonType cannonType) {
    // The tabs' own names, not yet translated.
    const auto [titleText, descriptionText] = [cannonType]() -> std::pair<const char*, const char*> {
        switch (cannonType) {
            case CannonType::Artillery: return {"Artillery", "Artillery description"};
            case CannonType::AAGun: return {"AAGun", "AAGun description"};
        }
        // Reached by a value that no case above names, so the labels still get a text.
        return {"Unknown", "Unknown"};
    }();
    if (title) title->SetText(titleText);
    if (description) description->SetText(descriptionText);
}

}  // namespace GameCore
