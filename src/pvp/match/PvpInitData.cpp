/*
 * Builds the data a match is played with, first one description per side and then the list of
 * them. The two derived constructors hand the common values to the base class and keep one value
 * of their own, the respawn price or the bot's difficulty. PvpInitData stores all sides as
 * pointers to the base, so code that needs a derived value has to cast back, as the player's
 * controller does for the price.
 */
#include "pvp/match/PvpInitData.h"

namespace GameCore {

// Takes its larger arguments by value and moves them on, so a caller that passes temporaries pays
// for no deep copy of the vectors. The values are stored as given, without a range check.
PvpPlayerInitData::PvpPlayerInitData(std::string playerName, GameCore::InstantiateCannon instantiateCannon,
                                     GameCore::CannonData cannonData, UpgradesLevels cannonUpgrades,
                                     std::vector<PvpPlayerLineSettings> linesSettings, float cannonRespawnSec,
                                     int scoreForCannonDestruction, int scoreForCannonHit,
                                     float switchPositionCooldownSec)
    : _playerName(std::move(playerName)),
      _instantiateCannon(std::move(instantiateCannon)),
      _cannonData(std::move(cannonData)),
      _cannonUpgrades(std::move(cannonUpgrades)),
      _cannonRespawnSec(cannonRespawnSec),
      _scoreForCannonDestruction(scoreForCannonDestruction),
      _scoreForCannonHit(scoreForCannonHit),
      _switchPositionCooldownSec(switchPositionCooldownSec),
      _linesSettings(std::move(linesSettings)) {}

// The scores come before the respawn time here, while the base class takes the respawn time first.
// An int and a float convert into each other silently, so swapped arguments would still compile: a
// time of 7.5 would arrive as a score of 7.
PvpPlayerInitData_ObservablePlayer::PvpPlayerInitData_ObservablePlayer(
    std::string playerName, GameCore::InstantiateCannon instantiateCannon, GameCore::CannonData cannonData,
    UpgradesLevels cannonUpgrades, std::vector<PvpPlayerLineSettings> linesSettings, int scoreForCannonDestruction,
    int scoreForCannonHit, float cannonRespawnSec, float switchPositionCooldownSec, ResourcePack respawnPrice)
    : PvpPlayerInitData(std::move(playerName), std::move(instantiateCannon), std::move(cannonData),
                        std::move(cannonUpgrades), std::move(linesSettings), cannonRespawnSec,
                        scoreForCannonDestruction, scoreForCannonHit, switchPositionCooldownSec),
      _respawnPrice(std::move(respawnPrice)) {}

PvpPlayerInitData_Bot::PvpPlayerInitData_Bot(std::string playerName, GameCore::InstantiateCannon instantiateCannon,
                                             GameCore::CannonData cannonData, UpgradesLevels cannonUpgrades,
                                             std::vector<PvpPlayerLineSettings> linesSettings,
                                             int scoreForCannonDestruction, int scoreForCannonHit,
                                             float cannonRespawnSec, float switchPositionCooldownSec,
                                             BotDifficultySettings difficultySettings)
    : PvpPlayerInitData(std::move(playerName), std::move(instantiateCannon), std::move(cannonData),
                        std::move(cannonUpgrades), std::move(linesSettings), cannonRespawnSec,
                        scoreForCannonDestruction, scoreForCannonHit, switchPositionCooldownSec),
      _difficultySettings(std::move(difficultySettings)) {}

PvpInitData::PvpInitData(PvpWinController::PvpWinSettings winSettings,
                         std::shared_ptr<const PvpPlayerInitData_ObservablePlayer> observablePlayer,
                         const std::vector<std::shared_ptr<const PvpPlayerInitData_Bot>>& bots)
    : WinSettings(winSettings) {
    // With two bots the list becomes player, first bot, second bot, at indices 0, 1 and 2.
    PlayersInitData.push_back(std::move(observablePlayer));
    // Copies the pointer, not the data, so the caller's vector goes on sharing these objects.
    for (const auto& bot : bots) PlayersInitData.push_back(bot);
}

}  // namespace GameCore
