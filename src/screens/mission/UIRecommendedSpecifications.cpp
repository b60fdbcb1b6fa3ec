/*
 * Shows the stats that a mission recommends as pooled rows, and drives the buttons that choose a
 * mission mode. The panel sorts the recommendation, takes one row per stat from its pool and lets
 * the row colour its value by verdict and mode. The mode buttons are tied together by the static
 * `OnSelectMission` event: a button raises its own mode, and the enabled buttons of other modes
 * deselect themselves on hearing it.
 */
#include "screens/mission/UIRecommendedSpecifications.h"

#include <algorithm>

#include "engine/canvas/events/EventSystem.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "game/configs/ColorCollection.h"
#include "screens/mission/MissionStartWarnings.h"
#include "screens/widgets/bars/ProgressBars.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIRecommendedParameterElement, Component);
REGISTER_TYPE(UIRecommendedSpecifications, Component);
REGISTER_TYPE(UIMissionElement, MultiImageButton);

void UIRecommendedParameterElement::Describe(Fields<UIRecommendedParameterElement>& fields) {
    fields.Required("parameterValue", &UIRecommendedParameterElement::parameterValue)
        .Add("parameterName", &UIRecommendedParameterElement::parameterName)
        .Add("parameterIco", &UIRecommendedParameterElement::parameterIco)
        .Add("passIco", &UIRecommendedParameterElement::passIco);
}

// The tag is left open, so it colours whatever text the caller appends, as `Set` does with the
// value.
std::string UIRecommendedParameterElement::GetColorCode(RecommendationPassType passType, MissionMode missionMode) {
    const auto colors = ConfigsProvider::GetConfig<ColorCollection>();
    const ColorPair preset = missionMode == MissionMode::Spec_Ops
                                 ? colors->GetRecommendationPassColorPresetForSpecOps(passType)
                                 : colors->GetRecommendationPassColorPresetForMain(passType);
    return "<color=#" + ToHexRgb(preset.main) + ">";
}

void UIRecommendedParameterElement::Set(const ParameterData& data, RecommendationPassType passType,
                                        MissionMode missionMode, bool isHideParameterName) {
    _data = data;
    if (parameterName) {
        parameterName->GetObject()->SetActive(!isHideParameterName);
        parameterName->SetText(data.Name);
    }
    const float value = data.ValueDeltaByUpgrades;
    std::string text;
    // Reload speed gets a localized unit after the number. Ammunition and crit chance differ from
    // the default only in the third argument of the formatter.
    switch (data.Type) {
        case ParameterType::ReloadSpeed:
            text = ParametersHelper::GetValueString(data, value, false, false) + " " + Loc::Localized("Seconds");
            break;
        case ParameterType::Ammunition:
        case ParameterType::CritChance: text = ParametersHelper::GetValueString(data, value, true, false); break;
        default: text = ParametersHelper::GetValueString(data, value, false, false); break;
    }
    parameterValue->SetText(GetColorCode(passType, missionMode) + text);
    if (parameterIco) parameterIco->SetSprite(data.Ico);
    if (!passIco) return;
    // The verdict is a set of flags, so a value that holds `Passes` together with other flags
    // still counts as passed and hides the badge.
    const bool falls = !HasFlag(passType, RecommendationPassType::Passes);
    passIco->GetObject()->SetActive(falls);
    if (falls) passIco->Set(passType, missionMode);
}

void UIRecommendedSpecifications::Describe(Fields<UIRecommendedSpecifications>& fields) {
    fields.Required("parameterPrefab", &UIRecommendedSpecifications::parameterPrefab)
        .Required("contentHolder", &UIRecommendedSpecifications::contentHolder);
}

// The prefab serves as the template for the rows and is hidden itself, which is why `Set`
// activates each row it takes.
void UIRecommendedSpecifications::OnCreated() { parameterPrefab->GetObject()->SetActive(false); }

