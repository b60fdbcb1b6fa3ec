#include "screens/hangar/UICannonSelect.h"

#include "battle/cannon/records/CannonsManager.h"
#include "engine/canvas/graphics/Image.h"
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

namespace {
constexpr Color LockedEntryTint{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color UnavailableTint{0.6f, 0.6f, 0.6f, 1.0f};

/// "12 500"
std::string GroupDigits(int64_t value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > (value < 0 ? 1 : 0); at -= 3) digits.insert(at, " ");
    return digits;
}

void Show(const Ref<SceneObject>& object, bool shown) {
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
        .Add("recommended", &CannonSelectButton::recommended);
}

void CannonSelectButton::Set(const CannonInfo& cannonInfo, std::optional<CannonData> cannonData) {
    SelectButton::Set(cannonInfo);
    _cannonData = std::move(cannonData);
    cannonNameInfo->GetObject()->SetActive(!cannonInfo.IsLocked());
    if (_cannonData) cannonNameInfo->SetData(*_cannonData);
    cannonIco->SetSprite(cannonInfo.Ico());
    Deselect();
    ResetView();
    if (cannonInfo.IsLocked()) {
        cannonIco->SetColor(LockedEntryTint);
        Show(lockImage, true);
    }
    Show(newMark, CannonsManager::Instance()->HasNewMark(cannonInfo.Key()));
}

void CannonSelectButton::ResetView() {
    cannonIco->SetColor(Color::White);
    Show(checkBox, false);
    Show(recommended, false);
    Show(lockImage, false);
}

void CannonSelectButton::SetState(bool isPlayerSelected, bool isAcquired, bool isAvailableToPurchase,
                                  bool isRecommended) {
    ResetView();
    Show(recommended, isRecommended);
    if (isPlayerSelected) {
        Show(checkBox, true);
    } else if (!isAcquired && !isAvailableToPurchase) {
        cannonIco->SetColor(UnavailableTint);
        Show(lockImage, true);
    }
}

void CannonSelectButton::Select() {
    Show(selected, true);
    const CannonKey key = data.Key();
    if (CannonsManager::Instance()->HasNewMark(key)) CannonsManager::Instance()->SetCannonNewMark(key, false);
    Show(newMark, false);
}

void CannonSelectButton::Deselect() { Show(selected, false); }

void CannonSelectButton::OnPointerClick(const PointerEvent& event) {
    SelectButton::OnPointerClick(event);
    PlayTapSound();
}

void UICannonSelect::Describe(Fields<UICannonSelect>& fields) {
    fields.Required("template", &UICannonSelect::template_)
        .Required("contentHolder", &UICannonSelect::contentHolder)
        .Required("buyButton", &UICannonSelect::buyButton)
        .Required("upgradeButton", &UICannonSelect::upgradeButton)
        .Required("upgradesMark", &UICannonSelect::upgradesMark);
}

void UICannonSelect::Set(const CannonData& cannonData, const CannonsInfoData& cannonsInfoData,
                         std::function<void(const CannonInfo&)> onSelect) {
    _cannonData = cannonData;
    buttonsPool.Clear();
    for (const auto& [info, row] : cannonsInfoData) {
        const Ref<CannonSelectButton> button = buttonsPool.Add(template_, contentHolder);
        button->GetObject()->SetActive(true);
        button->Set(info, row);
        button->OnSelect = onSelect;
    }
}

void UICannonSelect::UpdateButtonsView(int cannonID, int playerCannonID,
                                       const std::function<bool(CannonType, int)>& isAcquired,
                                       const std::function<bool(const CannonData&)>& isAvailableToPurchase,
                                       const std::function<bool(const CannonData&)>& isRecommendedCannon) {
    for (const Ref<CannonSelectButton>& button : buttonsPool) {
        const CannonInfo& info = button->Data();
        if (info.IsLocked() || !button->GetCannonData()) continue;
        const CannonData& row = *button->GetCannonData();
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
    upgradeButton->GetObject()->SetActive(onUpgrade != nullptr);
    if (onUpgrade) {
        upgradeButton->SetClickAction(std::move(onUpgrade), true);
    } else {
        upgradeButton->CleanClickAction();
    }
    upgradesMark->SetCount(upgradeCount);
    upgradesMark->GetObject()->SetActive(upgradeCount > 0);
}

void UICannonSelect::SetCurrentlySelectedState(std::function<void()> onUpgrade, int upgradeCount) {
    buyButton->SetText(Loc::Localized("UI/Selected"));
    buyButton->SetViewPreset(ButtonViewPreset::gray);
    buyButton->SetClickAction(nullptr, false);
    buyButton->SetShowDiscountLabel(false);
    SetUpgradeButton(std::move(onUpgrade), upgradeCount);
}

void UICannonSelect::SetSelectState(std::function<void()> onSelect, std::function<void()> onUpgrade, int upgradeCount) {
    buyButton->SetText(Loc::Localized("UI/Select"));
    buyButton->SetViewPreset(ButtonViewPreset::orange);
    buyButton->SetClickAction(std::move(onSelect), true);
    buyButton->SetShowDiscountLabel(false);
    SetUpgradeButton(std::move(onUpgrade), upgradeCount);
}

void UICannonSelect::SetBuyState(const ResourcePack& cost, const std::optional<ResourcePack>& discountCost,
                                 std::function<void()> onBuy, bool isLocked) {
    if (discountCost) {
        buyButton->SetText(ResourcePackHelper::GetBBTextOutlined(*discountCost, 0));
        std::string oldPrice;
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
    SetUpgradeButton(nullptr, 0);
}

Ref<RectTransform> UICannonSelect::BuyButtonTransform() const { return RectTransform::Of(buyButton); }

}  // namespace GameCore
