#pragma once

#include <string>
#include <vector>

#include "game/economy/ResourcePack.h"
#include "meta/upgrades/CannonData.h"

namespace GameCore {

/// How a match ended.
class PvpMatchResult {
public:
    virtual ~PvpMatchResult() = default;
};

/// The match is to be played again.
class PvpMatchResult_Restart : public PvpMatchResult {};

/// The player quit.
class PvpMatchResult_Leave : public PvpMatchResult {};

/// The match was played to its end: the places, and what the player earned.
class PvpMatchResult_Finish : public PvpMatchResult {
public:
    struct Player {
        Player(std::string playerName, GameCore::CannonData cannonData, int rank, int score, bool isWinner)
            : PlayerName(std::move(playerName)),
              CannonData(std::move(cannonData)),
              Rank(rank),
              Score(score),
              IsWinner(isWinner) {}

        std::string PlayerName;
        GameCore::CannonData CannonData;
        int Rank = 0;  ///< 0 is first place
        int Score = 0;
        bool IsWinner = false;  ///< the leader
    };

    PvpMatchResult_Finish(std::vector<Player> players, int observablePlayerIndex, ResourcePack reward)
        : Players(std::move(players)), Reward(std::move(reward)), _observablePlayerIndex(observablePlayerIndex) {}

    const Player& ObservablePlayer() const { return Players.at(_observablePlayerIndex); }
    int ObservablePlayerIndex() const { return _observablePlayerIndex; }

    std::vector<Player> Players;
    ResourcePack Reward;

private:
    int _observablePlayerIndex = 0;
};

/// The player leads.
class PvpMatchResult_Win : public PvpMatchResult_Finish {
public:
    using PvpMatchResult_Finish::PvpMatchResult_Finish;
};

/// Somebody else leads.
class PvpMatchResult_Lose : public PvpMatchResult_Finish {
public:
    using PvpMatchResult_Finish::PvpMatchResult_Finish;
};

using PvpMatchResultPtr = std::shared_ptr<const PvpMatchResult>;

}  // namespace GameCore
