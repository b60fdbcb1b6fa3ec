#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "game/economy/Resource.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/ParameterData.h"
#include "meta/upgrades/UpgradeHelper.h"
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
class DunmarTweener;
class UIBar;
class UIButtonAnimatorTweenerSwitch;
class UICommonButton;
class UpgradeButtonAnimation;

/// A part of the viewed gun in the upgrade list: its level out of the highest, its stat, and whether it can be
/// upgraded, is at its top or is on its way. Its data is the next level's record.
class UpgradeSelectButtonBase : public SelectButton<std::shared_ptr<UpgradeData>> {
public:
    enum class State { CanUpgrade = 0, MaxLevel = 1, Delivery = 2 };

    static void Describe(Engine::Fields<UpgradeSelectButtonBase>& fields);

    void Set(const std::shared_ptr<UpgradeData>& next, const std::shared_ptr<UpgradeData>& installed,
             std::optional<DeliveryData> deliveryData, bool showMark);
    virtual void PlayUpgradeAnimation();
    void Select() override;
    void Deselect() override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

    State CurrentState() const;
    UpgradeType GetUpgradeType() const { return _upgradeType; }
    bool IsMaxLevel() const { return _installedData && _installedData->IsMaxLevel(); }
    /// A delivery is kept and has not arrived yet.
    bool IsDelivery() const { return _deliveryData && !_deliveryData->IsComplete(); }
    /// The next level does not stand out from the current mission's recommendation.
    bool PassesRecommendations() const { return data && data->RecommendationPass < RecommendationPassType::Warning; }
    const std::shared_ptr<UpgradeData>& InstalledData() const { return _installedData; }
    const std::optional<DeliveryData>& GetDeliveryData() const { return _deliveryData; }
    const ParameterData& MainParameterData() const { return _mainParameterData; }
    bool ShowMark() const { return _showMark; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    virtual void SetInternal();
    virtual void ResetView();
    void SetState();
    virtual void SetCanUpgradeState() {}
    virtual void SetMaxLevelState();
    virtual void SetDeliveryState();
    virtual void SetRecommended(bool active);
    void ShowLevel(int level);

    Engine::Ref<Engine::Label> parameterName;
    Engine::Ref<Engine::Label> levelLabel;
    Engine::Ref<Engine::Image> parameterIco;
    Engine::Ref<Engine::Image> upgradeIco;
    Engine::Ref<Engine::SceneObject> selected;
    Engine::Ref<Engine::SceneObject> plusMark;
    Engine::Ref<Engine::Label> deliveryTimer;
    Engine::Ref<Engine::Label> deliveryLabel;
    Engine::Ref<Engine::SceneObject> max;
    Engine::Ref<UpgradeButtonAnimation> upgradeAnimation;

    std::shared_ptr<UpgradeData> _installedData;
    std::optional<DeliveryData> _deliveryData;
    ParameterData _mainParameterData;
    UpgradeType _upgradeType = UpgradeType::Damage;
    bool _showMark = false;

private:
    void OnTimerUpdate(DeliveryData delivery, int secondsLeft);
};

/// The upgrade list's row with the main stat's value on a bar; the selected row also shows its next level's change.
class UpgradeSelectButtonBar : public UpgradeSelectButtonBase {
public:
    static void Describe(Engine::Fields<UpgradeSelectButtonBar>& fields);

    void Select() override;
    void Deselect() override;

protected:
    void ResetView() override;
    void SetCanUpgradeState() override;
    void SetMaxLevelState() override;

private:
    /// Either level may be none: then there is no change to show.
    void SetFooter(const ParameterData& parameter, const std::shared_ptr<UpgradeData>& installed,
                   const std::shared_ptr<UpgradeData>& next);

    Engine::Ref<Engine::Label> parameterCurrentValue;
    Engine::Ref<Engine::Label> parameterDeltaValue;
    Engine::Ref<UIBar> bar;
};

/// The upgrade list's row with the next level's price, coloured by whether the wallet covers it.
class UpgradeSelectButtonCurrency : public UpgradeSelectButtonBase {
public:
    static void Describe(Engine::Fields<UpgradeSelectButtonCurrency>& fields);

    /// Shows the level before the new one until the animation's event calls `OnAnimationEvent`.
    void PlayUpgradeAnimation() override;
    void OnAnimationEvent();

