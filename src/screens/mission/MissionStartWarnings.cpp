/*
 * Warns before a mission whose recommendation the player's gun does not meet, and colours a
 * notification icon by the same pass flags. Both windows' `Set` first goes through `ShowRows`,
 * which fills the comparison, stores the mission and the flags and binds the buttons, and then
 * through `SetTexts`, which sets the wording and whether the mission may be started. The stored
 * values are read only on a tap: starting checks the energy and enters the mission, while the
 * hangar button chooses its screen by the flags.
 */
#include "screens/mission/MissionStartWarnings.h"

#include "engine/canvas/events/KeyShortcut.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "game/configs/ColorCollection.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIStateCollection.h"
#include "game/flow/mission/State_Mission.h"
#include "game/flow/states/State_HangarCannon.h"
#include "game/flow/states/State_HangarUpgrades.h"
#include "meta/energy/EnergyManager.h"
#include "screens/header/CommonHeader.h"
#include "screens/map/GameModeViewModels.h"
#include "screens/mission/UIRecommendedSpecifications.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/audio/InterfaceSounds.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UINotificationIcon, Component);
REGISTER_TYPE(UIMissionStartWarningBase, UIElement);
REGISTER_TYPE(UIMissionStartWarning, UIMissionStartWarningBase);
REGISTER_TYPE(UIMissionStartWarningCannon, UIMissionStartWarningBase);

namespace {

// Reduces a combination of flags to its gravest one, and the order of the list is the ranking.
// Warning together with Blocked gives Blocked; with none of the three set, the result is Passes.
RecommendationPassType Strongest(RecommendationPassType passType) {
    for (const auto flag :
         {RecommendationPassType::Inaccessible, RecommendationPassType::Blocked, RecommendationPassType::Warning}) {
        if (HasFlag(passType, flag)) return flag;
    }
    return RecommendationPassType::Passes;
}

}  // namespace

void UINotificationIcon::Describe(Fields<UINotificationIcon>& fields) {
    fields.Add("back", &UINotificationIcon::back).Add("warningIco", &UINotificationIcon::warningIco);
}

// Colours are looked up for one flag, so the combination is reduced by `Strongest` first.
void UINotificationIcon::Set(RecommendationPassType passType, MissionMode missionMode) {
    const auto colors = ConfigsProvider::GetConfig<ColorCollection>();
    const RecommendationPassType flag = Strongest(passType);
    const ColorPair own = missionMode == MissionMode::Spec_Ops
                              ? colors->GetRecommendationPassColorPresetForSpecOps(flag)
                              : colors->GetRecommendationPassColorPresetForMain(flag);
    if (back) back->SetColor(own.main);
    // The sign takes its colour from the Main preset in every mode; only the back behind it
    // follows the Spec_Ops preset.
    if (warningIco) warningIco->SetColor(colors->GetRecommendationPassColorPresetForMain(flag).secondary);
}

// Takes any kind of field list, since each window passes a list typed for its own class. Both
// windows call it first and then add their own parts, so a field put here reaches both.
void UIMissionStartWarningBase::DescribeCommon(auto& fields) {
    fields.Required("title", &UIMissionStartWarningBase::title)
        .Required("subtitleText", &UIMissionStartWarningBase::subtitleText)
        .Required("hangarButton", &UIMissionStartWarningBase::hangarButton)
        .Required("startMissionButton", &UIMissionStartWarningBase::startMissionButton)
        .Required("recommendedSpecifications", &UIMissionStartWarningBase::recommendedSpecifications)
        .Operation("OnClose", &UIMissionStartWarningBase::OnClose);
}

// The shared first step of both windows. `_missionKey` and `passType` are kept because the
// handlers bound below run much later: `OnStartMission` needs the key for cost and start, and
// `OnHangar` needs the flags to choose a screen.
void UIMissionStartWarningBase::ShowRows(const Recommendation& parameters, RecommendationPassType type,
                                         const MissionKey& missionKey, bool isHideParametersName) {
    recommendedSpecifications->Set(parameters, missionKey.missionMode, isHideParametersName);
    _missionKey = missionKey;
    passType = type;
    startMissionButton->SetClickAction([this] { OnStartMission(); }, false);
    hangarButton->SetClickAction([this] { OnHangar(); }, false);
}

