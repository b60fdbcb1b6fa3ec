/*
 * Runs one match from pairing the sides to handing out the result. `RunBattleImpl` is the main
 * line: it sets up the sides if that was not done ahead, shows the tutorial and the HUD, waits for
 * the battle and works out the result. Bots, their director and respawns run as routines beside
 * it, and all of them are given a stop test built on `CheckFinishCondition`. The exit button only
 * sets a flag which that test reads. The timer and the match context are created together in
 * `SetUpSides`, which has to come before anything that uses them.
 */
#include "pvp/match/PvpController.h"

#include <algorithm>
#include <stdexcept>

#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/hud/UICannon.h"
#include "battle/cannon/hud/UICannonMenu.h"
#include "battle/cannon/hud/damage/UIPlayerDamaged.h"
#include "battle/cannon/hud/messages/UIMessage.h"
#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/Wait.h"
#include "game/campaign/ProgressionController.h"
#include "game/flow/UIStateCollection.h"
#include "missions/tutorial/InfoTutorial.h"
#include "pvp/bots/PvpBotCannonController.h"
#include "pvp/bots/PvpBotLocationDirector.h"
#include "pvp/configs/PvpCollection.h"
#include "pvp/configs/PvpRewardConfig.h"
#include "pvp/hud/UICannon_Pvp.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/match/PvpPlayerController.h"
#include "pvp/world/PvpCannon.h"
#include "toolkit/text/Loc.h"
#include "toolkit/timers/ToolsTimer.h"
#include "ui/audio/AudioManager.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace GameCore {

using namespace Engine;
using MatchResultPtr = std::shared_ptr<const PvpMatchResult>;

REGISTER_TYPE(PvpController, Component);

namespace {

// The match timer is started anew with this time by the callback that `ShowBattleUI` hands to the
// gun's screen.
constexpr float AdminReducedTimeSec = 3;
// Passes between `MatchDecidedEvent` and the final message.
constexpr float FinishShowDelaySec = 1;
constexpr float FinalMessageSec = 3;
constexpr const char* PvpCannonScreenKey = "pvp";

// Shows nothing when the main layer has no `UISingleMessage`. The element is activated first, as
// it may be inactive until then.
void ShowSingleMessage(const std::string& term) {
    const auto message = UIManager::MainLayer()->GetElement<UISingleMessage>();
    if (!message) return;
    message->GetObject()->SetActive(true);
    message->ShowMessage(Loc::Localized(term), std::nullopt, false);
}

}  // namespace

void PvpController::Describe(Fields<PvpController>& fields) {
    fields.Required("players", &PvpController::_players)
        .Add("botDirector", &PvpController::_botDirector)
        .Add("winController", &PvpController::_winController)
        .Add("maxTimeSec", &PvpController::_maxTimeSec)
        .Add("showLog", &PvpController::_showLog);
}

// Constructor and destructor are kept out of the header, where the timer is only declared:
// `unique_ptr` needs the full type to destroy it.
PvpController::PvpController() = default;
PvpController::~PvpController() = default;

const Ref<PvpPlayer>& PvpController::ObservablePlayer() const {
    // The function returns a reference, so the case without a match needs an object that outlives
    // the call.
    static const Ref<PvpPlayer> none;
    return _matchContext ? _matchContext->ObservablePlayer() : none;
}

const std::vector<Ref<PvpPlayer>>& PvpController::Players() const {
    static const std::vector<Ref<PvpPlayer>> none;
    return _matchContext ? _matchContext->Players() : none;
}

Ref<PvpMatchContext> PvpController::MatchContext() const { return _matchContext.get(); }

Template::Tools::Task<MatchResultPtr> PvpController::RunBattle(std::shared_ptr<const PvpInitData> initData) {
    // The lambda holds its own share of the data, which therefore stays alive until the task is
    // executed.
    return Template::Tools::Task<MatchResultPtr>(
        [self = Ref<PvpController>(this), initData](Template::Tools::TaskContext<MatchResultPtr> context) {
            return self->RunBattleImpl(context, initData);
        });
}

// Any one condition is enough. Before the sides are set up there is neither a timer nor an
// observable player, and those two tests are then passed over.
bool PvpController::CheckFinishCondition() const {
    if (IsStopRequested() || _winController.HasWinner) return true;
    if (_matchTimer && _matchTimer->IsFinished()) return true;
    const auto observable = ObservablePlayer();
    const auto context = observable ? _winController.GetPlayerWinContext(observable) : nullptr;
    return context && context->IsDefeat();
}

