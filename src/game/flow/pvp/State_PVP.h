#pragma once

#include <memory>

#include "game/economy/ResourcePack.h"
#include "pvp/run/PvpRunImpl.h"
#include "toolkit/states/StateMachineRoutine.h"

namespace GameCore {

class PvpMatchResult_Finish;
class PvpMatchSettings;
class UICoverMain;

/// One match against bots, from the cover to the lobby: the scene, the settings completed from the profile and the
/// bot tables, the match, its reward, the result and an ad. A restart plays again with what is loaded.
class State_PVP : public DunmarTools::SMRoutineState {
public:
    /// `useSettingsFromTestScene`: take the scene's settings and complete them; the map's search gives none and true.
    State_PVP(std::shared_ptr<PvpMatchSettings> matchSettings, bool useSettingsFromTestScene);
    /// A restart with what is loaded already.
    State_PVP(std::shared_ptr<PvpMatchSettings> matchSettings,
              std::shared_ptr<const PvpRunImpl::LoadedResources> loadedResources);

    Engine::Routine Enter() override;
    /// What the match costs (the map's search sets its energy): paid once the match has loaded whole, since a damaged
    /// file or a mistake in content met while it loads ends the game, and a kill during the load leaves no match.
    void SetPrice(ResourcePack price) { _price = std::move(price); }

    /// After a match, to the rules of the ads.
    static Engine::Routine ShowInterstitial();

private:
    /// The scene's settings, with the player's own gun and bots picked for its power.
    void CompleteSettingsFromTestScene();
    void CompletePlayerCannon();
    void GiveBotNames();
    void ChooseBots();
    /// Spawns the match's guns while the cover hides the world, and keeps the cover up until the world with them is
    /// drawn whole: so the first frame that shows the match has no program left for the renderer to make.
    Engine::Routine SpawnGunsUnderCover(Engine::Ref<UICoverMain> cover);
    Engine::Routine RunMatch();
    /// Merges the reward into the wallet and has it written at the end of the frame.
    static void PayReward(const PvpMatchResult_Finish& finish);

    std::shared_ptr<PvpMatchSettings> _matchSettings;
    bool _isRestart = false;
    bool _useSettingsFromTestScene = false;
    std::shared_ptr<const PvpRunImpl::LoadedResources> _loadedResources;
    /// The finished match whose reward is paid already, as soon as it was decided.
    std::shared_ptr<const PvpMatchResult_Finish> _paidReward;
    ResourcePack _price;  ///< paid once loaded; a restart, which plays on what is loaded, pays nothing again
};

}  // namespace GameCore