    /// Opening colour tags.
    std::string PositiveColor() const;
    std::string NegativeColor() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void SetInternal() override;
    void ResetView() override;
    void SetCanUpgradeState() override;
    void SetRecommended(bool active) override;

private:
    void SetCurrencyLabel();
    void OnWalletChanged() { SetCurrencyLabel(); }

    Engine::Ref<Engine::Label> currencyLabel;
    Engine::Color positiveColor{1, 1, 1, 1};
    Engine::Color negativeColor{1, 0.3f, 0.3f, 1};
};

/// The hangar's upgrade screen: the parts of the viewed gun, and one button that buys the selected part's next level
/// or, while it is on its way, its arrival now.
class UICannonUpgradeSelect : public UIElement {
public:
    static void Describe(Engine::Fields<UICannonUpgradeSelect>& fields);

    void Set(const CannonData& cannonData, const UpgradeDataList& upgradesData,
             const UpgradeDataList& installedUpgradesData, const std::vector<DeliveryData>& deliveriesData,
             std::function<void(const std::shared_ptr<UpgradeData>&)> onSelect, bool showRecommendationUpgrade);
    void UpdateButtonsView(UpgradeType type);
    void DeselectAll();
    void SetUpgradeButton(const std::shared_ptr<UpgradeData>& selectedUpgradeData, bool isMaxLevel,
                          std::function<void(const std::shared_ptr<UpgradeData>&)> buyAction);
    void SetUpgradeButton(const DeliveryData& deliveryData, std::function<void(const DeliveryData&)> buyAction);
    /// The rewarded-ad speed-up of a running delivery; hidden once its arrival costs nothing.
    void UpdateSpeedUpButton(const DeliveryData& deliveryData, std::function<void(const DeliveryData&)> speedUpForAds);
    /// Hides the upgrade button and the ad speed-up.
    /// Also forgets the delivery that the button speeds up, unless a window only covers it for a while.
    void HideUpgradeButton(bool forgetDelivery = true);
    void ShowUpgradeButton();
    bool IsUpgradeButtonActive() const;
    /// Taps the part's row as a finger would; nothing if there is none.
    void TryImitateClick(UpgradeType type);
    Engine::Ref<UpgradeSelectButtonBase> GetButtonElement(UpgradeType type) const;
    /// By the very record; `elementNumber` is its place from 1, or 0.
    Engine::Ref<UpgradeSelectButtonBase> GetButtonElement(const std::shared_ptr<UpgradeData>& data,
                                                          int& elementNumber) const;

    Engine::Ref<Engine::RectTransform> UpgradeButtonTransform() const;
    Engine::Ref<Engine::RectTransform> SpeedUpButtonTransform() const;
    int ButtonsCount() const { return buttonsPool.Count(); }
    const std::optional<DeliveryData>& GetDeliveryData() const { return _deliveryData; }
    const std::optional<CannonData>& GetCannonData() const { return _cannonData; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnTimerUpdate(DeliveryData delivery, int secondsLeft);
    void HideSpeedUpButton();
    /// The upgrade button's action for one part, deaf to the rest of the gesture that last used it on that part: taps
    /// on that part count only once the player has seen what the last one changed for `RepeatTapGuard`.
    std::function<void()> TapOnce(UpgradeType part, std::function<void()> action);
    Engine::Routine NoteWhenChangeIsShown(int tapFrame);

    Engine::Ref<UpgradeSelectButtonBase> template_;
    Engine::Ref<Engine::Transform> contentHolder;
    Engine::Ref<DunmarTweener> _dunmarTweener;
    Engine::Ref<UICommonButton> upgradeButton;
    /// Its click tweener 1 is played at the top level, 0 below it.
    Engine::Ref<UIButtonAnimatorTweenerSwitch> upgradeButtonTweenerSwitch;
    Engine::Ref<UICommonButton> speedUpButton;
    DunmarTools::ListPoolable<UpgradeSelectButtonBase> buttonsPool;
    std::optional<CannonData> _cannonData;
    UpgradeDataList _upgradesData;
    UpgradeDataList _installedUpgradesData;
    std::vector<DeliveryData> _deliveriesData;
    std::optional<DeliveryData> _deliveryData;
    std::optional<UpgradeType> _tappedPart;  ///< the part whose purchase or arrival the button last started
    int _tappedFrame = 0;                    ///< the frame of that tap
    std::optional<double> _changeShownAt;    ///< real s; when what that tap changed was first on screen
    double _lastTapAt = 0;                   ///< real s; the latest that the last tap on the button can have been made
};

}  // namespace GameCore
