/*
 * Fills the hangar's stats panel from a cannon's data and a map of its parameters. The header
 * takes the name, rank and bonus, while SetParameters empties the pool and builds one bar row for
 * each map entry. A row first stores its parameter with the crew applied, then reads that stored
 * copy to word the label, pick the gain or loss colour and fill the bar. The animation calls walk
 * the pooled rows, so they have something to play once parameters have been set.
 */
#include "screens/hangar/UICannonStats.h"

#include "admin/AdminCannonUpgrade.h"
#include "admin/UIAdminParameterBarElement.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"
#include "game/configs/CannonConfigs.h"
#include "game/flow/GameManager.h"
#include "meta/crew/CrewHelper.h"
#include "meta/upgrades/CannonData.h"
#include "screens/hangar/UICannonNameInfo.h"
#include "screens/widgets/bars/UIBar.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIParameterBase, Component);
REGISTER_TYPE(UIParameterBar, UIParameterBase);
REGISTER_TYPE(UIParameterSimple, UIParameterBase);
REGISTER_TYPE(UICannonStatsHeader, Component);
REGISTER_TYPE(UICannonStats, UIElement);

namespace {
// An opening tag alone: the text appended after it writes "</color>" before QuietColor starts, and
// QuietColor then runs to the end of the label.
constexpr const char* NameColor = "<color=#FFFAE8>";
constexpr const char* QuietColor = "<color=#84827A>";
}  // namespace

void UIParameterBase::Describe(Fields<UIParameterBase>& fields) {
    fields.Add("parameterIco", &UIParameterBase::parameterIco)
        .Required("parameterValue", &UIParameterBase::parameterValue)
        .Add("positiveColor", &UIParameterBase::positiveColor)
        .Add("negativeColor", &UIParameterBase::negativeColor)
        .Add("positiveBBCode", &UIParameterBase::positiveBBCode)
        .Add("negativeBBCode", &UIParameterBase::negativeBBCode);
}

// The overrides call this first, because IsLoss and the texts read `_data` and would otherwise
// judge the change by the previous parameter.
void UIParameterBase::Set(const ParameterData& data) {
    _data = data;
    if (parameterIco) parameterIco->SetSprite(data.Ico);
}

// On a reverse stat a smaller number is better: -2 is a gain there and a loss elsewhere, and +2 is
// the opposite. A delta of 0 is never a loss, so it takes the positive colour and arrow.
bool UIParameterBase::IsLoss(float delta) const {
    return (delta > 0 && _data.IsReverse()) || (delta < 0 && !_data.IsReverse());
}

std::string UIParameterBase::PositiveColorString() const { return ToHexRgb(positiveColor); }

std::string UIParameterBase::NegativeColorString() const { return ToHexRgb(negativeColor); }

void UIParameterBar::Describe(Fields<UIParameterBar>& fields) {
    fields.Required("parameterName", &UIParameterBar::parameterName)
        .Required("bar", &UIParameterBar::bar)
        .Add("adminParameter", &UIParameterBar::adminParameter)
        .Add("progressBarTweeners", &UIParameterBar::progressBarTweeners);
}

void UIParameterBar::Set(const ParameterData& data, const std::shared_ptr<UpgradeData>& installedUpgradeData,
                         const std::shared_ptr<UpgradeData>& selectedUpgradeData) {
    // From here `_data` holds the parameter with the crew applied, whereas `data` stays as the
    // caller passed it; GetDelta below is given the latter.
    UIParameterBase::Set(CrewHelper::ApplyCrewValue(data));
    parameterName->SetText(std::string(NameColor) + Loc::Localized(_data.Name) + Loc::Localized("UI/Comma") +
                           "</color> " + QuietColor + _data.Unit);
    const float current = _data.BaseValue + _data.ValueDeltaByUpgrades;

    float delta = 0;
    // The next level's step of this stat; a part whose upgrade leaves the stat alone has none.
    if (selectedUpgradeData) delta = CrewHelper::GetDelta(selectedUpgradeData->GetParameter(_data.Type), data);
    // Three things must hold: a level is installed, it is not the last one, and the selected
    // upgrade moves this stat. Otherwise the row shows the plain value, as it does after the
    // one-argument Set.
    const bool showDelta = installedUpgradeData && !installedUpgradeData->IsMaxLevel() && delta != 0;

    const std::string value = ParametersHelper::GetValueString(_data, current, false, false);
    if (showDelta) {
        const bool loss = IsLoss(delta);
        const std::string color = ColorString(loss);
        parameterValue->SetText(fmt::format("<sprite=\"{}\" index=0 color=#{}><color=#{}>{}</color>  {}",
                                            ArrowSprite(loss), color, color,
                                            ParametersHelper::GetValueString(_data, delta, false, true), value));
    } else {
        parameterValue->SetText(value);
    }
    // The bar gets 0 whenever the label shows no change, so the two agree even when a part at its
    // last level comes with a non-zero delta.
    bar->Set(CannonUpgradesParameterBarConfig::Instance()->GetData(_data.Type), _data.IsReverse(), current,
             _data.MaxValue, showDelta ? delta : 0);
    SetAdmin(installedUpgradeData && !GameManager::IsProduction());
}

