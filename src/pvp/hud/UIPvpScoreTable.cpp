/*
 * Fills a score table with a row for each side, either from a running match or from a finished
 * result. In a live table the rows follow their own side's score, defeat and rank, while the table
 * itself only puts the rows in order. The finished form writes fixed values into rows that are
 * created in rank order already. Table and rows hold their subscriptions only while enabled, and
 * refresh on subscribing to catch up with what changed meanwhile. A live table has to be unbound
 * before it takes another match.
 */
#include "pvp/hud/UIPvpScoreTable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/scene/SceneObject.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpMatchResult.h"
#include "pvp/match/PvpPlayer.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIPlayerPvpScore, Component);
REGISTER_TYPE(UIPvpScoreTable, Component);

using IPlayerWinContext = PvpWinController::IPlayerWinContext;

void UIPlayerPvpScore::Describe(Fields<UIPlayerPvpScore>& fields) {
    // The name label and the defeat indicator are optional, and the code tests them before use.
    // The rank and score labels are required and used without a test.
    fields.Add("playerNameText", &UIPlayerPvpScore::_playerNameText)
        .Required("rankText", &UIPlayerPvpScore::_rankText)
        .Add("rankSuffix", &UIPlayerPvpScore::_rankSuffix)
        .Required("scoreText", &UIPlayerPvpScore::_scoreText)
        .Add("defeatIndicator", &UIPlayerPvpScore::_defeatIndicator);
}

// The old side's events are dropped first, since `Unsubscribe` reads `_player`. The name is
// written once here, as none of the followed events brings it. Score, defeat and rank are filled
// in by `Subscribe`, so a disabled row gets them when it is enabled.
void UIPlayerPvpScore::Set(const Ref<IPlayerWinContext>& player, int winScore) {
    Unsubscribe();
    _player = player;
    _winScore = winScore;
    if (const auto& initData = _player->Player()->InitData()) ShowName(initData->PlayerName());
    if (IsActiveAndEnabled()) Subscribe();
}

// Writes straight to the labels and leaves `_player` as it is, so a newly made row has nothing to
// subscribe to when it is enabled.
void UIPlayerPvpScore::Set(const std::string& playerName, int rank, int score) {
    ShowName(playerName);
    ShowRank(rank);
    ShowScore(score);
    if (_defeatIndicator) _defeatIndicator->SetActive(false);
}

void UIPlayerPvpScore::OnEnabled() {
    if (_player) Subscribe();
}

void UIPlayerPvpScore::OnDisabled() { Unsubscribe(); }

void UIPlayerPvpScore::Subscribe() {
    // Both `Set` and `OnEnabled` may lead here; the flag keeps the handlers from being registered
    // twice.
    if (_subscribed || !_player) return;
    _subscribed = true;
    _player->ScoreChangedEvent.Subscribe(this, &UIPlayerPvpScore::OnScoreChanged);
    _player->PlayerDefeatChangedEvent.Subscribe(this, &UIPlayerPvpScore::OnDefeatChanged);
    _player->RankChangedEvent.Subscribe(this, &UIPlayerPvpScore::OnRankChanged);
    // The events tell only of later changes, so the present values are shown by calling the
    // handlers directly.
    OnScoreChanged(*_player);
    OnDefeatChanged(*_player);
    OnRankChanged(*_player);
}

void UIPlayerPvpScore::Unsubscribe() {
    if (!std::exchange(_subscribed, false)) return;
    Engine::Unsubscribe(_player, &IPlayerWinContext::ScoreChangedEvent, this, &UIPlayerPvpScore::OnScoreChanged);
    Engine::Unsubscribe(_player, &IPlayerWinContext::PlayerDefeatChangedEvent, this,
                        &UIPlayerPvpScore::OnDefeatChanged);
    Engine::Unsubscribe(_player, &IPlayerWinContext::RankChangedEvent, this, &UIPlayerPvpScore::OnRankChanged);
}

void UIPlayerPvpScore::OnScoreChanged(IPlayerWinContext& player) { ShowScore(player.Score()); }

void UIPlayerPvpScore::OnDefeatChanged(IPlayerWinContext& player) {
    if (_defeatIndicator) _defeatIndicator->SetActive(player.IsDefeat());
}

void UIPlayerPvpScore::OnRankChanged(IPlayerWinContext& player) { ShowRank(player.Rank()); }

void UIPlayerPvpScore::ShowName(const std::string& name) {
    if (_playerNameText) _playerNameText->SetText(name);
}

