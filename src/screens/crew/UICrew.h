#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/OrderedMap.h"
#include "meta/crew/CrewConfigs.h"
#include "meta/crew/CrewHelper.h"
#include "screens/hangar/SelectButton.h"
#include "toolkit/maths/Scope.h"
#include "toolkit/pools/Poolables.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace Engine

namespace GameCore {

class DelayedAction;
class DunmarTweener;
class UIAnimation;
class UIBarAnimated;
class UICommonButton;

using CrewAbilities = Engine::OrderedMap<CrewAbilityType, CrewAbility>;
using CrewMap = std::vector<std::pair<CrewMemberInfo, CrewAbilities>>;
using CrewAbilityCheck = std::function<bool(CrewAbilityType)>;

/// One ability of a crew member: its effect, icon and level, a lock, whether it can be raised now, and whether it is
/// on offer for an ad.
class CrewAbilityButton : public SelectButton<CrewAbility> {
public:
    static void Describe(Engine::Fields<CrewAbilityButton>& fields);

    void Set(const CrewAbility& ability, CrewAbilityCheck isCanUpgrade,
             std::optional<CrewAbilityType> abilityTypeForAds, std::function<void()> crewButtonClicked);
    /// Plays the upgrade; the level is rewritten by `UpdateStats`, which the animation's delayed event calls.
    void SetAnimate(const CrewAbility& ability);
    void UpdateStats();
    void UpdateCanUpgrade();
    void UpdateAdsIcon(std::optional<CrewAbilityType> adsAbilityType, bool canUpgradeByAds);
    void Select() override;
    void Deselect() override;
    void OnPointerClick(const Engine::PointerEvent& event) override;

    CrewAbilityType AbilityType() const { return data.info.AbilityType(); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnWalletChanged() { UpdateCanUpgrade(); }

    Engine::Ref<Engine::Label> abilityLevel;
    Engine::Ref<Engine::Image> abilityIco;
    Engine::Ref<Engine::SceneObject> selected;
    Engine::Ref<Engine::SceneObject> canUpgrade;  ///< optional
    Engine::Ref<UIAnimation> updateAnimation;
    Engine::Ref<Engine::SceneObject> locked;
    Engine::Ref<Engine::Label> abilityText;
    Engine::Ref<Engine::SceneObject> adsMarker;
    CrewAbilityCheck IsCanUpgrade;
    std::function<void()> _crewButtonClicked;
};

/// A crew member's row: avatar, name, the title of his skills and a button for each of his abilities.
class UICrewMember : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICrewMember>& fields);

    void Set(const CrewMemberInfo& member, const CrewAbilities& abilities,
             std::function<void(const CrewAbility&)> onSelectAbility, CrewAbilityCheck isCanUpgrade,
             std::optional<CrewAbilityType> abilityTypeForAds, std::function<void()> crewButtonClicked);
    void UpdateAbilityButtonsView(CrewAbilityType type);
    void UpdateAdsIcon(std::optional<CrewAbilityType> typeForAds, bool canUpgradeByAds);
    const std::vector<Engine::Ref<CrewAbilityButton>>& CrewAbilityButtons() const { return abilitiesPool.List; }

private:
    Engine::Ref<Engine::Image> avatar;
    Engine::Ref<Engine::Label> memberName;
    Engine::Ref<Engine::Label> perksTitle;
    Engine::Ref<CrewAbilityButton> abilityTemplate;
    Engine::Ref<Engine::Transform> abilitiesHolder;
    DunmarTools::ListPoolable<CrewAbilityButton> abilitiesPool;
};

/// What the ability panels share: a value and the next level's gain, shown on a bar, with the look of an upgrade.
struct CrewAbilityLook {
    Engine::Ref<Engine::Label> value;
    Engine::Ref<Engine::Label> delta;
    Engine::Ref<Engine::Image> deltaIco;  ///< optional
    Engine::Ref<UIBarAnimated> bar;
    Engine::Ref<DunmarTweener> deltaTweener;   ///< optional
    Engine::Ref<UIAnimation> updateAnimation;  ///< optional

    /// Stops what plays.
    void Reset() const;
    /// Plays the upgrade from `current` with the gain `gain`; the texts are left for `Show`.
    void Animate(float current, float gain) const;
    void Show(CrewAbilityType type, float current, float gain, bool showDelta, Scope scope) const;
};

