#pragma once

#include <optional>

#include "engine/core/DateTime.h"
#include "engine/routine/Routine.h"
#include "game/economy/Resource.h"
#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class DunmarTweener;
class EnergyPrice;
class UICommonButton;

/// The energy refill: the time to the next point, and the offers that are its scene components.
class UIEnergyBuy : public UIElement {
public:
    static void Describe(Engine::Fields<UIEnergyBuy>& fields);

    void UpdateTimerText(Engine::TimeSpan timeLeft);
    void OnOneSyncedSecond(Engine::TimeSpan timeLeft) { UpdateTimerText(timeLeft); }
    void OnClose();
    /// Leaves the popup for the subscription, which refills the energy.
    void OnGoToPremium();

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The window that was on top when the close was asked for goes, after its panel has shrunk away.
    Engine::Routine Close(UIStatePtr window);

    Engine::Ref<Engine::Label> timerTMP;
    Engine::Ref<DunmarTweener> _dunmarTweener;
    Engine::Ref<Engine::SceneObject> premiumItem;  ///< shown while there is no subscription
    std::string energyRestoredText;
};

/// One offer of the energy popup, bound to its button.
class UIEnergyBuyItem : public Engine::Component {
public:
    virtual void OnClick() = 0;
    virtual void SetPrice() {}

    static bool EnergyIsFull();

protected:
    /// Puts the energy in the wallet, flies it from here to the header, and closes the popup.
    void ReceiveReward(Resource reward);
    /// Asks for `price` with `picture` on the purchase window; once it is paid, receives `reward` and reports `offer`.
    void Buy(Resource reward, Resource price, const Engine::Ref<Engine::Image>& picture, Engine::Ref<EnergyPrice> offer,
             bool confirmPurchase);
};

/// Leads to the shop's energy packs.
class UIEnergyBuyItem_Shop : public UIEnergyBuyItem {
public:
    static void Describe(Engine::Fields<UIEnergyBuyItem_Shop>& fields);

    void OnClick() override;
};

/// Energy for a rewarded ad.
class EnergyBuyItem_Ads : public UIEnergyBuyItem {
public:
    static void Describe(Engine::Fields<EnergyBuyItem_Ads>& fields);

    void OnClick() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void UpdateButton();
    Engine::Routine ShowAds();

    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Label> labelText;
    Engine::Ref<Engine::Label> amountText;
    Engine::Ref<UICommonButton> button;
    Resource reward{ResourceType::EnergyCurrency, 2};
    Engine::RoutineHandle _showAds;
};

/// A fixed amount of energy for silver or gold; the whole cap while subscribed.
class EnergyBuyItem_Exchange : public UIEnergyBuyItem {
public:
    static void Describe(Engine::Fields<EnergyBuyItem_Exchange>& fields);

    void OnClick() override;
    void SetPrice() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The energy that a tap grants: the cap with a subscription at the first tap, else the price's amount.
    int64_t RewardAmount() const;
    /// Writes that energy in the caption; a subscription that ends while the popup is open changes it.
    void ShowAmount();

    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Label> labelText;
    Engine::Ref<Engine::Label> amountText;
    Engine::Ref<UICommonButton> button;
    Engine::Ref<EnergyPrice> priceTemplate;
    std::optional<Resource> reward;  ///< fixed at the first tap
};

/// What is missing to the cap, at a price for each point.
class EnergyBuyItem_FullExchange : public UIEnergyBuyItem {
public:
    static void Describe(Engine::Fields<EnergyBuyItem_FullExchange>& fields);

    void OnClick() override;
    void SetPrice() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnEnergyChanged();
    Resource Price() const;

    Engine::Ref<Engine::Image> ico;
    Engine::Ref<UICommonButton> button;
    Engine::Ref<EnergyPrice> priceTemplate;
};

/// Unlimited energy for a while.
class EnergyBuyItem_Unlimit : public UIEnergyBuyItem {
public:
    static void Describe(Engine::Fields<EnergyBuyItem_Unlimit>& fields);

    void OnClick() override;
    void SetPrice() override;

protected:
    void OnEnabled() override;

private:
    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Label> headerText;
    Engine::Ref<Engine::Label> valueText;
    Engine::Ref<UICommonButton> button;
    Engine::Ref<EnergyPrice> priceTemplate;
};

}  // namespace GameCore
