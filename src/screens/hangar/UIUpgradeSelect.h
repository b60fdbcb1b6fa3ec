#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "screens/hangar/SelectButton.h"
#include "toolkit/pools/Poolables.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class UIParameterSimple;

/// A part in the simple upgrade list: its name, level and what its next level changes in each stat.
class UpgradeSelectButton : public SelectButton<std::shared_ptr<UpgradeData>> {
public:
    static void Describe(Engine::Fields<UpgradeSelectButton>& fields);

    /// `data` is the next level's record, `installedData` the installed level's (none: the next one stands for it).
    void Set(const std::shared_ptr<UpgradeData>& data, const std::shared_ptr<UpgradeData>& installedData);
    void Select() override;
    void Deselect() override;
    void SetParameters(bool active);
    void SetRecommended(bool active);

    const std::shared_ptr<UpgradeData>& InstalledData() const { return _installedData; }
    bool IsMaxLevel() const { return _installedData && _installedData->IsMaxLevel(); }
    bool IsRecommended() const { return data && data->IsRecommended; }

private:
    Engine::Ref<Engine::Label> upgradeName;
    Engine::Ref<Engine::Label> level;
    Engine::Ref<Engine::Image> upgradeIco;
    Engine::Ref<Engine::SceneObject> selected;
    Engine::Ref<Engine::SceneObject> recommended;
    Engine::Ref<Engine::Transform> parametersHolder;
    Engine::Ref<UIParameterSimple> parametersTemplate;
    Engine::Color maxLevelTextColor{1, 0.8f, 0.2f, 1};
    DunmarTools::ListPoolable<UIParameterSimple> parametersPool;
    std::shared_ptr<UpgradeData> _installedData;
};

/// A plain upgrade list: each part with its stat changes, the recommended ones marked.
class UIUpgradeSelect : public UIElement {
public:
    static void Describe(Engine::Fields<UIUpgradeSelect>& fields);

    void Set(const UpgradeDataList& upgradesData, const UpgradeDataList& installedUpgradesData,
             std::function<void(const std::shared_ptr<UpgradeData>&)> onSelect);
    void UpdateButtonsView(UpgradeType type);

    const DunmarTools::ListPoolable<UpgradeSelectButton>& Buttons() const { return buttonsPool; }

private:
    Engine::Ref<UpgradeSelectButton> template_;
    Engine::Ref<Engine::Transform> contentHolder;
    DunmarTools::ListPoolable<UpgradeSelectButton> buttonsPool;
    UpgradeDataList upgradesData;
    UpgradeDataList installedUpgradesData;
};

}  // namespace GameCore