// Ranks count from 0 but are shown from 1: rank 0 with the suffix "." reads "1.".
void UIPlayerPvpScore::ShowRank(int rank) { _rankText->SetText(Text::Format("{0}{1}", rank + 1, _rankSuffix)); }

void UIPlayerPvpScore::ShowScore(int score) { _scoreText->SetText(Text::Format("{0}", score)); }

void UIPvpScoreTable::Describe(Fields<UIPvpScoreTable>& fields) {
    fields.Required("playerScoreRoot", &UIPvpScoreTable::_playerScoreRoot)
        .Required("playerScoreTemplate", &UIPvpScoreTable::_playerScoreTemplate)
        .Required("enemyScoreTemplate", &UIPvpScoreTable::_enemyScoreTemplate);
}

void UIPvpScoreTable::Set(const Ref<IPvpMatchContext>& matchContext) {
    if (_matchContext) throw std::logic_error("Unsubscribe first");
    _matchContext = matchContext;
    ClearRows();
    const PvpWinController& winController = _matchContext->WinController();
    for (const Ref<IPlayerWinContext>& player : winController.Players()) {
        const Ref<UIPlayerPvpScore> row = AddRow(player->Player() == _matchContext->ObservablePlayer());
        row->Set(player, winController.WinScore());
        // Kept by side, so that `UpdatePlayersOrder` can find the row of each rank.
        _playerScoreUIs[player] = row;
    }
    if (IsActiveAndEnabled()) Subscribe();
}

void UIPvpScoreTable::Set(const PvpMatchResult_Finish& result) {
    ClearRows();
    std::vector<const PvpMatchResult_Finish::Player*> players;
    for (const auto& player : result.Players) players.push_back(&player);
    // Pointers are sorted, so the result keeps its own order. Rows with equal ranks stay in that
    // order too: ranks 1, 0, 1 come out as the second, the first and the third player.
    std::ranges::stable_sort(players, {}, &PvpMatchResult_Finish::Player::Rank);
    for (const auto* player : players) {
        AddRow(player->Rank == result.ObservablePlayer().Rank)->Set(player->PlayerName, player->Rank, player->Score);
    }
}

void UIPvpScoreTable::Unbind() {
    // Needs the context, so it runs before the context is let go.
    Unsubscribe();
    _matchContext = nullptr;
    ClearRows();
}

void UIPvpScoreTable::OnEnabled() {
    if (_matchContext) Subscribe();
}

void UIPvpScoreTable::OnDisabled() { Unsubscribe(); }

void UIPvpScoreTable::ClearRows() {
    _playerScoreUIs.clear();
    // Taken out at once, so that the new rows' places do not count the old ones until the end of the frame.
    for (const Ref<Transform>& child : _playerScoreRoot->Children()) {
        child->GetObject()->SetActive(false);
        child->SetParent(nullptr, false);
        Destroy(child->GetObject());
    }
}

Ref<UIPlayerPvpScore> UIPvpScoreTable::AddRow(bool isObservablePlayer) {
    const Ref<UIPlayerPvpScore> row =
        Instantiate(isObservablePlayer ? _playerScoreTemplate : _enemyScoreTemplate, _playerScoreRoot);
    // The copy is switched on explicitly, so a template may itself be inactive.
    row->GetObject()->SetActive(true);
    return row;
}

void UIPvpScoreTable::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    PvpWinController& winController = _matchContext->WinController();
    winController.PlayerRanksUpdatedEvent.Subscribe(this, &UIPvpScoreTable::UpdatePlayersOrder);
    UpdatePlayersOrder(winController);
}

void UIPvpScoreTable::Unsubscribe() {
    if (!std::exchange(_subscribed, false)) return;
    // The flag is cleared in either case; the event is touched only when the context can still be
    // read.
    if (_matchContext.Readable()) {
        _matchContext->WinController().PlayerRanksUpdatedEvent.Unsubscribe(this, &UIPvpScoreTable::UpdatePlayersOrder);
    }
}

// Moves the row of each rank to the sibling index of the same number. Places go upwards, so a
// later move does not shift the rows already placed. Rows A, B, C with ranks 2, 0, 1 become B, A,
// C, then B, C, A, and the last pass leaves them so.
void UIPvpScoreTable::UpdatePlayersOrder(PvpWinController&) {
    const int count = static_cast<int>(_playerScoreUIs.size());
    for (int place = 0; place < count; ++place) {
        for (const auto& [player, row] : _playerScoreUIs) {
            if (player && player->Rank() == place) row->GetTransform()->SetSiblingIndex(place);
        }
    }
}

}  // namespace GameCore
