#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/canvas/text/LabelStyle.h"
#include "game/economy/CostData.h"

namespace GameCore {

class Condition;

/// The second chance that is offered after one kind of loss.
class RestartConditionData {
public:
    static void Describe(Engine::Fields<RestartConditionData>& fields);

    virtual ~RestartConditionData() = default;

    /// Whether it is the offer for a loss to this condition.
    virtual bool Answers(const Condition& condition) const = 0;

    bool IsActive() const { return isActive; }
    ResourcePack Cost() const { return costData.GetResourcePack(); }

    /// Localised.
    std::string Title() const;
    std::string SubTitle() const;
    std::string ButtonText() const;
    std::string RestoredText() const;

private:
    bool isActive = false;
    CostData costData;
    std::string title;
    std::string subTitle;
    std::string buttonText;
    std::string restoredText;  ///< shown when the battle goes on
};

class RestartWhenAmmoIsEmpty : public RestartConditionData {
public:
    bool Answers(const Condition& condition) const override;
};

class RestartWhenCannonIsDestroyed : public RestartConditionData {
public:
    bool Answers(const Condition& condition) const override;
};

class RestartWhenBaseIsDestroyed : public RestartConditionData {
public:
    bool Answers(const Condition& condition) const override;
};

/// The second chances, one of each kind. In the registry.
class RestartConditionConfig : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<RestartConditionConfig>& fields);

    /// Throws unless exactly one entry answers the condition.
    std::shared_ptr<const RestartConditionData> GetRestartCondition(const Engine::Ref<Condition>& condition) const;
    bool IsActive(const Engine::Ref<Condition>& condition) const { return GetRestartCondition(condition)->IsActive(); }

    /// An opening colour tag.
    static std::string RestoreTextColor();
    /// The text in that colour, and the material to show it in.
    static std::pair<std::string, Engine::FontMaterial> RestoreTextPreset(const std::string& text);

private:
    std::vector<std::shared_ptr<RestartConditionData>> restartConditionDatas;
};

}  // namespace GameCore