Routine PvpController::RunBattleImpl(Template::Tools::TaskContext<MatchResultPtr> context,
                                     std::shared_ptr<const PvpInitData> initData) {
    // Pointers are compared, not contents: an equal copy of the data would set the sides up again.
    // Clearing the mark afterwards makes the next run set them up anew, even with the same data.
    if (_sidesSetUpFor != initData) SetUpSides(initData);
    _sidesSetUpFor.reset();
    // Needs the context that `SetUpSides` has created, so it cannot move above it.
    _winController.Set(initData->WinSettings, _matchContext.get());
    co_await ShowInfoTutorial();
    ShowBattleUI();
    co_await BattleImpl();

    UIManager::SceneLayer()->Clean();
    UIManager::MainLayer()->Clean();
    // The gun's screen outlives the scene, and a match it still holds would stand in the way of the next one.
    if (const auto hud = UIManager::MainLayer()->GetElement<UICannon>(PvpCannonScreenKey))
        if (const auto pvp = hud->Get<UICannon_Pvp>()) pvp->Unbind();
    // The player may have no gun at the end, for example while waiting for a respawn, so the view
    // is reset only if there is one.
    if (const auto observable = ObservablePlayer(); observable && observable->CannonInstance)
        if (const auto own = observable->CannonInstance.As<PvpCannon_ObservablePlayer>())
            own->GetCannonController()->SetNormalViewState(true);

    const MatchResultPtr result = CalculateMatchResult();
    // A restart or a leave is not a finish: it raises no event, shows no final message and is
    // handed out at once.
    if (const auto finish = std::dynamic_pointer_cast<const PvpMatchResult_Finish>(result)) {
        MatchDecidedEvent.Raise(finish);
        co_await Seconds(FinishShowDelaySec);
        co_await ShowBattleFinish(result);
    }
    // Comes last, so for a finished match the task gets its result only after the delay and the
    // message, 1 + 3 = 4 seconds after the event.
    context.SetResult(result);
}

void PvpController::SetUpSides(std::shared_ptr<const PvpInitData> initData) {
    // Created before `SetupPlayers`, which passes it to the match context by reference. It does
    // not run yet; `BattleImpl` starts it.
    _matchTimer = std::make_unique<Template::Tools::Timer>(Template::Tools::Runner(this));
    SetupPlayers(*initData);
    // Marked only after the sides are ready, so a throw during the setup does not mark this data
    // as done.
    _sidesSetUpFor = std::move(initData);
}

void PvpController::SetupPlayers(const PvpInitData& initData) {
    // Only the sides that have data play: a match may have fewer bots than the scene has slots.
    const size_t paired = std::min(_players.size(), initData.PlayersInitData.size());
    // Slots and data are paired by index: with 4 slots and 3 entries, slots 0 to 2 play and slot 3
    // is left out.
    _pairedPlayers.assign(_players.begin(), _players.begin() + static_cast<std::ptrdiff_t>(paired));
    _matchContext = std::make_shared<PvpMatchContext>(_pairedPlayers, _players.empty() ? nullptr : _players[0],
                                                      _winController, *_matchTimer);
    _playerControllers.clear();
    for (size_t i = 0; i < paired; ++i) {
        const Ref<PvpPlayer> player = _pairedPlayers[i];
        const auto& playerInitData = initData.PlayersInitData[i];
        player->Set(playerInitData);
        player->CannonDeathEvent.Subscribe(this, [this](const Ref<PvpPlayer>& victim, const Ref<PvpCannon>&,
                                                        const DamagePtr&) { OnPlayerCannonDeath(victim); });

        std::shared_ptr<IPvpPlayerController> controller;
        // The type of the data chooses the controller. Bot data has to be tested first, because
        // the next branch takes everything that is not null. A null entry throws.
        if (std::dynamic_pointer_cast<const PvpPlayerInitData_Bot>(playerInitData)) {
            controller = std::make_shared<PvpPlayerController_Bot>(_matchContext.get(), player);
        } else if (playerInitData) {
            controller = std::make_shared<PvpPlayerController_ObservablePlayer>(_matchContext.get(), player);
        } else {
            throw std::logic_error("Dont know how to handle player with init data of type null");
        }
        // Stored before the gun is spawned, so that `OnPlayerCannonDeath` can find the controller
        // from the gun's first moment.
        _playerControllers.emplace_back(player, controller);
        controller->SpawnCannonOnRandomPosition();
    }
}

