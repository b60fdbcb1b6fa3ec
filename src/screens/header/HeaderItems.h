#pragma once

#include "engine/scene/Component.h"
#include "game/economy/Resource.h"

namespace Engine {
class Label;
}

namespace GameCore {

class SimpleBar;

/// An item of the header with a "+" button that opens the shop.
class IHeaderItemWithShopBtn {
public:
    virtual ~IHeaderItemWithShopBtn() = default;
    virtual void SetActiveShopButton(bool isState) = 0;
};

/// One counter of the header: the amount of one resource, and the place where flying resources of that type land.
class UIHeaderItem : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIHeaderItem>& fields);

    /// The amount shown, which may differ from the wallet while a reward flies in.
    virtual int64_t Value() const { return _value; }
    virtual void SetValue(int64_t value) = 0;
    virtual ResourceType Type() const = 0;
    virtual void ShowHide(bool show) { GetObject()->SetActive(show); }
    /// Bound to the item's button.
    virtual void OnElementPressed() = 0;

    /// For testers: bound to hidden buttons.
    void OnAddCurrency();
    void OnRemoveCurrency();

    const Engine::Ref<Engine::Transform>& Target() const { return target; }

protected:
    /// What the testers' buttons add or take away.
    virtual int64_t DebugStep(bool adding) const;

    Engine::Ref<Engine::Transform> target;  ///< where flying resources land; the own object if none
    Engine::Ref<Engine::Label> valueText;
    int64_t _value = 0;
};

/// Silver or gold, with a button to the shop.
class UIConsumableHeaderItem : public UIHeaderItem, public IHeaderItemWithShopBtn {
public:
    static void Describe(Engine::Fields<UIConsumableHeaderItem>& fields);

    void SetValue(int64_t value) override;
    ResourceType Type() const override { return _type; }
    void OnElementPressed() override;
    void SetActiveShopButton(bool isState) override;

private:
    ResourceType _type = ResourceType::SoftCurrency;
    Engine::Ref<Engine::SceneObject> shopBtn;
};

/// Energy over its cap, or the time to the next unit while there is none or it is unlimited.
class UIHeaderEnergy : public UIHeaderItem, public IHeaderItemWithShopBtn {
public:
    static void Describe(Engine::Fields<UIHeaderEnergy>& fields);

    void SetValue(int64_t value) override;
    ResourceType Type() const override { return ResourceType::EnergyCurrency; }
    /// With no energy left it offers more, unless the offer is open already.
    void OnElementPressed() override;
    void SetActiveShopButton(bool isState) override;

protected:
    int64_t DebugStep(bool adding) const override { return 1; }
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void StartTicking();
    void StopTicking();
    void UpdateTimerText(float deltaTime);
    /// The cap follows the subscription, which may end (or the clock move past it) with the energy unchanged.
    void UpdateCap();

    Engine::Ref<Engine::SceneObject> shopBtn;
    Engine::Ref<Engine::Label> iconText;
    bool isUpdates = false;
    int _shownCap = 0;
};

/// The player's level and the experience towards the next one. The only one that levels the player up.
class UIPlayerExp : public UIHeaderItem {
public:
    static void Describe(Engine::Fields<UIPlayerExp>& fields);

    void SetValue(int64_t value) override;
    ResourceType Type() const override { return ResourceType::PlayerEXP; }
    /// Shows the level's details for a while.
    void OnElementPressed() override;

protected:
    int64_t DebugStep(bool adding) const override { return adding ? 10000 : 1000; }
    void OnDisabled() override;

private:
    void ShowProgressTo(int level);
    void ShowBar(bool shown);
    Engine::Routine HideInfo();

    Engine::Ref<SimpleBar> expBar;
    Engine::Ref<Engine::Label> levelText;
    bool showExpLabel = true;
    Engine::Ref<Engine::SceneObject> levelInfo;
    Engine::Ref<Engine::Label> levelInfoText;
    float hideInfoDelay = 5;  ///< s of game time
    Engine::RoutineHandle hideCoroutine;
};

}  // namespace GameCore