// The callbacks read `_data.Type` when pressed, not when bound, so a row given another parameter
// moves the part of the new stat.
void UIParameterBar::SetAdmin(bool active) {
    if (!adminParameter) return;
    adminParameter->GetObject()->SetActive(active);
    if (active) adminParameter->Init([this] { OnMinusAction(); }, [this] { OnPlusAction(); });
}

void UIParameterBar::OnMinusAction() { AdminCannonUpgrade::DownProgress(_data.Type); }

void UIParameterBar::OnPlusAction() { AdminCannonUpgrade::UpProgress(_data.Type); }

void UIParameterBar::AnimateProgressBar() {
    for (const Ref<DunmarTweener>& tweener : progressBarTweeners)
        if (tweener) tweener->Play(true);
}

// Takes the parameter as given, without the crew, and shows just what upgrades add: with 20 on a
// base of 100, the text is about the 20.
void UIParameterSimple::Set(const ParameterData& data) {
    UIParameterBase::Set(data);
    const float delta = _data.ValueDeltaByUpgrades;
    const bool loss = IsLoss(delta);
    const std::string color = ColorString(loss);
    parameterValue->SetText(fmt::format("<color=#{}>{} <sprite=\"{}\" index=0 color=#{}>", color,
                                        ParametersHelper::GetValueString(_data, delta, true, false), ArrowSprite(loss),
                                        color));
}

void UICannonStatsHeader::Describe(Fields<UICannonStatsHeader>& fields) {
    fields.Add("stateSwitcher", &UICannonStatsHeader::stateSwitcher)
        .Required("nameLabel", &UICannonStatsHeader::nameLabel)
        .Required("rankLabel", &UICannonStatsHeader::rankLabel)
        .Add("premiumImage", &UICannonStatsHeader::premiumImage);
}

void UICannonStatsHeader::SetData(const CannonData& data) {
    if (stateSwitcher) stateSwitcher->Switch(data.IsPremium ? "Premium" : "Regular");
    if (premiumImage) premiumImage->GetObject()->SetActive(data.IsPremium);
    nameLabel->SetTerm(data.LocalizationKeyName());
    rankLabel->SetText(std::string(NameColor) + GetRank(data) + Loc::Localized("UI/Comma") + "  " + GetBonus(data));
}

std::string UICannonStatsHeader::GetRank(const CannonData& data) {
    return CannonDataStringHelper::GetRegularRankIco() + CannonDataStringHelper::GetRankFullName(data);
}

// For a regular gun the text has to begin with "</color>", since SetData has left NameColor open
// just before it.
std::string UICannonStatsHeader::GetBonus(const CannonData& data) {
    if (!data.IsPremium) return std::string("</color>") + QuietColor + Loc::Localized("UI/Vuroza.Feature.None");
    return CannonDataStringHelper::GetPremiumBonus(data);
}

void UICannonStats::Describe(Fields<UICannonStats>& fields) {
    fields.Required("parameterTemplate", &UICannonStats::parameterTemplate)
        .Required("contentHolder", &UICannonStats::contentHolder)
        .Required("header", &UICannonStats::header)
        .Add("layoutSwitcher", &UICannonStats::layoutSwitcher);
}

void UICannonStats::SetDefaultLayout() {
    if (layoutSwitcher) layoutSwitcher->Switch("Default");
}

void UICannonStats::SetLongLayout() {
    if (layoutSwitcher) layoutSwitcher->Switch("Long");
}

void UICannonStats::Set(const CannonData& cannonData) { header->SetData(cannonData); }

// Both upgrades go to every row, and each row looks up its own stat in the selected one. Rows
// follow the map's iteration order and are built anew, so a row reference taken earlier may no
// longer stand for the same stat.
void UICannonStats::SetParameters(const ParameterDataMap& parameters, const std::shared_ptr<UpgradeData>& installed,
                                  const std::shared_ptr<UpgradeData>& selected) {
    parametersPool.Clear();
    for (const auto& [type, data] : parameters) {
        const Ref<UIParameterBar> row = parametersPool.Add(parameterTemplate, contentHolder);
        row->GetObject()->SetActive(true);
        row->Set(data, installed, selected);
    }
}

void UICannonStats::AnimateProgressBars() {
    for (const Ref<UIParameterBar>& row : parametersPool) row->AnimateProgressBar();
}

// Turns the part into its parameter type, which may not exist, and plays the first row holding
// that type.
void UICannonStats::AnimateProgressBar(UpgradeType type) {
    const std::optional<ParameterType> parameter = UpgradeTypeExtensions::FindParameterType(type);
    if (!parameter) return;
    for (const Ref<UIParameterBar>& row : parametersPool) {
        if (row->Data().Type != *parameter) continue;
        row->AnimateProgressBar();
        return;
    }
}

}  // namespace GameCore
