/*
 * Brings bots to the location of the player's gun and now and then makes one of them aim at the
 * player. Run subscribes to the player's position switches; each switch finds the new location and
 * starts two coroutines, one that moves bots in and one that forces targets. A new switch replaces
 * the forcing coroutine if forcing is enabled, and the moving one if the new location is short of
 * bots. Both look up bots and positions again after their waits, because guns can die or move
 * meanwhile.
 */
#include "pvp/bots/PvpBotLocationDirector.h"

#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "pvp/bots/PvpBot_FightTargetSelector.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCannon.h"
#include "pvp/world/PvpCannonPosition.h"
#include "pvp/world/PvpCannonPositionSwitch.h"

namespace GameCore {

using namespace Engine;

namespace {

/// Whatever `_botsRequiredNearPlayer` says, a location with more than this many occupied bot positions is left alone.
constexpr int EnoughBotsToLeaveAlone = 2;

// The list must not be empty. The callers test for that first, and the upper bound of the draw is
// meant to be exclusive, so that the last index is size - 1.
template <class T>
T PickAny(const std::vector<T>& items) {
    return items[Random::Range(0, static_cast<int>(items.size()))];
}

// Gives none if the player, the gun or its position switch is missing, so callers can pass a
// player whose gun has not been set up.
Ref<PvpCannonPosition> CurrentPositionOf(const Ref<PvpPlayer>& player) {
    if (!player || !player->CannonInstance) return nullptr;
    const auto positionSwitch = player->CannonInstance->CannonPositionSwitch();
    return positionSwitch ? positionSwitch->CurrentPosition : nullptr;
}

Ref<PvpCannon_Bot> BotCannonOf(const Ref<PvpPlayer>& bot) {
    const auto cannon = bot->CannonInstance.As<PvpCannon_Bot>();
    // Forcing a target needs the bot kind of gun with its selector, so any other kind stops here
    // with an error instead of being passed over.
    if (!cannon) throw std::logic_error("Bot cannon instance is expected to be PvpCannon_Bot");
    return cannon;
}

bool IsGunAlive(const Ref<PvpCannon>& cannon) { return cannon && cannon->GetUnit() && cannon->GetUnit()->IsAlive(); }

}  // namespace

REGISTER_TYPE(PvpBotLocation, Component);
REGISTER_TYPE(PvpBotLocationDirector, Component);

void PvpBotLocation::Describe(Fields<PvpBotLocation>& fields) {
    fields.Required("botPositions", &PvpBotLocation::_botPositions)
        .Required("playerPosition", &PvpBotLocation::_playerPosition);
}

void PvpBotLocationDirector::Describe(Fields<PvpBotLocationDirector>& fields) {
    using D = PvpBotLocationDirector;
    fields.Required("locations", &D::_locations)
        .Add("botsRequiredNearPlayer", &D::_botsRequiredNearPlayer)
        .Add("moveBotDelayMinSec", &D::_moveBotDelayMinSec)
        .Add("moveBotDelayMaxSec", &D::_moveBotDelayMaxSec)
        .Add("enableForceBotsTargetPlayer", &D::_enableForceBotsTargetPlayer)
        .Add("forceBotsDelayMinSec", &D::_forceBotsDelayMinSec)
        .Add("forceBotsDelayMaxSec", &D::_forceBotsDelayMaxSec)
        .Add("forceBotsPeriodSec", &D::_forceBotsPeriodSec)
        .Add("forceBotChance01", &D::_forceBotChance01)
        .Add("forceBotNoAttackChance01", &D::_forceBotNoAttackChance01);
}

Routine PvpBotLocationDirector::Run(Ref<IPvpMatchContext> matchContext, StopCondition stopCondition) {
    _matchContext = matchContext;
    const Ref<PvpPlayer> player = matchContext->ObservablePlayer();
    player->CannonPositionSwitchEvent.Subscribe(this, &PvpBotLocationDirector::OnPlayerCannonPositionSwitch);
    // Handles the position where the player already stands, for which no event will come. The
    // lookup inside throws for an unknown position, so the player's gun must stand in a known
    // location when Run starts.
    OnPlayerCannonPositionSwitch(player, player->CannonInstance, CurrentPositionOf(player));
    // With an empty condition this waits forever, and the subscription stays.
    co_await Until([stopCondition] { return stopCondition && stopCondition(); });
    Unsubscribe(player, &PvpPlayer::CannonPositionSwitchEvent, this,
                &PvpBotLocationDirector::OnPlayerCannonPositionSwitch);
    _moveBotsCoroutine.Stop();
}

void PvpBotLocationDirector::OnPlayerCannonPositionSwitch(const Ref<PvpPlayer>&, const Ref<PvpCannon>&,
                                                          const Ref<PvpCannonPosition>& position) {
    const Ref<PvpBotLocation> location = GetPlayerLocation(position);
    // With 2 occupied positions bots are still sent for, with 3 they are not.
    if (OccupiedBotPositions(*location) <= EnoughBotsToLeaveAlone) {
        // Only one moving routine may run; a second would go on filling the location that the
        // player has left.
        _moveBotsCoroutine.Stop();
        _moveBotsCoroutine = StartRoutine(MoveBotsToPlayerLocation(_matchContext, location));
    }
    if (!_enableForceBotsTargetPlayer) return;
    for (const Ref<PvpPlayer>& bot : _matchContext->Players()) {
        if (bot == _matchContext->ObservablePlayer() || !bot->CannonInstance) continue;
        // Forgets the forced targets given at the former location, so that each bot chooses by its
        // weights again until it is forced anew.
        BotCannonOf(bot)->GetFightTargetSelector()->ForceTarget(nullptr);
    }
    _forceBotTargetPlayerCoroutine.Stop();
    // A fresh routine begins with its long first delay and an empty list of forced guns, so a bot
    // forced before the switch can be forced again.
    _forceBotTargetPlayerCoroutine = StartRoutine(PeriodicallyAssignBotsToTargetPlayer(_matchContext));
}

Routine PvpBotLocationDirector::MoveBotsToPlayerLocation(Ref<IPvpMatchContext> matchContext,
                                                         Ref<PvpBotLocation> playerLocation) {
    // Local copies, because they shrink as bots are moved; the next call starts from the
    // configured delays again.
    float lo = _moveBotDelayMinSec;
    float hi = _moveBotDelayMaxSec;
    while (OccupiedBotPositions(*playerLocation) < _botsRequiredNearPlayer) {
        co_await Seconds(Random::Range(lo, hi));

        std::vector<Ref<PvpPlayer>> elsewhere;
        // Waits, a frame at a time, until some living bot stands away from the player. A bot in no
        // known location also counts as elsewhere while the player's own location is known.
        while (true) {
            const Ref<PvpBotLocation> current = GetPlayerLocation(*matchContext);
            elsewhere = GetAliveBots(*matchContext);
            std::erase_if(elsewhere, [&](const Ref<PvpPlayer>& bot) { return GetBotLocation(bot) == current; });
            if (!elsewhere.empty()) break;
            co_await NextFrame;
        }
        const Ref<PvpPlayer> bot = PickAny(elsewhere);

        std::vector<Ref<PvpCannonPosition>> free;
        for (const auto& position : playerLocation->BotPositions()) {
            if (position && !position->IsOccupied()) free.push_back(position);
        }
        // Tested again because positions may have been filled during the delay and the wait above.
        // Leaving here ends the moves until another switch of the player starts the routine again.
        if (free.empty() || OccupiedBotPositions(*playerLocation) >= _botsRequiredNearPlayer) co_return;
        const Ref<PvpCannonPosition> position = PickAny(free);
        bot->CannonInstance->CannonPositionSwitch()->SetPosition(position);
        // Each bot moved halves the wait for the next: with the default values 3 to 6 s, then 1.5
        // to 3 s, then 0.75 to 1.5 s.
        lo /= 2;
        hi /= 2;
    }
}

Routine PvpBotLocationDirector::PeriodicallyAssignBotsToTargetPlayer(Ref<IPvpMatchContext> matchContext) {
    co_await Seconds(Random::Range(_forceBotsDelayMinSec, _forceBotsDelayMaxSec));
    std::vector<Ref<PvpCannon>> forced;
    // The first bot is forced without a roll; later ones depend on the chances below.
    ForceOneBot(*matchContext, forced);
    // The loop has no exit of its own; it ends when the routine is stopped through its handle.
    while (true) {
        co_await Seconds(_forceBotsPeriodSec);
        // One living gun among those forced so far is enough for the lower chance. If nobody could
        // be forced yet, the list is empty and the higher chance applies: 0.35 instead of 0.08 by
        // default, rolled every 4 s.
        const bool forcedAlive = std::ranges::any_of(forced, IsGunAlive);
        const float chance = forcedAlive ? _forceBotChance01 : _forceBotNoAttackChance01;
        // A chance of 1 forces a bot whatever the draw gives.
        if (chance == 1 || Random::Value() < chance) ForceOneBot(*matchContext, forced);
    }
}

void PvpBotLocationDirector::ForceOneBot(const IPvpMatchContext& matchContext, std::vector<Ref<PvpCannon>>& forced) {
    const Ref<PvpBotLocation> playerLocation = GetPlayerLocation(matchContext);
    std::vector<Ref<PvpPlayer>> candidates = GetAliveBots(matchContext);
    std::erase_if(candidates, [&](const Ref<PvpPlayer>& bot) {
        // Only bots around the player qualify, and a gun already in the list is not forced a
        // second time by the same routine, even if its selector has dropped the target since.
        return GetBotLocation(bot) != playerLocation || std::ranges::count(forced, bot->CannonInstance) > 0;
    });
    if (candidates.empty()) return;
    const Ref<PvpPlayer> bot = PickAny(candidates);
    const Ref<PvpCannon_Bot> cannon = BotCannonOf(bot);
    const Ref<PvpCannon> playerCannon = matchContext.ObservablePlayer()->CannonInstance;
    // Without a player's gun this clears the bot's forced target instead of setting one; the bot
    // is still entered in the list.
    cannon->GetFightTargetSelector()->ForceTarget(playerCannon ? playerCannon->GetUnit() : nullptr);
    forced.push_back(cannon);
}

Ref<PvpBotLocation> PvpBotLocationDirector::GetBotLocation(const Ref<PvpPlayer>& bot) const {
    const Ref<PvpCannonPosition> position = CurrentPositionOf(bot);
    if (!position) return nullptr;
    for (const auto& location : _locations) {
        // The first location that lists the position wins if several share it.
        if (std::ranges::count(location->BotPositions(), position) > 0) return location;
    }
    return nullptr;
}

std::vector<Ref<PvpPlayer>> PvpBotLocationDirector::GetAliveBots(const IPvpMatchContext& matchContext) const {
    std::vector<Ref<PvpPlayer>> bots;
    for (const Ref<PvpPlayer>& player : matchContext.Players()) {
        // Callers rely on this test: each bot returned has a gun, so they use CannonInstance
        // without checking it.
        if (player != matchContext.ObservablePlayer() && IsGunAlive(player->CannonInstance)) bots.push_back(player);
    }
    return bots;
}

Ref<PvpBotLocation> PvpBotLocationDirector::GetPlayerLocation(const Ref<PvpCannonPosition>& playerPosition) const {
    for (const auto& location : _locations) {
        if (location->PlayerPosition() == playerPosition) return location;
    }
    // The switch handler uses the result without a test, so an unknown position has to end in an
    // error here. The message says that the player moved to a position that belongs to no known
    // location.
    throw std::logic_error("Игрок переместился в позицию " +
                           (playerPosition ? playerPosition->GetObject()->Name() : "") +
                           ", которая не относится к известным локациям.");
}

// The lenient lookup for the coroutines, which may run while the player has no position; a missing
// position matches no location.
Ref<PvpBotLocation> PvpBotLocationDirector::GetPlayerLocation(const IPvpMatchContext& matchContext) const {
    const Ref<PvpCannonPosition> position = CurrentPositionOf(matchContext.ObservablePlayer());
    for (const auto& location : _locations) {
        if (position && location->PlayerPosition() == position) return location;
    }
    return nullptr;
}

int PvpBotLocationDirector::OccupiedBotPositions(const PvpBotLocation& location) const {
    return static_cast<int>(std::ranges::count_if(location.BotPositions(), [](const Ref<PvpCannonPosition>& position) {
        return position && position->IsOccupied();
    }));
}

}  // namespace GameCore
