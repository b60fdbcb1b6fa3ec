#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/campaign/MissionKey.h"
#include "toolkit/singletons/GameSingleton.h"

namespace GameCore {

class UnitPresentationConfig;

/// A rule explained once on a full-screen card, the first time the player meets it.
class InfoTutorial {
public:
    static void Describe(Engine::Fields<InfoTutorial>& fields);

    virtual ~InfoTutorial() = default;

    virtual std::string Name() const = 0;
    virtual bool ShouldShow(const std::optional<MissionKey>& key) const = 0;
    /// Remembers that the card was closed, for good.
    virtual void Save();

    std::string PrefsKey() const { return "InfoTutorial " + Name(); }
    bool HasSave() const;

    Engine::Ref<UnitPresentationConfig> config;
};

/// How a shell goes through armour, from a given mission of a mode on.
class InfoTutorial_Penetration : public InfoTutorial {
public:
    static void Describe(Engine::Fields<InfoTutorial_Penetration>& fields);

    std::string Name() const override { return "Penetration"; }
    bool ShouldShow(const std::optional<MissionKey>& key) const override { return key && *key >= ShowAfterMission; }

    MissionKey ShowAfterMission;
};

/// The practice range, at the first daily mission.
class InfoTutorial_Polygon : public InfoTutorial {
public:
    std::string Name() const override { return "Polygon"; }
    bool ShouldShow(const std::optional<MissionKey>& key) const override {
        return key && key->missionMode == MissionMode::Daily;
    }
};

/// The sea battle, at its first mission.
class InfoTutorial_Seabattle : public InfoTutorial {
public:
    std::string Name() const override { return "Seabattle"; }
    bool ShouldShow(const std::optional<MissionKey>& key) const override {
        return key && key->missionMode == MissionMode::Seabattle;
    }
};

/// The one-time cards of a scene, shown in turn when a battle begins while the game's time stands still.
class InfoTutorialManager : public GameSingleton<InfoTutorialManager> {
public:
    static void Describe(Engine::Fields<InfoTutorialManager>& fields);

    /// None if the scene has no such card.
    std::shared_ptr<InfoTutorial> GetTutorial(std::string_view name) const;
    /// Ends at once when no card is due; otherwise waits for the condition, then shows each due card.
    Engine::Routine ShowRoutine(std::optional<MissionKey> key, std::function<bool()> condition);

private:
    std::vector<std::shared_ptr<InfoTutorial>> infoTutorials;
};

}  // namespace GameCore