// `canStart` decides two things together: whether the start button is there at all, and whether
// Enter belongs to the hangar button.
void UIMissionStartWarningBase::SetTexts(const char* titleTerm, const char* subtitleTerm, const char* hangarTerm,
                                         bool canStart) {
    title->SetTerm(titleTerm);
    subtitleText->SetTerm(subtitleTerm);
    hangarButton->SetTerm(hangarTerm);
    startMissionButton->GetObject()->SetActive(canStart);
    // Enter presses the window's main button: To battle where it stands, else the one way on that is left.
    const std::vector<Engine::Key> keys = canStart ? std::vector<Engine::Key>{} : std::vector{Engine::Key::Enter};
    // Set on every call, also with an empty list, so that a window shown again for a startable
    // mission does not keep Enter on the hangar button from last time.
    hangarButton->GetObject()->GetOrAdd<KeyShortcut>()->SetKeys(keys);
}

void UIMissionStartWarningBase::OnStartMission() {
    PlayInterfaceSound("TapCommon");
    // The mission is paid for as it starts, and unlimited energy may have run out while the window stood open. The
    // refill then opens over the map, as for a start from there.
    if (!EnergyBuyHelper::IsEnoughEnergy(GameModeViewModel_Missions::EnergyCostOf(_missionKey))) {
        // The warning has to go before the refill opens; in the other order, this call could close
        // the refill instead.
        UIManager::MainLayer()->CloseTopState();
        // Leaves the method here, so without enough energy the mission state is not created.
        return EnergyBuyHelper::ShowBuyEnergyPanel();
    }
    GameManager::SetGameState(std::make_shared<State_Mission>(_missionKey, true, false));
}

// Either way the map is handed along as the state to reopen, so that the player can return to it
// from the hangar.
void UIMissionStartWarningBase::OnHangar() {
    PlayInterfaceSound("TapCommon");
    std::vector<UIStatePtr> reopen{UIStateCollection::Map()};
    // Tests one flag within the stored combination: Inaccessible together with Blocked still leads
    // to the choice of guns, since no upgrade would help there. Other flags lead to the upgrades.
    if (HasFlag(passType, RecommendationPassType::Inaccessible)) {
        GameManager::SetGameState(std::make_shared<State_HangarCannon>(std::move(reopen)));
    } else {
        GameManager::SetGameState(std::make_shared<State_HangarUpgrades>(true, true, std::move(reopen)));
    }
}

void UIMissionStartWarningBase::OnClose() {
    PlayInterfaceSound("CloseWindow");
    UIManager::MainLayer()->CloseTopState();
}

void UIMissionStartWarning::Describe(Fields<UIMissionStartWarning>& fields) {
    DescribeCommon(fields);
    fields.Add("header", &UIMissionStartWarning::header)
        .Add("backgroundGradient", &UIMissionStartWarning::backgroundGradient)
        .Add("backNormalGradient", &UIMissionStartWarning::backNormalGradient)
        .Add("backHardGradient", &UIMissionStartWarning::backHardGradient);
}

// The button colours do not depend on the mission, so they are set once here; `Set` changes only
// wording, visibility and the look of the window.
void UIMissionStartWarning::OnCreated() {
    startMissionButton->SetViewPreset(ButtonViewPreset::orange);
    hangarButton->SetViewPreset(ButtonViewPreset::green);
}