/// The selected ability in full: whose skill it is, its level out of the highest, its value now and the next level's
/// gain, on a bar.
class UICrewAbilityUpgrade : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICrewAbilityUpgrade>& fields);

    void Set(const CrewMemberInfo& member, const CrewAbility& ability, const CrewAbilityData& nextLevelAbilityData,
             CrewAbilityCheck isMaxLevelCheck, int maxLevel, Scope abilityScope, bool animateUpdate);
    /// Also called by the update animation's delayed event.
    void UpdateStats();
    void UpdateBar();

    float DeltaValue() const { return NextLevelAbilityData.value - CurrentAbility.data.value; }
    CrewAbilityLook Look() const { return {value, delta, deltaIco, bar, deltaTweener, updateAnimation}; }
    bool ShowDelta() const { return isMaxLevelCheck && !isMaxLevelCheck(CurrentAbility.info.AbilityType()); }

    CrewAbility CurrentAbility;
    CrewAbilityData NextLevelAbilityData;
    Scope AbilityScope;

private:
    Engine::Ref<Engine::Label> titleText;
    Engine::Ref<Engine::Label> abilityName;
    Engine::Ref<Engine::Label> level;
    Engine::Ref<Engine::Label> type;
    Engine::Ref<Engine::Label> value;
    Engine::Ref<Engine::Label> delta;
    Engine::Ref<Engine::Image> titleIco;
    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Image> deltaIco;
    Engine::Ref<UIBarAnimated> bar;
    Engine::Ref<DunmarTweener> deltaTweener;
    Engine::Ref<UIAnimation> updateAnimation;
    Engine::Ref<DunmarTweener> _barFillAnimation;
    CrewAbilityCheck isMaxLevelCheck;
    int maxLevel = 0;
};

/// The crew screen: the three members with their abilities, the selected one in full, and the buttons that raise it
/// for experience or for an ad.
class UICrew : public UIElement {
public:
    static void Describe(Engine::Fields<UICrew>& fields);

    void Set(const CrewMap& data, std::function<void(const CrewAbility&)> onSelectAbility,
             CrewAbilityType selectedCrewAbilityType, CrewAbilityCheck isCanUpgrade,
             std::optional<CrewAbilityType> abilityTypeForAds);
    void UpdateAbilityButtonsView(CrewAbilityType type);
    void SetAbilityInfo(const CrewMemberInfo& member, const CrewAbility& ability,
                        const CrewAbilityData& nextLevelAbilityData, CrewAbilityCheck isMaxLevelCheck, int maxLevel,
                        Scope abilityScope, bool animateUpdate);
    void SetBuyButton(const CrewAbilityData& abilityToBuy, std::function<void(const CrewAbilityData&)> buyAction,
                      bool isMaxLevel, bool animateUpdate);
    void UpdateAbility(const CrewAbility& ability);
    Engine::Ref<CrewAbilityButton> GetCrewAbilityElement(CrewAbilityType type) const;
    void UpdateUpgradeForAdsButton(bool isVisible, const CrewAbilityData& abilityData,
                                   std::function<void(const CrewAbilityData&)> upgradeAction);
    void UpdateAdsIcon(std::optional<CrewAbilityType> typeForAds, bool canUpgradeByAds);

    Engine::Ref<Engine::RectTransform> BuyButtonTransform() const;
    Engine::Ref<Engine::RectTransform> UpgradeForAdsButtonTransform() const;
    const DunmarTools::ListPoolable<UICrewMember>& Members() const { return crewMembersPool; }

protected:
    void OnCreated() override;

private:
    void ShowBuyButton(const CrewAbilityData& abilityToBuy, bool isMaxLevel);
    /// After any ability button's click: the bar fills again from its start.
    void OnCrewButtonClicked();

    Engine::Ref<UICrewMember> crewMemberTemplate;
    Engine::Ref<Engine::Transform> crewMembersHolder;
    Engine::Ref<UICrewAbilityUpgrade> selectedAbilityInfo;
    Engine::Ref<UICommonButton> buyButton;
    Engine::Ref<DelayedAction> buyButtonUpdate;
    float updateButtonDelay = 0.5f;  ///< s
    Engine::Ref<Engine::Button> upgradeForAdsButton;
    Engine::Ref<Engine::Label> adsButtonText;
    DunmarTools::ListPoolable<UICrewMember> crewMembersPool;
};

}  // namespace GameCore
