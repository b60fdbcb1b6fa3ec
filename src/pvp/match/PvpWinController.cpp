/*
 * Turns what the players lose into scores, defeats, ranks and finally a winner. Set builds one
 * context per player and subscribes the handlers to the players' loss and damage events and to the
 * match's away event. A loss or hit handler first finds the side that earned it, adds points,
 * marks a defeat where the rules ask for one, and then calls UpdateCurrentLeader, which picks the
 * leader, tests for a winner and has the ranks renewed. HasWinner is the shared latch: once it is
 * set, scores, leader and ranks stand still, while hits and kills are still counted.
 */
#include "pvp/match/PvpWinController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/units/Unit.h"
#include "battle/units/damage/DamageData.h"
#include "engine/content/Fields.h"
#include "engine/core/Random.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpBase.h"
#include "pvp/world/PvpCreep.h"

namespace GameCore {

using namespace Engine;

namespace {
constexpr int AfkSecondsPerDraw = 10;
constexpr int AfkPointsPerDrawLimit = 4;  ///< exclusive
// Makes one point outweigh up to 999 living critical creeps, so the creeps only separate sides of
// equal score.
constexpr int ScoreWeightInLeaderKey = 1000;
}  // namespace

void PvpWinController::PvpWinSettings::Describe(Fields<PvpWinSettings>& fields) {
    fields.Add("ReachMaxScore", &PvpWinSettings::ReachMaxScore)
        .Add("WinScore", &PvpWinSettings::WinScore)
        .Add("SaveCriticalUnits", &PvpWinSettings::SaveCriticalUnits)
        .Add("SaveCannon", &PvpWinSettings::SaveCannon);
}

void PvpWinController::PlayerCriticalUnits::Describe(Fields<PlayerCriticalUnits>& fields) {
    fields.Add("Player", &PlayerCriticalUnits::Player).Add("CriticalUnits", &PlayerCriticalUnits::CriticalUnits);
}

// Only the lists of critical creeps are registered here; the rules of the match come in through
// Set.
void PvpWinController::Describe(Fields<PvpWinController>& fields) {
    fields.Add("criticalUnitsSettings", &PvpWinController::_criticalUnitsSettings);
}

// The new value is stored before the event goes out, so a subscriber that reads the context back
// already sees it. The rank and defeat setters keep the same order.
void PvpWinController::PlayerWinContext::SetScore(int score) {
    if (score == _score) return;
    _score = score;
    ScoreChangedEvent.Raise(*this);
}

void PvpWinController::PlayerWinContext::SetRank(int rank) {
    if (rank == _rank) return;
    _rank = rank;
    RankChangedEvent.Raise(*this);
}

void PvpWinController::PlayerWinContext::SetIsDefeat(bool isDefeat) {
    if (isDefeat == _isDefeat) return;
    _isDefeat = isDefeat;
    PlayerDefeatChangedEvent.Raise(*this);
}

// The contexts must exist before the subscriptions, because the handlers look both killer and
// victim up in them. An exception for a doubled entry leaves before anything is subscribed.
void PvpWinController::Set(const PvpWinSettings& winSettings, const Ref<IPvpMatchContext>& matchContext) {
    if (_winSettings) throw std::logic_error("Already initialized.");
    _winSettings = winSettings;
    for (const auto& player : matchContext->Players()) {
        std::vector<Ref<PvpCreep>> criticalUnits;
        int entries = 0;
        // The scan runs through all the settings instead of stopping at the first match, so that a
        // second entry for the same player is noticed. Without an entry the list stays empty.
        for (const auto& setting : _criticalUnitsSettings) {
            if (setting.Player != player) continue;
            criticalUnits = setting.CriticalUnits;
            ++entries;
        }
        if (entries > 1) throw std::invalid_argument("Critical units are set twice for " + player->GetObject()->Name());
        _playerContexts.push_back(std::make_shared<PlayerWinContext>(player, std::move(criticalUnits)));
    }
    _pvpMatchContext = matchContext;

    for (const auto& context : _playerContexts)
        context->PlayerDefeatChangedEvent.Subscribe(this, &PvpWinController::OnPlayerDefeatChanged);
    for (const auto& player : matchContext->Players()) {
        player->BuildingLostEvent.Subscribe(this, &PvpWinController::OnBuildingLost);
        player->CreepLostEvent.Subscribe(this, &PvpWinController::OnCreepLost);
        player->CannonDeathEvent.Subscribe(this, &PvpWinController::OnCannonDeath);
        player->CannonDamagedEvent.Subscribe(this, &PvpWinController::OnCannonDamaged);
    }
    matchContext->PlayerAfkEvent.Subscribe(this, &PvpWinController::OnPlayerAfk);
    // Gives the starting order: with all scores at 0 the first player of the match leads and the
    // ranks follow the match's order.
    UpdateCurrentLeader();
}

std::vector<Ref<PvpWinController::IPlayerWinContext>> PvpWinController::Players() const {
    std::vector<Ref<IPlayerWinContext>> players;
    for (const auto& context : _playerContexts) players.emplace_back(context.get());
    return players;
}

Ref<PvpWinController::IPlayerWinContext> PvpWinController::GetPlayerWinContext(const Ref<PvpPlayer>& player) const {
    return FindContext(player);
}

// Returns a plain pointer into _playerContexts, which keeps the ownership; null means the player
// has no context here.
PvpWinController::PlayerWinContext* PvpWinController::FindContext(const Ref<PvpPlayer>& player) const {
    for (const auto& context : _playerContexts)
        if (context->Player() == player) return context.get();
    return nullptr;
}

bool PvpWinController::TryGetKillerPlayer(const DamagePtr& damage, Ref<PvpPlayer>& killer) const {
    std::vector<Ref<PvpPlayer>> players;
    for (const auto& context : _playerContexts) players.push_back(context->Player());
    return PvpMatchContext::TryGetKillerPlayer(players, damage, killer);
}

// Null covers three cases: no killer was found, the owner did it to itself, or the killer has no
// context. The loss handlers return at once on null, so such a loss neither scores nor defeats
// anyone.
PvpWinController::PlayerWinContext* PvpWinController::ScoringKiller(const Ref<PvpPlayer>& owner,
                                                                    const DamagePtr& damage) const {
    Ref<PvpPlayer> killer;
    if (!TryGetKillerPlayer(damage, killer) || killer == owner) return nullptr;
    return FindContext(killer);
}

void PvpWinController::AddScore(PlayerWinContext& context, int points) {
    // The places are decided, and the points stand as they were then: a shell still in the air counts its hit or kill
    // and scores nothing.
    if (points != 0 && !HasWinner) context.SetScore(context.Score() + points);
}

void PvpWinController::OnBuildingLost(const Ref<PvpPlayer>& owner, const Ref<PvpBuilding>& building,
                                      const DamagePtr& damage) {
    PlayerWinContext* killer = ScoringKiller(owner, damage);
    if (!killer) return;
    AddScore(*killer, building->ScoreForDestruction());
    UpdateCurrentLeader();
}

void PvpWinController::OnCreepLost(const Ref<PvpPlayer>& owner, const Ref<PvpCreep>& creep, const DamagePtr& damage) {
    PlayerWinContext* killer = ScoringKiller(owner, damage);
    if (!killer) return;
    AddScore(*killer, creep->ScoreForDestruction());
    PlayerWinContext* victim = FindContext(owner);
    // A creep counts as lost when its reference is empty, its unit is gone or its unit is dead.
    // With three critical creeps, two dead and one without a unit, the side is defeated. This runs
    // before UpdateCurrentLeader so that the winner test there already knows of the defeat.
    if (IsCheckingCriticalUnits() && victim) {
        const auto& critical = victim->CriticalUnits();
        const bool allDead = std::all_of(critical.begin(), critical.end(), [](const Ref<PvpCreep>& unit) {
            return !unit || !unit->GetUnit() || unit->GetUnit()->IsDead();
        });
        if (allDead) victim->SetIsDefeat(true);
    }
    UpdateCurrentLeader();
}

void PvpWinController::OnCannonDeath(const Ref<PvpPlayer>& owner, const Ref<PvpCannon>&, const DamagePtr& damage) {
    PlayerWinContext* killer = ScoringKiller(owner, damage);
    if (!killer) return;
    AddScore(*killer, owner->InitData()->ScoreForCannonDestruction());
    // Counted apart from the points, so a kill worth 0 points, or one after the match is decided,
    // still shows in KillCount.
    ++killer->_killCount;
    if (IsCheckingCannonDeath())
        if (PlayerWinContext* victim = FindContext(owner)) victim->SetIsDefeat(true);
    UpdateCurrentLeader();
}

void PvpWinController::OnCannonDamaged(const Ref<PvpPlayer>& owner, const Ref<PvpCannon>&, const DamagePtr& damage) {
    // Splash damage is no hit.
    if (damage->ExplosionOrigin) return;
    PlayerWinContext* killer = ScoringKiller(owner, damage);
    if (!killer) return;
    AddScore(*killer, owner->InitData()->ScoreForCannonHit());
    ++killer->_hitCount;
    UpdateCurrentLeader();
}

// Only full stretches of 10 s count and the rest is dropped: 25 s gives two draws of 0 to 3 points
// each, so between 0 and 6 points for a bot. Less than 10 s returns before anything is touched.
void PvpWinController::OnPlayerAfk(float seconds) {
    const int draws = static_cast<int>(std::floor(seconds / AfkSecondsPerDraw));
    if (draws <= 0) return;
    const Ref<PvpPlayer> observable = _pvpMatchContext ? _pvpMatchContext->ObservablePlayer() : nullptr;
    for (const auto& context : _playerContexts) {
        // The observable player is the one who was away, so that side gets nothing; a defeated
        // side gets nothing either.
        if (context->IsDefeat() || context->Player() == observable) continue;
        int points = 0;
        for (int i = 0; i < draws; ++i) points += Random::Range(0, AfkPointsPerDrawLimit);
        AddScore(*context, points);
    }
    UpdateCurrentLeader();
}

// Folds the rules in force into one number to compare. With both score and critical creeps
// checked, 12 points and 3 living creeps give 12003, which beats 11 points and 9 creeps at 11009.
// A rule that is switched off adds nothing.
int PvpWinController::LeaderKey(const PlayerWinContext& context) const {
    if (context.IsDefeat()) return 0;
    int key = 0;
    if (IsCheckingScore()) key += context.Score() * ScoreWeightInLeaderKey;
    if (IsCheckingCriticalUnits())
        for (const auto& creep : context.CriticalUnits())
            if (creep && creep->GetUnit() && !creep->GetUnit()->IsDead()) ++key;
    return key;
}

void PvpWinController::UpdateCurrentLeader() {
    // Leaving here also skips UpdateRanks, so the places freeze and PlayerRanksUpdatedEvent is no
    // longer raised from here.
    if (HasWinner) return;
    PlayerWinContext* leader = nullptr;
    int leaderKey = 0;
    for (const auto& context : _playerContexts) {
        const int key = LeaderKey(*context);
        // The strict comparison leaves a tie with the side that comes first in the match's order:
        // of the keys 5000, 7000 and 7000 the second side leads.
        if (!leader || key > leaderKey) {
            leader = context.get();
            leaderKey = key;
        }
    }
    CurrentLeader = leader;
    if (leader) {
        // Reaching the limit is enough: with a WinScore of 300, 300 points win and 299 do not.
        if (IsCheckingScore() && leader->Score() >= WinScore() && !leader->IsDefeat()) {
            HasWinner = true;
        } else {
            // The other way to win is to be the last one standing, and it holds with score
            // checking on as well. A match with a single player has its winner on the first call.
            HasWinner = std::all_of(_playerContexts.begin(), _playerContexts.end(), [&](const auto& context) {
                return context.get() == leader || context->IsDefeat();
            });
        }
    }
    // Runs after HasWinner is settled, so subscribers to the rank events can already read whether
    // the match is decided. The deciding call still renews the ranks once.
    UpdateRanks();
}

// Ranks go by score alone and take no notice of defeats or critical creeps, so rank 0 need not be
// CurrentLeader. The stable sort keeps the match's order among equals: scores of 30, 50 and 50 get
// the ranks 2, 0 and 1.
void PvpWinController::UpdateRanks() {
    std::vector<PlayerWinContext*> order;
    for (const auto& context : _playerContexts) order.push_back(context.get());
    std::stable_sort(order.begin(), order.end(),
                     [](const PlayerWinContext* a, const PlayerWinContext* b) { return a->Score() > b->Score(); });
    // Ranks change one at a time, and each change raises its own event, so two sides can briefly
    // hold the same rank. PlayerRanksUpdatedEvent comes after the loop, when the order is whole
    // again, and it comes even if no rank moved.
    for (size_t i = 0; i < order.size(); ++i) order[i]->SetRank(static_cast<int>(i));
    PlayerRanksUpdatedEvent.Raise(*this);
}

void PvpWinController::OnPlayerDefeatChanged(IPlayerWinContext& context) {
    if (context.IsDefeat()) PlayerLostEvent.Raise(context);
}

}  // namespace GameCore
