#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "battle/units/UnitInterfaces.h"
#include "engine/core/Event.h"

namespace Engine {
template <class T>
class Fields;
}

namespace GameCore {

class IPvpMatchContext;
class PvpBuilding;
class PvpCannon;
class PvpCreep;
class PvpPlayer;

/// Keeps every side's score, ranks the sides, marks them defeated and decides when a match has a winner. Once it has
/// one, the places and the points stay as they were decided.
class PvpWinController : public Engine::Receiver {
public:
    /// The rules of a match.
    struct PvpWinSettings {
        static void Describe(Engine::Fields<PvpWinSettings>& fields);

        PvpWinSettings() = default;
        PvpWinSettings(bool reachMaxScore, int winScore, bool saveCriticalUnits, bool saveCannon)
            : ReachMaxScore(reachMaxScore),
              WinScore(winScore),
              SaveCriticalUnits(saveCriticalUnits),
              SaveCannon(saveCannon) {}

        bool ReachMaxScore = true;  ///< the score leads, and reaching `WinScore` wins
        int WinScore = 300;
        bool SaveCriticalUnits = false;  ///< losing all of one's critical creeps defeats
        bool SaveCannon = false;         ///< a gun destroyed by another side defeats its owner
    };

    /// The critical creeps of one side, as the scene lists them.
    struct PlayerCriticalUnits {
        static void Describe(Engine::Fields<PlayerCriticalUnits>& fields);

        Engine::Ref<PvpPlayer> Player;
        std::vector<Engine::Ref<PvpCreep>> CriticalUnits;
    };

    /// How one side stands.
    class IPlayerWinContext : public virtual Engine::Receiver {
    public:
        virtual ~IPlayerWinContext() = default;

        virtual const Engine::Ref<PvpPlayer>& Player() const = 0;
        virtual int Score() const = 0;
        virtual int Rank() const = 0;  ///< 0 is first
        virtual bool IsDefeat() const = 0;
        virtual int HitCount() const = 0;
        virtual int KillCount() const = 0;

        Engine::Event<IPlayerWinContext&> ScoreChangedEvent;
        Engine::Event<IPlayerWinContext&> RankChangedEvent;
        Engine::Event<IPlayerWinContext&> PlayerDefeatChangedEvent;
    };

    /// Changing a value to what it is raises nothing.
    class PlayerWinContext : public IPlayerWinContext {
    public:
        PlayerWinContext(Engine::Ref<PvpPlayer> player, std::vector<Engine::Ref<PvpCreep>> criticalUnits)
            : _player(std::move(player)), _criticalUnits(std::move(criticalUnits)) {}

        const Engine::Ref<PvpPlayer>& Player() const override { return _player; }
        int Score() const override { return _score; }
        void SetScore(int score);
        int Rank() const override { return _rank; }
        void SetRank(int rank);
        bool IsDefeat() const override { return _isDefeat; }
        void SetIsDefeat(bool isDefeat);
        int HitCount() const override { return _hitCount; }
        int KillCount() const override { return _killCount; }
        /// Empty when the scene sets none.
        const std::vector<Engine::Ref<PvpCreep>>& CriticalUnits() const { return _criticalUnits; }

    private:
        friend class PvpWinController;

        Engine::Ref<PvpPlayer> _player;
        std::vector<Engine::Ref<PvpCreep>> _criticalUnits;
        int _score = 0;
        int _rank = 0;
        bool _isDefeat = false;
        int _hitCount = 0;
        int _killCount = 0;
    };

    static void Describe(Engine::Fields<PvpWinController>& fields);

    /// Once a match; throws the second time.
    void Set(const PvpWinSettings& winSettings, const Engine::Ref<IPvpMatchContext>& matchContext);

    int WinScore() const { return _winSettings ? _winSettings->WinScore : 0; }
    bool IsCheckingScore() const { return _winSettings && _winSettings->ReachMaxScore; }
    bool IsCheckingCannonDeath() const { return _winSettings && _winSettings->SaveCannon; }
    bool IsCheckingCriticalUnits() const { return _winSettings && _winSettings->SaveCriticalUnits; }

    /// In the match's order of players.
    std::vector<Engine::Ref<IPlayerWinContext>> Players() const;
    /// None for a player that is not in the match.
    Engine::Ref<IPlayerWinContext> GetPlayerWinContext(const Engine::Ref<PvpPlayer>& player) const;

    void OnBuildingLost(const Engine::Ref<PvpPlayer>& owner, const Engine::Ref<PvpBuilding>& building,
                        const DamagePtr& damage);
    void OnCreepLost(const Engine::Ref<PvpPlayer>& owner, const Engine::Ref<PvpCreep>& creep, const DamagePtr& damage);
    void OnCannonDeath(const Engine::Ref<PvpPlayer>& owner, const Engine::Ref<PvpCannon>& cannon,
                       const DamagePtr& damage);
    void OnCannonDamaged(const Engine::Ref<PvpPlayer>& owner, const Engine::Ref<PvpCannon>& cannon,
                         const DamagePtr& damage);
    /// Gives each undefeated bot a few random points for each 10 s away.
    void OnPlayerAfk(float seconds);

    /// Freezes once there is a winner.
    void UpdateCurrentLeader();
    void UpdateRanks();

    bool TryGetKillerPlayer(const DamagePtr& damage, Engine::Ref<PvpPlayer>& killer) const;

    Engine::Ref<IPlayerWinContext> CurrentLeader;
    bool HasWinner = false;  ///< once set it stays

    Engine::Event<IPlayerWinContext&> PlayerLostEvent;
    Engine::Event<PvpWinController&> PlayerRanksUpdatedEvent;

private:
    PlayerWinContext* FindContext(const Engine::Ref<PvpPlayer>& player) const;
    /// The killer's context, when the loss scores for somebody other than its owner.
    PlayerWinContext* ScoringKiller(const Engine::Ref<PvpPlayer>& owner, const DamagePtr& damage) const;
    void AddScore(PlayerWinContext& context, int points);
    int LeaderKey(const PlayerWinContext& context) const;
    void OnPlayerDefeatChanged(IPlayerWinContext& context);

    std::vector<PlayerCriticalUnits> _criticalUnitsSettings;
    std::optional<PvpWinSettings> _winSettings;
    Engine::Ref<IPvpMatchContext> _pvpMatchContext;
    std::vector<std::shared_ptr<PlayerWinContext>> _playerContexts;  ///< in the match's order
};

}  // namespace GameCore
