/*
 * Holds the settings a match is started from, as read-only objects shared by pointer. A side's
 * data reaches its PvpPlayer through Set; from there the gun is built with the stored function,
 * and the controllers read the respawn delay and the price. The base class carries what both kinds
 * of side have, and the derived classes add what only the player or only a bot needs.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/economy/ResourcePack.h"
#include "meta/upgrades/CannonData.h"
#include "meta/upgrades/ParameterType.h"
#include "pvp/bots/BotDifficultySettings.h"
#include "pvp/creeps/PvpCreepSpawnImpl.h"
#include "pvp/match/PvpWinController.h"

namespace GameCore {

// Declarations are enough here, because these types appear only inside Engine::Ref in a function
// signature. A file that calls the function and uses the gun needs the full headers.
class IPvpMatchContext;
class PvpCannon;
class PvpCannonPosition;
class PvpPlayer;

/// Makes one side's gun on a position, at the start and at every respawn.
using InstantiateCannon = std::function<Engine::Ref<PvpCannon>(const Engine::Ref<IPvpMatchContext>& matchContext,
                                                               const Engine::Ref<PvpPlayer>& owner,
                                                               const Engine::Ref<PvpCannonPosition>& position)>;

/// One creep line of a side.
struct PvpPlayerLineSettings {
    // One value of this type stands for one line, so a side with three lines has three of them,
    // each with its own creeps and its own period.
    PvpPlayerLineSettings(std::vector<PvpCreepSpawnImpl::CreepSpawnSettings> creepsSpawnSettings, float spawnPeriodSec)
        : CreepsSpawnSettings(std::move(creepsSpawnSettings)), SpawnPeriodSec(spawnPeriodSec) {}

    std::vector<PvpCreepSpawnImpl::CreepSpawnSettings> CreepsSpawnSettings;
    float SpawnPeriodSec = 0;  ///< s
};

/// Everything one side needs for a match.
class PvpPlayerInitData {
public:
    // Mind the order of the last four arguments: respawn time, two scores, cooldown. The derived
    // constructors take the scores first and reorder them for this call.
    PvpPlayerInitData(std::string playerName, InstantiateCannon instantiateCannon, CannonData cannonData,
                      UpgradesLevels cannonUpgrades, std::vector<PvpPlayerLineSettings> linesSettings,
                      float cannonRespawnSec, int scoreForCannonDestruction, int scoreForCannonHit,
                      float switchPositionCooldownSec);
    // Besides allowing deletion through the base, this makes the type polymorphic, which the
    // dynamic_cast in the player's controller needs to find the respawn price.
    virtual ~PvpPlayerInitData() = default;

    const std::string& PlayerName() const { return _playerName; }
    // Called by PvpPlayer::InstantiatePlayerCannon for each new gun. The old gun is destroyed just
    // before the call, so the function has to return a fresh one, and not null, since its events
    // are subscribed to at once.
    const GameCore::InstantiateCannon& GetInstantiateCannon() const { return _instantiateCannon; }
    const GameCore::CannonData& GetCannonData() const { return _cannonData; }
    const UpgradesLevels& CannonUpgrades() const { return _cannonUpgrades; }
    // How long a side waits for its next gun. For the player it is the longest wait, as buying the
    // respawn ends it early; a bot sits it out unless the match stops.
    float CannonRespawnSec() const { return _cannonRespawnSec; }
    int ScoreForCannonDestruction() const { return _scoreForCannonDestruction; }
    int ScoreForCannonHit() const { return _scoreForCannonHit; }
    float SwitchPositionCooldownSec() const { return _switchPositionCooldownSec; }
    const std::vector<PvpPlayerLineSettings>& LinesSettings() const { return _linesSettings; }

private:
    std::string _playerName;
    // Must hold a callable by the first spawn: calling an empty std::function throws
    // std::bad_function_call.
    GameCore::InstantiateCannon _instantiateCannon;
    GameCore::CannonData _cannonData;
    UpgradesLevels _cannonUpgrades;
    float _cannonRespawnSec = 0;  ///< s
    int _scoreForCannonDestruction = 0;
    int _scoreForCannonHit = 0;
    float _switchPositionCooldownSec = 0;  ///< s
    std::vector<PvpPlayerLineSettings> _linesSettings;
};

/// The player's side, who may pay to come back at once.
class PvpPlayerInitData_ObservablePlayer : public PvpPlayerInitData {
public:
    PvpPlayerInitData_ObservablePlayer(std::string playerName, InstantiateCannon instantiateCannon,
                                       CannonData cannonData, UpgradesLevels cannonUpgrades,
                                       std::vector<PvpPlayerLineSettings> linesSettings, int scoreForCannonDestruction,
                                       int scoreForCannonHit, float cannonRespawnSec, float switchPositionCooldownSec,
                                       ResourcePack respawnPrice);

    // The player's controller copies this once, when it is constructed, and uses the copy for the
    // screen, the charge and a refund alike.
    const ResourcePack& RespawnPrice() const { return _respawnPrice; }

private:
    ResourcePack _respawnPrice;
};

/// A bot's side.
class PvpPlayerInitData_Bot : public PvpPlayerInitData {
public:
    PvpPlayerInitData_Bot(std::string playerName, InstantiateCannon instantiateCannon, CannonData cannonData,
                          UpgradesLevels cannonUpgrades, std::vector<PvpPlayerLineSettings> linesSettings,
                          int scoreForCannonDestruction, int scoreForCannonHit, float cannonRespawnSec,
                          float switchPositionCooldownSec, BotDifficultySettings difficultySettings);

    const BotDifficultySettings& DifficultySettings() const { return _difficultySettings; }

private:
    BotDifficultySettings _difficultySettings;
};

using PvpPlayerInitDataPtr = std::shared_ptr<const PvpPlayerInitData>;

/// What a match is played with: the player's side first, then the bots' in their order.
struct PvpInitData {
    PvpInitData(PvpWinController::PvpWinSettings winSettings,
                std::shared_ptr<const PvpPlayerInitData_ObservablePlayer> observablePlayer,
                const std::vector<std::shared_ptr<const PvpPlayerInitData_Bot>>& bots);

    // Pointers to the base class: telling the player's side from a bot's takes a cast or the
    // knowledge that the player is at index 0.
    std::vector<PvpPlayerInitDataPtr> PlayersInitData;
    PvpWinController::PvpWinSettings WinSettings;
};

}  // namespace GameCore