void UIRecommendedSpecifications::Set(const Recommendation& parameters, MissionMode missionMode,
                                      bool isHideParametersName) {
    _parameters = parameters;
    parametersPool.Clear();
    // The sort works on a copy, so `_parameters` keeps the order it came in. Being stable, it
    // leaves stats with an equal order number as they were: orders 3, 1, 1 become 1, 1, 3, with
    // the two 1s unswapped.
    std::vector<std::pair<ParameterData, RecommendationPassType>> ordered(parameters.begin(), parameters.end());
    std::ranges::stable_sort(ordered, {},
                             [](const auto& entry) { return ParametersHelper::GetUIParameterOrder(entry.first); });
    for (const auto& [data, pass] : ordered) {
        const Ref<UIRecommendedParameterElement> row = parametersPool.Add(parameterPrefab, contentHolder);
        row->GetObject()->SetActive(true);
        row->Set(data, pass, missionMode, isHideParametersName);
        // A row reused from the pool may still sit at its old place among the siblings. Moving
        // each one to the end in turn makes the layout follow the sorted order.
        row->GetTransform()->SetAsLastSibling();
    }
}

// Switches the parent of `contentHolder`, not the holder itself; without a parent nothing happens.
void UIRecommendedSpecifications::SetActive(bool isState) {
    if (const auto frame = contentHolder->Parent()) frame->GetObject()->SetActive(isState);
}

void UIMissionElement::Describe(Fields<UIMissionElement>& fields) {
    fields.Required("missionType", &UIMissionElement::missionType)
        .Add("backgroundGraphic", &UIMissionElement::backgroundGraphic)
        .Add("iconGraphic", &UIMissionElement::iconGraphic)
        .Add("lockIconGraphic", &UIMissionElement::lockIconGraphic)
        .Add("progressBar", &UIMissionElement::progressBar)
        .Add("notificationIcon", &UIMissionElement::notificationIcon);
}

void UIMissionElement::OnEnabled() {
    MultiImageButton::OnEnabled();
    OnSelectMission->Subscribe(this, &UIMissionElement::OnOtherSelected);
}

void UIMissionElement::OnDisabled() {
    OnSelectMission->Unsubscribe(this, &UIMissionElement::OnOtherSelected);
    MultiImageButton::OnDisabled();
}

// When this button already is the selected object, selecting it again can't be relied on to reach
// `OnSelect`, so the event is raised here directly. Otherwise the base class selects it, and
// `OnSelect` raises the event.
void UIMissionElement::Select() {
    if (EventSystem::Selected() == GetObject()) {
        OnSelectMission->Raise(missionType);
    } else {
        MultiImageButton::Select();
    }
}

void UIMissionElement::OnSelect() {
    MultiImageButton::OnSelect();
    OnSelectMission->Raise(missionType);
}

// The public `OnDeselect` is overridden to do nothing, so losing the selection to some unrelated
// control leaves the mode chosen. The base version is called here instead, when another mode is
// raised: choosing Spec_Ops deselects the Main button.
void UIMissionElement::OnOtherSelected(MissionMode mode) {
    if (mode != missionType) MultiImageButton::OnDeselect();
}

void UIMissionElement::SetLock(bool state) {
    SetInteractable(!state);
    if (lockIconGraphic) lockIconGraphic->GetObject()->SetActive(state);
    // The icon is tinted black as a silhouette while locked, and white, its own colours, when
    // open.
    if (iconGraphic) iconGraphic->SetColor(state ? Color(0, 0, 0, 1) : Color(1, 1, 1, 1));
    if (!state) return;
    const std::size_t count = targetGraphics.size();
    // Gives the last two target graphics their normal colour after `SetInteractable` has run. With
    // 5 graphics these are indexes 3 and 4; with 1 it is index 0. The test of `count` keeps the
    // unsigned subtraction from wrapping round below 2.
    for (std::size_t i = count >= 2 ? count - 2 : 0; i < count; ++i) {
        if (targetGraphics[i]) targetGraphics[i]->SetColor(Colors().normal);
    }
}

void UIMissionElement::SetProgress(int progress, int maxProgress) {
    if (!progressBar) return;
    progressBar->GetObject()->SetActive(true);
    progressBar->SetProgress(progress, maxProgress);
    // Only an exact match turns the badge on: 3 of 3 does, 2 of 3 leaves it as it was. A button
    // without a progress bar has returned before this.
    if (progress == maxProgress && notificationIcon) notificationIcon->GetObject()->SetActive(true);
}

}  // namespace GameCore
