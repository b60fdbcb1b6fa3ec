#pragma once

#include <optional>

#include "engine/core/Static.h"
#include "meta/crew/CrewHelper.h"
#include "toolkit/states/StateMachineRoutine.h"

namespace Engine {
class RectTransform;
}

namespace GameCore {

class CrewMemberInfo;
class UICrew;
struct DeliveryData;

/// The crew screen: abilities raised a level at a time for experience, or one on offer for an ad. On entry it pays
/// back, once for good, what the levels ever cost.
class State_HangarCrew : public DunmarTools::SMRoutineState {
public:
    /// The ability in the detail panel: `CritDamage` at first, kept between visits, and set back while the crew's
    /// first visit is due.
    static CrewAbilityType SelectedCrewAbilityType();
    static void SetSelectedCrewAbilityType(CrewAbilityType type) { *_selectedCrewAbilityType = type; }

    static constexpr std::string_view AdsPlacement = "CrewUpgrades_Ads";
    static constexpr std::string_view RefundedKey = "IsCrewRefunded";

    Engine::Routine Enter() override;
    Engine::Routine Exit() override;

    static Engine::Ref<UICrew> CrewView();

    void Init();
    void OnSelectAbility(const CrewAbility& ability);
    void OnBuyAbility(const CrewAbilityData& next);
    void BuyForAds(const CrewAbilityData& next);

private:
    static bool ShouldStartTutorial();
    static std::optional<CrewAbilityType> AbilityTypeForAds();
    static const CrewMemberInfo* GetMember(CrewAbilityType type);

    void TryRefundCrew();
    Engine::Routine ShowAds(CrewAbilityData next);
    void UpdateUpgradeButton(const CrewAbilityData& next);
    void UpgradeAdsIcon();
    void ShowDetails(const CrewAbility& current, bool animate);
    void AnimatedUpdateView();
    void ShowBubble(const Engine::Ref<Engine::RectTransform>& over, std::string_view term);
    void DeliveryManager_OnComplete() { Init(); }

    static inline Engine::Static<std::optional<CrewAbilityType>> _selectedCrewAbilityType;

    Engine::RoutineHandle showAds;
};

}  // namespace GameCore
