#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "pvp/match/PvpWinController.h"
#include "toolkit/tasks/Task.h"

namespace Template::Tools {
class Timer;
}

namespace GameCore {

class IPvpPlayerController;
class PvpBotLocationDirector;
class PvpMatchContext;
class PvpMatchResult;
class PvpMatchResult_Finish;
class PvpPlayer;
struct PvpInitData;

/// Runs one match of the scene: pairs the scene's sides with their data, spawns the guns, starts the win rules, the
/// HUD, the bots and the director, and gives the result once a finish condition holds. Element 0 of the sides is the
/// player's.
class PvpController : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpController>& fields);

    PvpController();
    ~PvpController() override;

    /// Nothing runs until the task is executed.
    Template::Tools::Task<std::shared_ptr<const PvpMatchResult>> RunBattle(std::shared_ptr<const PvpInitData> initData);
    /// Pairs the sides with their data and spawns their guns ahead of `RunBattle` with the same data, which then goes
    /// on from there: under a loading screen, so that the world is made ready with them before it shows. Nothing of
    /// the match runs until then.
    void SetUpSides(std::shared_ptr<const PvpInitData> initData);

    /// A restart or exit was asked for, somebody has won, the time is up or the player is out.
    bool CheckFinishCondition() const;
    bool IsStopRequested() const { return _isRestartPressed || _isExitPressed; }

    /// None outside a match.
    const Engine::Ref<PvpPlayer>& ObservablePlayer() const;
    const std::vector<Engine::Ref<PvpPlayer>>& Players() const;
    /// The running match's context; none outside a match.
    Engine::Ref<PvpMatchContext> MatchContext() const;
    const Template::Tools::Timer* MatchTimer() const { return _matchTimer.get(); }
    PvpWinController& WinController() { return _winController; }

    /// A finished match's result, raised as soon as it is decided and before its finishing message plays, so that its
    /// reward can be kept before anything else happens.
    Engine::Event<std::shared_ptr<const PvpMatchResult_Finish>> MatchDecidedEvent;

protected:
    void OnPaused(bool paused) override;

private:
    Engine::Routine RunBattleImpl(Template::Tools::TaskContext<std::shared_ptr<const PvpMatchResult>> context,
                                  std::shared_ptr<const PvpInitData> initData);
    void SetupPlayers(const PvpInitData& initData);
    void ShowBattleUI();
    Engine::Routine ShowInfoTutorial();
    Engine::Routine BattleImpl();
    Engine::Routine RunBot(Engine::Ref<PvpPlayer> player);
    bool CheckBotStopCondition(const Engine::Ref<PvpPlayer>& player) const;
    std::shared_ptr<const PvpMatchResult> CalculateMatchResult() const;
    Engine::Routine ShowBattleFinish(std::shared_ptr<const PvpMatchResult> result);
    void OnAppPauseChanged(bool paused);
    void OnPlayerCannonDeath(const Engine::Ref<PvpPlayer>& player);
    void Log(const std::string& text) const;

    std::vector<Engine::Ref<PvpPlayer>> _players;
    Engine::Ref<PvpBotLocationDirector> _botDirector;
    PvpWinController _winController;
    float _maxTimeSec = 180;  ///< s
    bool _showLog = false;

    std::shared_ptr<PvpMatchContext> _matchContext;
    std::unique_ptr<Template::Tools::Timer> _matchTimer;
    bool _isRestartPressed = false;
    bool _isExitPressed = false;
    /// Only the sides that have data this match, in their order.
    std::vector<std::pair<Engine::Ref<PvpPlayer>, std::shared_ptr<IPvpPlayerController>>> _playerControllers;
    std::vector<Engine::Ref<PvpPlayer>> _pairedPlayers;
    std::shared_ptr<const PvpInitData> _sidesSetUpFor;  ///< the data that `SetUpSides` spawned the guns of
    Engine::DateTime _afkStartTime;
};

}  // namespace GameCore
