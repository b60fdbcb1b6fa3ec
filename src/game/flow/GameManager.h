#pragma once

#include <memory>
#include <string>

#include "shop/ShopInitialization.h"
#include "toolkit/singletons/GameSingleton.h"
#include "toolkit/states/StateMachineRoutine.h"

namespace Platform {
struct AdInfo;
}

namespace Template::Ads {
class AdsManager;
class AppLovinController;
}  // namespace Template::Ads

namespace CorvellKit {
class CorvellKitStartUp;
}

namespace GameCore {

class ProgressionController;
class UICoverMain;
class UILayer;

/// Starts the game's services in their order, and owns the machine of the game's states.
class GameManager : public GameSingleton<GameManager> {
public:
    static void Describe(Engine::Fields<GameManager>& fields);

    static bool IsProduction();
    /// Whether interstitials may interrupt the game, or the rewarded ad after a battle stand in for one: once campaign
    /// 1's main story has reached its seventh mission, unless the player has bought no ads.
    static bool AllowsInterstitials();

    /// The machine takes it up at its next step, once an `Enter` that is under way has ended.
    static void SetGameState(std::shared_ptr<DunmarTools::SMRoutineState> state);

    /// The current state, if there is a manager and the state is of this class.
    template <class State>
    static std::shared_ptr<State> CurrentState() {
        const auto* machine = Instance() ? Instance()->GameState() : nullptr;
        return machine ? std::dynamic_pointer_cast<State>(machine->CurrentState()) : nullptr;
    }

    /// None until the manager has started.
    DunmarTools::StateMachineRoutine* GameState() const { return _gameState.get(); }
    const Engine::Ref<Template::Ads::AppLovinController>& ApplovinController() const { return _appLovinController; }
    const Engine::Ref<Template::Ads::AdsManager>& AdsManager() const { return _adsManager; }

    /// Shows the cover of that template key with an empty bar. The caller starts its animation, and hides it.
    Engine::Ref<UICoverMain> ShowLoadingCover(std::string key = {});

    /// Asks the player to do so.
    void Restart();
    void SetAdvertisingTrackingEnabled();
    /// Once an installation, and only while the internet is reachable.
    static void InstallEvent();
    static void SetAbGroupForCorvellKit();
    static void TrackAdRevenue(const std::string& adUnitId, const Platform::AdInfo& adInfo);

protected:
    void OnCreated() override;
    void OnStarted() override;

private:
    void InitializeFacebook() const;

    Engine::Routine StartUp();
    Engine::Routine StartServices();
    void EnterFirstState();
    /// Tells the player, once a run, each notice still kept of the save (set aside, played from its copy, its copy
    /// unreadable, partly damaged), until it is closed; and once when saving stops working, and once when it works
    /// again.
    Engine::Routine TellSaveStatus();
    /// Outside production: the testers' console and its three pages.
    void AddDebugConsolePages();
    void StartSessionServices();
    Engine::Routine AdsInitialization();

    void OnCorvellKitConnectionProblem();
    Engine::Routine HandleCorvellKitConnectionProblem();

    int _targetFps = 60;
    std::string _facebookAppId;  ///< without one the game runs without that SDK
    Engine::Ref<UILayer> coverLayer;
    Engine::Ref<ProgressionController> _progressionController;
    Vuroza::Shop::ShopInitializationData _shopInitData;
    Engine::Ref<Template::Ads::AppLovinController> _appLovinController;
    Engine::Ref<Template::Ads::AdsManager> _adsManager;

    std::unique_ptr<DunmarTools::StateMachineRoutine> _gameState;
};

}  // namespace GameCore