// Spec_Ops gets the hard look and no start button, whatever the flags say; every other mode gets
// the normal look and may start despite the warning.
void UIMissionStartWarning::Set(const Recommendation& parameters, RecommendationPassType type,
                                const MissionKey& missionKey) {
    ShowRows(parameters, type, missionKey, false);
    // Both looks go through one helper that writes the header and the gradient each time, so a
    // reused window carries nothing over from the mission before.
    const auto look = [this](bool hard) {
        if (header) header->SetPreset(hard ? HeaderPresetType::Warning : HeaderPresetType::Normal);
        if (backgroundGradient) backgroundGradient->SetGradient(hard ? backHardGradient : backNormalGradient);
    };
    if (missionKey.missionMode != MissionMode::Spec_Ops) {
        look(false);
        return SetTexts("UI/NotEasyMission", "UI/Recommendation.CanUpgrade", "UI/Hangar.Upgrade_2", true);
    }
    look(true);
    // The same flag that `OnHangar` tests, so the button that says to select a gun opens the guns
    // and the one that says to upgrade opens the upgrades.
    if (HasFlag(type, RecommendationPassType::Inaccessible)) {
        return SetTexts("UI/HardMission", "UI/Recommendation.NewGun", "UI/SelectGun", false);
    }
    SetTexts("UI/HardMission", "UI/Recommendation.NeedUpgrade", "UI/Hangar.Upgrade_2", false);
}

void UIMissionStartWarningCannon::Describe(Fields<UIMissionStartWarningCannon>& fields) {
    DescribeCommon(fields);
    fields.Add("headerImage", &UIMissionStartWarningCannon::headerImage)
        .Add("containerImage", &UIMissionStartWarningCannon::containerImage)
        .Add("borderImage", &UIMissionStartWarningCannon::borderImage)
        .Add("cannonImage", &UIMissionStartWarningCannon::_cannonImage)
        .Add("redCrossImage", &UIMissionStartWarningCannon::_redCrossImage)
        .Add("blueContainerSprite", &UIMissionStartWarningCannon::blueContainerSprite)
        .Add("redContainerSprite", &UIMissionStartWarningCannon::redContainerSprite);
}

// Each part is written for both values, so going from hard back to normal undoes the red sprite
// and the tints. White leaves the header's picture in its own colours.
void UIMissionStartWarningCannon::SetLook(bool hard) {
    if (headerImage) headerImage->SetColor(hard ? headerHardColor : Color::White);
    if (borderImage) borderImage->SetColor(hard ? borderHardColor : borderNormalColor);
    if (containerImage) containerImage->SetSprite(hard ? redContainerSprite : blueContainerSprite);
}

// Three groups of modes: Main looks hard but may start, Spec_Ops looks hard and may not, and other
// modes look normal and may start. `currentCannonSprite` and `acquiredCannonsPassRecommendation`
// matter only in the first two.
void UIMissionStartWarningCannon::Set(const Recommendation& parameters, RecommendationPassType type,
                                      const MissionKey& missionKey, Sprite currentCannonSprite,
                                      bool acquiredCannonsPassRecommendation) {
    // Unlike the plain warning, this window asks for the rows without the parameters' names.
    ShowRows(parameters, type, missionKey, true);
    const MissionMode mode = missionKey.missionMode;
    if (mode != MissionMode::Main && mode != MissionMode::Spec_Ops) {
        SetLook(false);
        return SetTexts("UI/NotEasyMission", "UI/Recommendation.CanUpgrade", "UI/Hangar.Upgrade_2", true);
    }
    SetLook(true);
    // From here on only Main and Spec_Ops are left, so this one test separates a mere warning from
    // a bar to the mission.
    const bool canStart = mode == MissionMode::Main;
    if (_cannonImage) _cannonImage->SetSprite(std::move(currentCannonSprite));
    if (_redCrossImage) _redCrossImage->GetObject()->SetActive(true);
    // Comes before the Inaccessible test, so owning a suitable gun wins. With Inaccessible set and
    // such a gun in the hangar, the player is told to change guns, not to buy one.
    if (acquiredCannonsPassRecommendation) {
        return SetTexts("UI/Recommendation.SelectCannon", "UI/Recommendation.ChangeCannon",
                        "UI/Recommendation.ChooseCannon", canStart);
    }
    if (HasFlag(type, RecommendationPassType::Inaccessible)) {
        return SetTexts("UI/Recommendation.GunPurchase", "UI/Recommendation.BuyNewCannon",
                        "UI/Recommendation.BuyCannon", canStart);
    }
    // Neither another owned gun nor a purchase is called for, so the advice is to upgrade the
    // present gun; for Main the start button stays beside it.
    SetTexts("UI/HardMission", "UI/Recommendation.NeedUpgrade", "UI/Hangar.Upgrade_2", canStart);
}

}  // namespace GameCore
