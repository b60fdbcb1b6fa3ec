#pragma once

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "pvp/match/PvpWinController.h"

namespace Engine {
class Label;
}

namespace GameCore {

class IPvpMatchContext;
class PvpMatchResult_Finish;

/// One row of the score table: place, name and score of one side, and whether it is defeated.
class UIPlayerPvpScore : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIPlayerPvpScore>& fields);

    /// Follows the side's score, rank and defeat while the row is enabled.
    void Set(const Engine::Ref<PvpWinController::IPlayerWinContext>& player, int winScore);
    /// A row of a finished match, that follows nothing.
    void Set(const std::string& playerName, int rank, int score);

    const Engine::Ref<PvpWinController::IPlayerWinContext>& Player() const { return _player; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Subscribe();
    void Unsubscribe();
    void OnScoreChanged(PvpWinController::IPlayerWinContext& player);
    void OnDefeatChanged(PvpWinController::IPlayerWinContext& player);
    void OnRankChanged(PvpWinController::IPlayerWinContext& player);
    void ShowName(const std::string& name);
    void ShowRank(int rank);
    void ShowScore(int score);

    Engine::Ref<Engine::Label> _playerNameText;  ///< a row template may lack it
    Engine::Ref<Engine::Label> _rankText;
    std::string _rankSuffix;  ///< written after the place number
    Engine::Ref<Engine::Label> _scoreText;
    Engine::Ref<Engine::SceneObject> _defeatIndicator;
    Engine::Ref<PvpWinController::IPlayerWinContext> _player;
    int _winScore = 0;
    bool _subscribed = false;
};

/// The places of a match, leader first: live while a match runs, or the final ones on the result.
///
/// A live table is bound to one match; `Unbind` frees it for the next.
class UIPvpScoreTable : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIPvpScoreTable>& fields);

    /// Throws while bound to a match.
    void Set(const Engine::Ref<IPvpMatchContext>& matchContext);
    void Set(const PvpMatchResult_Finish& result);
    /// Forgets the match and its rows.
    void Unbind();

    bool IsBound() const { return static_cast<bool>(_matchContext); }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ClearRows();
    void Subscribe();
    void Unsubscribe();
    void UpdatePlayersOrder(PvpWinController& winController);
    Engine::Ref<UIPlayerPvpScore> AddRow(bool isObservablePlayer);

    Engine::Ref<Engine::Transform> _playerScoreRoot;
    Engine::Ref<UIPlayerPvpScore> _playerScoreTemplate;
    Engine::Ref<UIPlayerPvpScore> _enemyScoreTemplate;
    Engine::Ref<IPvpMatchContext> _matchContext;
    std::map<Engine::Ref<PvpWinController::IPlayerWinContext>, Engine::Ref<UIPlayerPvpScore>> _playerScoreUIs;
    bool _subscribed = false;
};

}  // namespace GameCore
