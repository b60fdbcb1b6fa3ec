#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "meta/upgrades/ParameterData.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "toolkit/pools/Poolables.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CannonData;
class DunmarTweener;
class StateSwitcher;
class UIAdminParameterBarElement;
class UIBarAdvanced;

/// A stat's icon and value, with the colours and arrows of a gain and a loss.
class UIParameterBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIParameterBase>& fields);

    virtual void Set(const ParameterData& data);
    const ParameterData& Data() const { return _data; }
    /// Six hex digits each.
    std::string PositiveColorString() const;
    std::string NegativeColorString() const;

protected:
    /// Whether a change of `delta` makes the stat worse.
    bool IsLoss(float delta) const;
    std::string ColorString(bool loss) const { return loss ? NegativeColorString() : PositiveColorString(); }
    const std::string& ArrowSprite(bool loss) const { return loss ? negativeBBCode : positiveBBCode; }

    Engine::Ref<Engine::Image> parameterIco;
    Engine::Ref<Engine::Label> parameterValue;
    Engine::Color positiveColor{0, 1, 0, 1};
    Engine::Color negativeColor{1, 0, 0, 1};
    std::string positiveBBCode = "triangle_up";
    std::string negativeBBCode = "triangle_down";
    ParameterData _data;
};

/// One row of the stats panel: the stat with the crew's share, what the selected upgrade would change, and a bar.
class UIParameterBar : public UIParameterBase {
public:
    static void Describe(Engine::Fields<UIParameterBar>& fields);

    void Set(const ParameterData& data) override { Set(data, nullptr, nullptr); }
    /// Either upgrade may be none; without an installed one there is no change to show.
    void Set(const ParameterData& data, const std::shared_ptr<UpgradeData>& installedUpgradeData,
             const std::shared_ptr<UpgradeData>& selectedUpgradeData);
    void AnimateProgressBar();
    /// The testers' minus and plus, which move the part of this stat a level.
    void SetAdmin(bool active);
    void OnMinusAction();
    void OnPlusAction();

private:
    Engine::Ref<Engine::Label> parameterName;
    Engine::Ref<UIBarAdvanced> bar;
    Engine::Ref<UIAdminParameterBarElement> adminParameter;
    std::vector<Engine::Ref<DunmarTweener>> progressBarTweeners;
};

/// A stat's change alone, coloured, with its arrow.
class UIParameterSimple : public UIParameterBase {
public:
    static void Describe(Engine::Fields<UIParameterSimple>& fields) {}

    void Set(const ParameterData& data) override;
};

/// The gun's name, rank and premium bonus over the stats.
class UICannonStatsHeader : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonStatsHeader>& fields);

    void SetData(const CannonData& data);
    static std::string GetRank(const CannonData& data);
    /// A premium gun without a bonus row reads as a bonus of 0.
    static std::string GetBonus(const CannonData& data);

private:
    Engine::Ref<StateSwitcher> stateSwitcher;  ///< "Premium" or "Regular"
    Engine::Ref<Engine::Label> nameLabel;
    Engine::Ref<Engine::Label> rankLabel;
    Engine::Ref<Engine::Image> premiumImage;
};

/// The hangar's stats panel: short beside the gun list, long beside the upgrades.
class UICannonStats : public UIElement {
public:
    static void Describe(Engine::Fields<UICannonStats>& fields);

    void SetDefaultLayout();
    void SetLongLayout();
    /// The header alone.
    void Set(const CannonData& cannonData);
    void Set(const ParameterDataMap& allUpgradesParameters) { SetParameters(allUpgradesParameters, nullptr, nullptr); }
    void Set(const ParameterDataMap& allUpgradesParameters, const std::shared_ptr<UpgradeData>& installedUpgradeData,
             const std::shared_ptr<UpgradeData>& selectedUpgradeData) {
        SetParameters(allUpgradesParameters, installedUpgradeData, selectedUpgradeData);
    }
    void AnimateProgressBars();
    /// Nothing for a part whose stat has no row.
    void AnimateProgressBar(UpgradeType type);

    const DunmarTools::ListPoolable<UIParameterBar>& Rows() const { return parametersPool; }

private:
    void SetParameters(const ParameterDataMap& parameters, const std::shared_ptr<UpgradeData>& installed,
                       const std::shared_ptr<UpgradeData>& selected);

    Engine::Ref<UIParameterBar> parameterTemplate;
    Engine::Ref<Engine::Transform> contentHolder;
    Engine::Ref<UICannonStatsHeader> header;
    Engine::Ref<StateSwitcher> layoutSwitcher;  ///< "Default" or "Long"
    DunmarTools::ListPoolable<UIParameterBar> parametersPool;
};

}  // namespace GameCore