// Looks up the victim's controller and starts its respawn as a separate routine, handing it the
// finish test. A player who is not in the list is ignored.
void PvpController::OnPlayerCannonDeath(const Ref<PvpPlayer>& player) {
    for (const auto& [owner, controller] : _playerControllers) {
        if (owner != player) continue;
        StartRoutine(controller->RespawnCannon([this] { return CheckFinishCondition(); }));
        return;
    }
}

Routine PvpController::ShowInfoTutorial() {
    const auto manager = InfoTutorialManager::Instance();
    if (!manager) co_return;
    // Game time stands still during the tutorial. Afterwards the scale becomes 1, whatever it was
    // before. Without a manager the scale is not touched at all.
    Time::SetScale(0);
    co_await manager->ShowRoutine(std::nullopt, nullptr);
    Time::SetScale(1);
}

// The whole state is put together first and applied by a single `SetState` at the end.
void PvpController::ShowBattleUI() {
    const auto layer = UIManager::MainLayer();
    UIStatePtr state = UIStateCollection::BattleStateBase();
    const auto observable = ObservablePlayer();
    const auto own = observable ? observable->CannonInstance.As<PvpCannon_ObservablePlayer>() : nullptr;
    // Without a gun of the observable player's type the gun's screen is left out, and the rest of
    // the HUD still appears.
    if (own) {
        // Under the pause menu, which its drag area would cover.
        state->AddState(UIStateCollection::UICannonPvp(own->GetCannonController(), _matchContext.get(),
                                                       [this] { _matchTimer->StartNew(AdminReducedTimeSec); }),
                        /*toStart=*/true);
    }
    state->AddState(UIState::Of({UIKey<UIPlayerDamaged>()}));
    // The exit callback only sets the flag. `CheckFinishCondition` then ends the battle, and
    // `CalculateMatchResult` turns the flag into a leave.
    layer->GetElement<UICannonMenu>()->Set(nullptr, std::nullopt, /*freezeTimeOnPause=*/false, nullptr,
                                           [this] { _isExitPressed = true; });
    layer->SetState(state);
}

Routine PvpController::BattleImpl() {
    ShowSingleMessage("PVP/StartMessage");
    // The clock starts only now, so the tutorial takes nothing from the match time.
    _matchTimer->StartNew(_maxTimeSec);

    // All bots are started before the first one is awaited, so they play side by side. The handles
    // are kept for the waits below.
    std::vector<RoutineHandle> bots;
    for (const auto& player : _pairedPlayers)
        if (std::dynamic_pointer_cast<const PvpPlayerInitData_Bot>(player->InitData()))
            bots.push_back(StartRoutine(RunBot(player)));
    RoutineHandle director;
    if (_botDirector && _botDirector->IsEnabled())
        director = StartRoutine(_botDirector->Run(_matchContext.get(), [this] { return CheckFinishCondition(); }));

    // The order of these waits does not matter: the loop is done when the slowest bot is done, and
    // a bot that has ended already does not hold it up.
    for (const auto& bot : bots) co_await bot;
    if (director) co_await director;
    // A bot also stops when its own side is defeated, so the end of the routines alone does not
    // prove that the match is over.
    if (!CheckFinishCondition()) throw std::logic_error("The battle ended without a finish condition");
}

// Adds the bot's own defeat to the common conditions, so one bot can drop out while the others
// play on.
bool PvpController::CheckBotStopCondition(const Ref<PvpPlayer>& player) const {
    if (CheckFinishCondition()) return true;
    const auto context = _winController.GetPlayerWinContext(player);
    return context && context->IsDefeat();
}

// Each pass serves one run of a gun: wait until there is a live one, let its controller play until
// it returns, then test again. This is how a bot carries on after its gun has been respawned.
Routine PvpController::RunBot(Ref<PvpPlayer> player) {
    while (!CheckBotStopCondition(player)) {
        const auto hasLiveGun = [player] {
            return player->CannonInstance && player->CannonInstance->GetUnit() &&
                   !player->CannonInstance->GetUnit()->IsDead();
        };
        if (!hasLiveGun()) {
            // The wait may end because of the stop condition rather than a new gun, so `continue`
            // goes back to the loop's test before a gun is used.
            co_await Until([this, player, hasLiveGun] { return CheckBotStopCondition(player) || hasLiveGun(); });
            continue;
        }
        // Read again in every pass, since a respawn may have put another instance in place.
        const auto bot = player->CannonInstance.As<PvpCannon_Bot>();
        if (!bot) throw std::logic_error("Bot cannon instance is expected to be of type PvpCannon_Bot");
        Log(fmt::format("Running bot {}", player->GetObject()->Name()));
        co_await StartRoutine(
            bot->BotCannonController()->Run([this, player] { return CheckBotStopCondition(player); }));
        // A loop that gave up within its first frame is tried again in the next.
        co_await NextFrame;
    }
}

