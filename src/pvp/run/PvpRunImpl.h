#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/routine/Routine.h"
#include "toolkit/tasks/Task.h"

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

class PlayerUnit;
class PvpBotCannonTemplateReferences;
class PvpCannon_Bot;
class PvpCannonPositionSwitch_ObservablePlayer;
class PvpMatchResult;
class PvpMatchResult_Finish;
class PvpMatchSettings;
struct PvpInitData;

/// Turns a match's settings into its init data, plays the match on the scene's runner and shows its result.
class PvpRunImpl {
public:
    /// The parts that make the player's own gun a side of a match.
    struct CannonComponentsTemplates {
        static void Describe(Engine::Fields<CannonComponentsTemplates>& fields);

        Engine::Ref<PlayerUnit> PlayerUnitTemplate;
        Engine::Ref<PvpCannonPositionSwitch_ObservablePlayer> CannonPositionSwitchTemplate;
    };

    /// What the loading gave: the init data, and whatever releasing it means.
    class LoadedResources {
    public:
        LoadedResources(std::shared_ptr<const PvpInitData> initData, std::function<void()> releaseResources)
            : _pvpInitData(std::move(initData)), _releaseResources(std::move(releaseResources)) {}

        const std::shared_ptr<const PvpInitData>& GetPvpInitData() const { return _pvpInitData; }
        void Release() const {
            if (_releaseResources) _releaseResources();
        }

    private:
        std::shared_ptr<const GameCore::PvpInitData> _pvpInitData;
        std::function<void()> _releaseResources;
    };

    using BotTemplates = std::map<int, Engine::Ref<PvpCannon_Bot>>;

    /// The settings are read when the task runs, and kept by the gun factories.
    static Template::Tools::Task<std::shared_ptr<const LoadedResources>> LoadPvpResourcesAndPrepareInitData(
        std::shared_ptr<const PvpMatchSettings> settings, CannonComponentsTemplates cannonComponentsTemplates,
        PvpBotCannonTemplateReferences botCannonTemplateReferences);
    /// Bot cannon id to its template, each id once. Throws for a template without a bot gun.
    static Template::Tools::Task<BotTemplates> LoadBotTemplates(
        PvpBotCannonTemplateReferences botCannonTemplateReferences, std::shared_ptr<const PvpMatchSettings> settings);
    /// Throws outside the match scene.
    static Template::Tools::Task<std::shared_ptr<const PvpMatchResult>> RunPvpMatch(
        std::shared_ptr<const GameCore::PvpInitData> initData);
    /// Ends once the player has collected the reward.
    static Engine::Routine ShowResultScreen(std::shared_ptr<const PvpMatchResult_Finish> result);
};

}  // namespace GameCore
