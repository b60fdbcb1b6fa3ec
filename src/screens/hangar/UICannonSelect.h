#pragma once

#include <optional>
#include <vector>

#include "battle/cannon/records/CannonCollection.h"
#include "game/economy/ResourcePack.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/upgrades/CannonData.h"
#include "screens/hangar/SelectButton.h"
#include "toolkit/pools/Poolables.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class RectTransform;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CounterLabel;
class UICannonNameInfo;
class UICommonButton;
class UIDiscountButton;

/// A gun of the hangar's list: its picture, name and rank, whether it is the one in use, owned, locked or recommended.
class CannonSelectButton : public SelectButton<CannonInfo> {
public:
    static void Describe(Engine::Fields<CannonSelectButton>& fields);

    void Set(const CannonInfo& cannonInfo, std::optional<CannonData> cannonData,
             const std::optional<CannonPromoData>& promoData);
    void SetState(bool isPlayerSelected, bool isAcquired, bool isAvailableToPurchase, bool isRecommended);
    void ResetView();
    void Select() override;
    void Deselect() override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    /// Writes the price on the button, green when it is a discount; "null" without one.
    void SetPrice(const std::optional<ResourcePack>& cost, bool hasDiscount);

    /// None for a locked entry.
    const std::optional<CannonData>& GetCannonData() const { return _cannonData; }

private:
    Engine::Ref<UICannonNameInfo> cannonNameInfo;
    Engine::Ref<Engine::Image> cannonIco;
    Engine::Ref<Engine::SceneObject> selected;
    Engine::Ref<Engine::SceneObject> lockImage;
    Engine::Ref<Engine::SceneObject> checkBox;
    Engine::Ref<Engine::SceneObject> newMark;
    Engine::Ref<Engine::SceneObject> recommended;
    Engine::Ref<Engine::SceneObject> promotionMark;
    Engine::Ref<Engine::Label> promotionLabel;
    Engine::Ref<Engine::Label> priceLabel;
    std::optional<CannonData> _cannonData;
};

/// A tab of a gun type.
class CannonTypeSelectButton : public SelectButton<CannonType> {
public:
    static void Describe(Engine::Fields<CannonTypeSelectButton>& fields);

    void Select() override;
    void Deselect() override;

private:
    void Show(bool selected);

    Engine::Ref<Engine::SceneObject> selectedView;
    Engine::Ref<Engine::SceneObject> unselectedView;
};

/// Tabs of the gun types, with the chosen type's title and description.
class UICannonTypeSelect : public UIElement {
public:
    static void Describe(Engine::Fields<UICannonTypeSelect>& fields);

    void Set(CannonType cannonType, std::function<void(const CannonType&)> onSelect);
    void UpdateButtonsView(CannonType cannonType);
    void UpdateTitle(CannonType cannonType);

private:
    Engine::Ref<Engine::Label> title;
    Engine::Ref<Engine::Label> description;
    std::vector<Engine::Ref<CannonTypeSelectButton>> buttons;
};

/// The hangar's gun screen: the guns of one type, and a main button that buys the viewed gun, makes it the one in use
/// or shows that it is, beside the way to its upgrades.
class UICannonSelect : public UIElement {
public:
    static void Describe(Engine::Fields<UICannonSelect>& fields);

    using CannonsInfoData = std::vector<std::pair<CannonInfo, std::optional<CannonData>>>;
    using PromoLookup = std::function<std::optional<CannonPromoData>(CannonKey)>;

    /// `promo` may be empty: then no gun is on promotion.
    void Set(const CannonData& cannonData, const CannonsInfoData& cannonsInfoData,
             std::function<void(const CannonInfo&)> onSelect, PromoLookup promo);
    void UpdateButtonsView(int cannonID, int playerCannonID, const std::function<bool(CannonType, int)>& isAcquired,
                           const std::function<bool(const CannonData&)>& isAvailableToPurchase,
                           const std::function<bool(const CannonData&)>& isRecommendedCannon);

    void SetCurrentlySelectedState(std::function<void()> onUpgrade, int upgradeCount);
    void SetSelectState(std::function<void()> onSelect, std::function<void()> onUpgrade, int upgradeCount);
    /// A locked gun still answers a tap: its owner explains why it cannot be bought.
    void SetBuyState(const ResourcePack& cost, const std::optional<ResourcePack>& discountCost,
                     std::function<void()> onBuy, bool isLocked);

    Engine::Ref<Engine::RectTransform> BuyButtonTransform() const;
    const DunmarTools::ListPoolable<CannonSelectButton>& Buttons() const { return buttonsPool; }

protected:
    void OnFrame() override;

private:
    void SetUpgradeButton(std::function<void()> onUpgrade, int upgradeCount);
    void ShowPromoTime(Engine::TimeSpan left);

    Engine::Ref<CannonSelectButton> template_;
    Engine::Ref<Engine::Transform> contentHolder;
    Engine::Ref<UIDiscountButton> buyButton;
    Engine::Ref<UICommonButton> upgradeButton;
    Engine::Ref<CounterLabel> upgradesMark;
    Engine::Ref<Engine::SceneObject> promoHolder;
    Engine::Ref<Engine::Label> promoTimerLabel;
    Engine::Ref<Engine::Label> promoDiscountLabel;
    DunmarTools::ListPoolable<CannonSelectButton> buttonsPool;
    std::optional<CannonData> _cannonData;
    std::optional<CannonPromoData> _cannonPromoData;
};

}  // namespace GameCore