MatchResultPtr PvpController::CalculateMatchResult() const {
    // A requested stop comes before everything else: a player who leaves gets a leave result
    // without rows or reward, even if somebody has won by then.
    if (_isRestartPressed) return std::make_shared<PvpMatchResult_Restart>();
    if (_isExitPressed) return std::make_shared<PvpMatchResult_Leave>();

    std::vector<PvpMatchResult_Finish::Player> rows;
    int observableIndex = -1;
    const auto leader = _winController.CurrentLeader;
    const auto observable = ObservablePlayer();
    for (const auto& context : _winController.Players()) {
        const auto& player = context->Player();
        // The size before the new row is added is the index that row will get: for the third side
        // it is 2.
        if (player == observable) observableIndex = static_cast<int>(rows.size());
        rows.emplace_back(player->InitData()->PlayerName(), player->InitData()->GetCannonData(), context->Rank(),
                          context->Score(), leader && leader->Player() == player);
    }
    // The index is still -1 only if no side was the observable player; the code below relies on
    // having found one.
    if (observableIndex < 0) throw std::logic_error("The player is not among the match's sides");

    const auto ownContext = _winController.GetPlayerWinContext(observable);
    const CannonKey key{CannonType::Artillery, observable->InitData()->GetCannonData().ID()};
    // A scene started by itself has no progress: it plays as the first campaign.
    const auto progression = ProgressionController::Instance();
    const int campaign = progression ? progression->CurrentCampaignID() : 1;
    // Ranks count from 0, while the place passed here counts from 1: the side with rank 0 asks for
    // the reward of place 1.
    const ResourcePack reward = PvpCollection::Instance()->RewardConfig()->GetRewardForPvpMatch(
        key, campaign, ownContext->Rank() + 1, ownContext->HitCount(), ownContext->KillCount());
    // Only the current leader wins. If the time runs out while there is no leader, the result is a
    // loss.
    if (leader && leader->Player() == observable)
        return std::make_shared<PvpMatchResult_Win>(std::move(rows), observableIndex, reward);
    return std::make_shared<PvpMatchResult_Lose>(std::move(rows), observableIndex, reward);
}

Routine PvpController::ShowBattleFinish(MatchResultPtr result) {
    // Restart and leave results are not accepted here; `RunBattleImpl` calls this for finished
    // matches only.
    if (!std::dynamic_pointer_cast<const PvpMatchResult_Finish>(result))
        throw std::logic_error("The finish show is not implemented for this result");
    if (const auto audio = AudioManager::Instance()) audio->PlayMusicWithFade("Victory", 1);
    ShowSingleMessage("PVP/FinalMessage");
    co_await Seconds(FinalMessageSec);
}

void PvpController::OnPaused(bool paused) { OnAppPauseChanged(paused); }

// Pausing notes the clock time, and resuming takes the time away off the match. With 50 s left, 20
// s away restarts the timer with 30 s, and 60 s away restarts it with 0. A resume while no timer
// is running changes nothing.
void PvpController::OnAppPauseChanged(bool paused) {
    if (paused) {
        _afkStartTime = DateTime::Now();
        return;
    }
    if (!_matchContext || !_matchTimer || !_matchTimer->IsRunning()) return;
    // A clock set back during the pause gives no time back to the match.
    const float awaySec = std::max(static_cast<float>((DateTime::Now() - _afkStartTime).TotalSeconds()), 0.0f);
    _matchContext->OnPlayerAfk(awaySec);
    // Time left at or below 0 finishes the match at the next check.
    _matchTimer->StartNew(std::max(_matchTimer->TimeLeftSec() - awaySec, 0.0f));
}

void PvpController::Log(const std::string& text) const {
    if (_showLog) Engine::Log::Info(text);
}

}  // namespace GameCore
