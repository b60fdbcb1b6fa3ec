/*
 * Fills a list with one pooled row per upgrade and lets one of them look selected.
 * `UIUpgradeSelect::Set` pairs a part's next level with its installed level by type and hands both
 * to a row, along with the shared selection callback. The row decides from those two records what
 * it shows, so selecting and deselecting only toggle pieces that `Set` has already filled. Fresh
 * rows start deselected; a later `UpdateButtonsView` picks one by its type.
 */
#include "screens/hangar/UIUpgradeSelect.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "screens/hangar/UICannonStats.h"
#include "toolkit/text/Loc.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UpgradeSelectButton, Selectable);
REGISTER_TYPE(UIUpgradeSelect, UIElement);

void UpgradeSelectButton::Describe(Fields<UpgradeSelectButton>& fields) {
    fields.Required("upgradeName", &UpgradeSelectButton::upgradeName)
        .Required("level", &UpgradeSelectButton::level)
        .Required("upgradeIco", &UpgradeSelectButton::upgradeIco)
        .Required("selected", &UpgradeSelectButton::selected)
        .Add("recommended", &UpgradeSelectButton::recommended)
        .Required("parametersHolder", &UpgradeSelectButton::parametersHolder)
        .Required("parametersTemplate", &UpgradeSelectButton::parametersTemplate)
        .Add("maxLevelTextColor", &UpgradeSelectButton::maxLevelTextColor);
}

void UpgradeSelectButton::Set(const std::shared_ptr<UpgradeData>& next,
                              const std::shared_ptr<UpgradeData>& installedData) {
    SelectButton::Set(next);
    // With nothing installed the next record stands in, so the level text and the top-level test
    // below both read it: a part whose next level is 1 shows 1, not 0.
    _installedData = installedData ? installedData : next;
    upgradeName->SetTerm(next->NameLocalizationKey);
    const bool atTop = IsMaxLevel();
    level->SetText(atTop ? Text::ToUpper(Loc::Localized("UI/Max"))
                         : fmt::format("{}{}", Loc::Localized("UI/Lvl"), _installedData->Level));
    level->SetColor(atTop ? maxLevelTextColor : Color::White);
    upgradeIco->SetSprite(next->ViewData.Ico);
    // The stat rows of the last fill go first; otherwise a second `Set` would append its stats to
    // the old ones.
    parametersPool.Clear();
    for (const auto& [type, parameter] : next->Parameters) {
        const Ref<UIParameterSimple> row = parametersPool.Add(parametersTemplate, parametersHolder);
        row->GetObject()->SetActive(true);
        row->Set(parameter);
    }
    // Comes last because it reads the two records stored above to decide whether the stats and the
    // mark are shown.
    Deselect();
}

void UpgradeSelectButton::Select() {
    selected->SetActive(true);
    SetParameters(!IsMaxLevel());
    SetRecommended(IsRecommended() && !IsMaxLevel());
}

void UpgradeSelectButton::Deselect() {
    selected->SetActive(false);
    // A recommended part below its top level keeps its stats open even when unselected. At the top
    // level both stay hidden, recommended or not.
    const bool marked = IsRecommended() && !IsMaxLevel();
    SetParameters(marked);
    SetRecommended(marked);
}

void UpgradeSelectButton::SetParameters(bool active) { parametersHolder->GetObject()->SetActive(active); }

void UpgradeSelectButton::SetRecommended(bool active) {
    if (recommended) recommended->SetActive(active);
}

void UIUpgradeSelect::Describe(Fields<UIUpgradeSelect>& fields) {
    fields.Required("template", &UIUpgradeSelect::template_).Required("contentHolder", &UIUpgradeSelect::contentHolder);
}

void UIUpgradeSelect::Set(const UpgradeDataList& upgrades, const UpgradeDataList& installedUpgrades,
                          std::function<void(const std::shared_ptr<UpgradeData>&)> onSelect) {
    upgradesData = upgrades;
    installedUpgradesData = installedUpgrades;
    buttonsPool.Clear();
    for (const auto& next : upgradesData) {
        // Matched by type rather than by place, so the two lists may differ in order and length.
        const std::shared_ptr<UpgradeData> installed =
            UpgradeHelper::FindUpgrade(installedUpgradesData, next->UpgradeType);
        const Ref<UpgradeSelectButton> button = buttonsPool.Add(template_, contentHolder);
        button->GetObject()->SetActive(true);
        button->Set(next, installed);
        button->OnSelect = onSelect;
    }
}

void UIUpgradeSelect::UpdateButtonsView(UpgradeType type) {
    for (const Ref<UpgradeSelectButton>& button : buttonsPool) {
        // A type that has no row leaves the whole list deselected.
        if (button->Data()->UpgradeType == type) {
            button->Select();
        } else {
            button->Deselect();
        }
    }
}

}  // namespace GameCore
