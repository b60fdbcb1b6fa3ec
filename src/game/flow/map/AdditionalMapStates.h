#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Receiver.h"
#include "engine/routine/Routine.h"
#include "game/campaign/MissionKey.h"
#include "toolkit/json/Serializable.h"
#include "ui/elements/UIState.h"

namespace GameCore {

/// One kind of window that the map shows the next time it opens, kept as a small JSON record.
class UIStateWrap : public Template::Tools::Json::ISerializable {
public:
    /// The record's name in storage.
    virtual std::string Key() const = 0;
    virtual std::vector<UIStatePtr> GetState() = 0;
    virtual std::vector<MissionMode> GetUnlockedMissionModes() { return {}; }
};

/// A new campaign is open: the map shows the old one under the window, and moves on when it is closed.
class UnlockCampaignWrap : public UIStateWrap {
public:
    UnlockCampaignWrap() = default;
    UnlockCampaignWrap(int fromCampaign, int toCampaign) : FromCampaign(fromCampaign), ToCampaign(toCampaign) {}

    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;
    std::string Key() const override { return "UnlockCampaignWrap"; }
    std::vector<UIStatePtr> GetState() override;

    int FromCampaign = 0;
    int ToCampaign = 0;
};

/// One window for each mode of the campaign that has opened and was not announced before.
class MissionModeUnlockedWrap : public UIStateWrap {
public:
    MissionModeUnlockedWrap() = default;
    explicit MissionModeUnlockedWrap(int campaign) : Campaign(campaign) {}

    Engine::JSONObject ToJson() const override;
    void FromJson(const Engine::JSONObject& json) override;
    std::string Key() const override { return "MissionModeUnlockedWrap"; }
    std::vector<UIStatePtr> GetState() override;
    std::vector<MissionMode> GetUnlockedMissionModes() override;

    int Campaign = 0;
};

/// The whole game is done.
class CompleteGameCongratulationsWrap : public UIStateWrap {
public:
    Engine::JSONObject ToJson() const override { return {}; }
    void FromJson(const Engine::JSONObject& json) override {}
    std::string Key() const override { return "CompleteGameCongratulationsWrap"; }
    std::vector<UIStatePtr> GetState() override;
};

/// Keeps the windows that a mission's end earned for the map, across restarts, until the map shows them once.
class AdditionalMapStates : public Engine::Receiver {
public:
    static constexpr const char* PrefsKey = "UIMapAdditionalUIStates";

    static AdditionalMapStates& Instance();

    /// Replaces what is stored; an empty list keeps it.
    void Set(const std::vector<std::shared_ptr<UIStateWrap>>& wraps);
    /// Adds the stored windows to the main layer in order and forgets them.
    Engine::Routine TryShowAdditionalUIStates();
    /// What the first stored kind announces, without forgetting it.
    std::vector<MissionMode> TryGetUnlockedModes();

private:
    AdditionalMapStates();

    /// The known kinds in the order in which they are shown; each instance is refilled from storage when read.
    std::vector<std::unique_ptr<UIStateWrap>> registries;
};

}  // namespace GameCore
