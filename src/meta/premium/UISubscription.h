#pragma once

#include <map>
#include <memory>
#include <string>

#include "ui/elements/UIElement.h"
#include "ui/elements/UIState.h"

namespace Engine {
class Label;
class Toggle;
}  // namespace Engine

namespace Template::Purchasing {
class IProduct;
}

namespace GameCore {

class BaseSubscriptionController;
class UICommonButton;

/// The premium subscription: a week, a month or a year, its price and the button that buys it. While subscribed it
/// only says so.
class UISubscription : public UIElement {
public:
    static constexpr std::string_view Week = "week";

    static void Describe(Engine::Fields<UISubscription>& fields);

    void InitButton(const std::string& prefix);
    void UpdateInfo();
    void UpdateButtons();
    void UpdatePrice();
    /// None when the period has no premium item or the store does not know its product.
    std::shared_ptr<const Template::Purchasing::IProduct> GetProduct(const std::string& prefix) const;
    void OnPriceButtonClick(const std::string& prefix);
    void OnContinueButtonClick();
    void Close();
    void OnTermsClick();
    void OnPrivacyClick();

    bool IsWeek() const { return currentPrefix == Week; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;

private:
    Engine::Routine Buy();
    /// A subscription granted while the screen is open (a payment of an earlier run, restored late) is not offered.
    void OnExpiryChanged();
    Engine::Routine GetTopState();
    bool IsSubscribed() const;
    void SetTitle();
    /// A tap on a period's toggle chooses it; the chosen one cannot be switched off.
    void OnPeriodToggled(const std::string& prefix, bool isOn);

    Engine::Ref<Engine::Toggle> weekToggle;
    std::map<std::string, Engine::Ref<Engine::Toggle>> periodToggles;  ///< by prefix, the week's included
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> priceTitle;
    Engine::Ref<Engine::Label> priceDescription;
    Engine::Ref<UICommonButton> continueButton;
    Engine::Ref<Engine::SceneObject> buttonsContainer;
    std::string TermsUrl;
    std::string PrivacyUrl;
    Engine::Ref<BaseSubscriptionController> subscriptionController;
    std::shared_ptr<const Template::Purchasing::IProduct> currentProduct;
    std::map<std::string, std::string> buttons;  ///< period prefix to the premium item's key
    std::string currentPrefix{Week};
    UIStatePtr uiState;
    bool _isBuying = false;
};

/// Says that the subscription was bought.
class UISubscriptionSuccess : public UIElement {
public:
    static void Describe(Engine::Fields<UISubscriptionSuccess>& fields);

    void Close();

protected:
    void OnEnabled() override;
    void OnStarted() override;

private:
    Engine::Ref<UICommonButton> continueButton;
    Engine::Ref<Engine::Label> descriptionText;
};

/// Shows one of two labels as its toggle is on or off.
class PremiumToggle : public Engine::Component {
public:
    static void Describe(Engine::Fields<PremiumToggle>& fields);

    void OnValueChanged(bool isOn);

protected:
    void OnCreated() override;

private:
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::SceneObject> textOff;
    Engine::Ref<Engine::SceneObject> textOn;
};

}  // namespace GameCore
