#pragma once

#include <functional>
#include <string>

#include "engine/canvas/events/PointerEvent.h"
#include "engine/canvas/graphics/Sprite.h"
#include "game/campaign/MissionKey.h"
#include "game/economy/Resource.h"
#include "game/economy/ResourcePack.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
class Image;
class Label;
class Transform;
}  // namespace Engine

namespace Vuroza::PurchaseRewardScreen {
class UIPurchaseRewardItem;
}

namespace GameCore {

class StateSwitcher;
class UICommonButton;

/// A picture of one gun, copied for each gun that a window lists.
class UIIconHolder : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIIconHolder>& fields);

    const Engine::Ref<Engine::Image>& Icon() const { return icon; }

private:
    Engine::Ref<Engine::Image> icon;
};

/// A new campaign is open, with the guns that it brings.
class UICampaignUnlocked : public UIElement {
public:
    static void Describe(Engine::Fields<UICampaignUnlocked>& fields);

    /// The button runs `action`.
    void Set(int newCampaign, std::function<void()> action);

private:
    Engine::Ref<Engine::Label> campaignName;
    Engine::Ref<StateSwitcher> flagSwitcher;  ///< states named after the campaigns
    Engine::Ref<UICommonButton> button;
    Engine::Ref<Engine::Transform> CannonsLayout;
    Engine::Ref<UIIconHolder> iconHolder;
};

/// A new gun. It cannot be closed in its first moment, so that a tap meant for what was below does not close it.
class UICannonUnlocked : public UIElement, public Engine::IClickHandler {
public:
    static void Describe(Engine::Fields<UICannonUnlocked>& fields);

    void Set(const std::string& cannonName, Engine::Sprite cannonSprite);
    void OnPointerClick(const Engine::PointerEvent& event) override { Continue(); }

protected:
    void OnEnabled() override;

private:
    void Continue();
    Engine::Routine AllowClosing();

    Engine::Ref<Engine::Label> headerText;
    Engine::Ref<Engine::Label> cannonNameText;
    Engine::Ref<Engine::Label> continueText;
    Engine::Ref<Engine::Image> cannonIcon;
    Engine::Ref<UICommonButton> continueButton;
    float canCloseDelay = 1.0f;  ///< real seconds
};

/// A new mission mode on the map.
class UIMissionUnlocked : public UIElement {
public:
    static void Describe(Engine::Fields<UIMissionUnlocked>& fields);

    void SetVisual(MissionMode missionMode);
    static int GetBBCodeIndex(ResourceType type) { return type == ResourceType::EnergyCurrency ? 2 : 0; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Continue();

    Engine::Ref<Engine::Label> typeMissionTMP;
    Engine::Ref<Engine::Label> splitterText;
    Engine::Ref<Engine::Image> missionIcon;
    Engine::Ref<Engine::Button> continueBtn;
    MissionMode _missionMode = MissionMode::Main;
};

/// A new player level and its reward, which flies into the header after OK.
class UILevelUpRewardScreen : public UIElement {
public:
    static void Describe(Engine::Fields<UILevelUpRewardScreen>& fields);

    /// Runs the whole screen, to its own closing.
    Engine::Routine ShowReward(ResourcePack resourcePack, int levelNum);
    void OnOkPressed() { _isOkPressed = true; }

protected:
    void OnDisabled() override;

private:
    void ClearRows();

    Engine::Ref<Vuroza::PurchaseRewardScreen::UIPurchaseRewardItem> _itemViewPrefab;
    Engine::Ref<Engine::Transform> _itemsContainer;
    Engine::Ref<class DunmarTweener> _bannerLightTweener;
    Engine::Ref<Engine::Label> levelNumberText;
    bool _isOkPressed = false;
    std::vector<std::pair<ResourcePack, Engine::Ref<Engine::Transform>>> _flyResources;
};

}  // namespace GameCore
