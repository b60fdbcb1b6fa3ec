#pragma once

#include <vector>

#include "battle/ai/targeting/FightController.h"
#include "engine/scene/Component.h"

namespace GameCore {

class IPvpMatchContext;
class PvpCannon;
class PvpCannonPosition;
class PvpPlayer;

/// A firing position of the player with the bot positions around it.
class PvpBotLocation : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpBotLocation>& fields);

    const std::vector<Engine::Ref<PvpCannonPosition>>& BotPositions() const { return _botPositions; }
    const Engine::Ref<PvpCannonPosition>& PlayerPosition() const { return _playerPosition; }

private:
    std::vector<Engine::Ref<PvpCannonPosition>> _botPositions;
    Engine::Ref<PvpCannonPosition> _playerPosition;
};

/// Keeps the fight near the player: wherever the player's gun goes, bots from elsewhere are brought to the bot
/// positions around it, faster with each, and now and then one of them is made to aim at the player.
class PvpBotLocationDirector : public Engine::Component {
public:
    using StopCondition = ::Vuroza::UnitComponents::StopCondition;

    static void Describe(Engine::Fields<PvpBotLocationDirector>& fields);

    /// For the whole battle, until the condition holds.
    Engine::Routine Run(Engine::Ref<IPvpMatchContext> matchContext, StopCondition stopCondition);
    Engine::Routine MoveBotsToPlayerLocation(Engine::Ref<IPvpMatchContext> matchContext,
                                             Engine::Ref<PvpBotLocation> playerLocation);
    Engine::Routine PeriodicallyAssignBotsToTargetPlayer(Engine::Ref<IPvpMatchContext> matchContext);

    /// None when no location holds the bot's position.
    Engine::Ref<PvpBotLocation> GetBotLocation(const Engine::Ref<PvpPlayer>& bot) const;
    /// The sides other than the player's whose gun stands and lives, in the match's order.
    std::vector<Engine::Ref<PvpPlayer>> GetAliveBots(const IPvpMatchContext& matchContext) const;
    /// Throws for a position outside every location.
    Engine::Ref<PvpBotLocation> GetPlayerLocation(const Engine::Ref<PvpCannonPosition>& playerPosition) const;
    /// None while the player's gun stands outside every location.
    Engine::Ref<PvpBotLocation> GetPlayerLocation(const IPvpMatchContext& matchContext) const;

private:
    void OnPlayerCannonPositionSwitch(const Engine::Ref<PvpPlayer>& player, const Engine::Ref<PvpCannon>& cannon,
                                      const Engine::Ref<PvpCannonPosition>& position);
    int OccupiedBotPositions(const PvpBotLocation& location) const;
    void ForceOneBot(const IPvpMatchContext& matchContext, std::vector<Engine::Ref<PvpCannon>>& forcedCannons);

    std::vector<Engine::Ref<PvpBotLocation>> _locations;
    int _botsRequiredNearPlayer = 3;
    float _moveBotDelayMinSec = 3;  ///< s
    float _moveBotDelayMaxSec = 6;  ///< s
    Engine::RoutineHandle _moveBotsCoroutine;
    Engine::RoutineHandle _forceBotTargetPlayerCoroutine;
    bool _enableForceBotsTargetPlayer = true;
    float _forceBotsDelayMinSec = 7;          ///< s
    float _forceBotsDelayMaxSec = 12;         ///< s
    float _forceBotsPeriodSec = 4;            ///< s
    float _forceBotChance01 = 0.08f;          ///< a roll while a forced bot's gun lives
    float _forceBotNoAttackChance01 = 0.35f;  ///< a roll otherwise
    Engine::Ref<IPvpMatchContext> _matchContext;
};

}  // namespace GameCore
