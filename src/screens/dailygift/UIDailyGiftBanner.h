#pragma once

#include <functional>
#include <map>
#include <vector>

#include "meta/daily/DailyGiftConfig.h"
#include "screens/banners/UIBanner.h"

namespace Engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

/// The top of a gift card: what it gives, or the mark once it was taken.
class UIDailyGiftTopPanel : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIDailyGiftTopPanel>& fields);

    void MarkReceived();
    /// Where the card's reward starts its flight.
    Engine::Ref<Engine::Transform> RewardFlyStart() const;

    Engine::Ref<Engine::SceneObject> markIcon;
    Engine::Ref<Engine::Label> awardText;
};

/// The bottom of a gift card: its day, in the look of a taken, a current or a coming day.
class UIDailyGiftBottomPanel : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIDailyGiftBottomPanel>& fields);

    void SetLook(bool isReceived, bool isActive, int day);
    const Engine::Ref<Engine::Transform>& StartRewardFly() const { return startRewardFly; }

private:
    Engine::Ref<Engine::SceneObject> lastReward;
    Engine::Ref<Engine::SceneObject> currentReward;
    Engine::Ref<Engine::SceneObject> nextReward;
    Engine::Ref<Engine::Label> dayText;
    Engine::Ref<Engine::Transform> startRewardFly;
};

/// One day of the calendar. Only the current day's card can be tapped, and only while its gift can be taken.
class UIDailyGiftItem : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIDailyGiftItem>& fields);

    virtual void Init(bool hasPremium, bool isActive, bool isReceived, int day, const DailyGiftData& baseGift,
                      const DailyGiftData& premiumGift, std::function<void()> onGetAward);
    /// The reward's icon, sized for its kind.
    virtual void UpdateRewardText(const DailyGiftData& baseGift);
    /// Flies the day's reward to the header.
    virtual Engine::Routine ShowBaseReward();

    void UpdateState(bool canGetAward);
    /// The flight, then the taken look.
    Engine::Routine ShowRewardAnimation();

protected:
    void OnStarted() override;

    Engine::Ref<UIDailyGiftTopPanel> topPanel;
    Engine::Ref<UIDailyGiftBottomPanel> bottomPanel;
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> rewardImage;
    int day = 0;
    DailyGiftData baseGift;

private:
    void OnButtonClick();

    Engine::Ref<Engine::SceneObject> goldBorder;
    Engine::Ref<Engine::SceneObject> fade;
    std::function<void()> onGetAward;
    /// Brings the resource icons, drawn at different sizes, to one size on the card; a kind not listed keeps its scale.
    std::map<ResourceType, float> rewardImageScales{
        {ResourceType::SoftCurrency, 1.2f}, {ResourceType::HardCurrency, 1.5f}, {ResourceType::PlayerEXP, 0.2f}};
};

/// The last day's card: premium days for everyone, and a subscriber's extra reward.
class UIDailyGiftPremiumItem : public UIDailyGiftItem {
public:
    static void Describe(Engine::Fields<UIDailyGiftPremiumItem>& fields);

    void Init(bool hasPremium, bool isActive, bool isReceived, int day, const DailyGiftData& baseGift,
              const DailyGiftData& premiumGift, std::function<void()> onGetAward) override;
    /// The number of premium days of the base row.
    void UpdateRewardText(const DailyGiftData& baseGift) override;
    /// Only a subscriber's extra reward flies.
    Engine::Routine ShowBaseReward() override;

private:
    Engine::Ref<Engine::Label> rewardText;
    Engine::Ref<Engine::Label> premiumRewardText;
    bool hasPremium = false;
    DailyGiftData premiumGift;
};

/// The week of daily gifts: six cards and the premium card of the seventh day. Toasts wait while it is open.
class UIDailyGiftBanner : public UIBanner {
public:
    static void Describe(Engine::Fields<UIDailyGiftBanner>& fields);

    /// Lays out a card for each day of the rows that has both a base and a premium row.
    void Init(const std::vector<DailyGiftData>& data, bool canGetAward, std::function<void()> onGetAward);
    /// Locks the card and the close button while the day's gift flies in.
    Engine::Routine ShowRewardAnimation(int day);
    /// Every card's button leads here.
    void OnGetReward();
    void OnClose();

protected:
    void OnDisabled() override;

private:
    void UpdateDay(int day, const std::vector<DailyGiftData>& rows, bool hasPremium, bool isActive, bool isReceived);
    void RemoveToastPause();

    Engine::Ref<UIDailyGiftItem> itemTemplate;
    Engine::Ref<UIDailyGiftPremiumItem> premiumItemTemplate;
    Engine::Ref<Engine::Transform> contentContainer;
    Engine::Ref<Engine::Transform> lastDayContainer;
    Engine::Ref<Engine::Label> descriptionText;
    std::function<void()> onGetAward;
    std::map<int, Engine::Ref<UIDailyGiftItem>> items;
    bool _allowManualBannerClose = true;
};

}  // namespace GameCore
