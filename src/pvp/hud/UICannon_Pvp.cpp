/*
 * Connects the parts of the duel screen to one match and keeps its clock running. Set passes the
 * match context to each part, and Unbind drops it again. The clock routine is independent of both:
 * it starts whenever the component is enabled and idles until there is a context with a running
 * timer. Set and enabling can therefore happen in either order.
 */
#include "pvp/hud/UICannon_Pvp.h"

#include <cmath>

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/routine/Wait.h"
#include "engine/scene/SceneObject.h"
#include "pvp/hud/UIKillFeed.h"
#include "pvp/hud/UIKillMessage.h"
#include "pvp/hud/UIPvpScoreTable.h"
#include "pvp/hud/UISwitchPositionButton.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpWinController.h"
#include "toolkit/timers/TimeTools.h"
#include "toolkit/timers/ToolsTimer.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICannon_Pvp, Component);

void UICannon_Pvp::Describe(Fields<UICannon_Pvp>& fields) {
    fields.Required("scoreTable", &UICannon_Pvp::_scoreTable)
        .Required("timer", &UICannon_Pvp::_timer)
        .Required("killFeed", &UICannon_Pvp::_killFeed)
        .Required("switchPositionButton", &UICannon_Pvp::_switchPositionButton)
        .Required("killMessage", &UICannon_Pvp::_killMessage)
        .Operation("OnAdminReduceTime", &UICannon_Pvp::OnAdminReduceTime);
}

void UICannon_Pvp::Set(const Ref<IPvpMatchContext>& matchContext, std::function<void()> onAdminReduceTime) {
    // The table must let go of the earlier match before it is given the new one.
    if (_scoreTable->IsBound()) _scoreTable->Unbind();
    _matchContext = matchContext;
    // The text is remembered on the first call only. By a later match the label holds the last
    // reading of the previous clock, not the authored length.
    if (!_timerTextBeforeStart) _timerTextBeforeStart = _timer->Text();
    _timer->SetText(*_timerTextBeforeStart);
    _onAdminReduceTime = std::move(onAdminReduceTime);
    // A match that does not check the score has its table hidden and left unbound.
    if (_matchContext->WinController().IsCheckingScore()) {
        _scoreTable->GetObject()->SetActive(true);
        _scoreTable->Set(_matchContext);
    } else {
        _scoreTable->GetObject()->SetActive(false);
    }
    _killFeed->Set(_matchContext);
    _killMessage->Set(_matchContext);
    _switchPositionButton->Set(_matchContext->ObservablePlayer());
}

void UICannon_Pvp::Unbind() {
    _scoreTable->Unbind();
    // Clearing the context also parks the clock routine, which waits for a new one before it reads
    // the timer again.
    _matchContext = nullptr;
    _onAdminReduceTime = nullptr;
}

void UICannon_Pvp::OnAdminReduceTime() {
    // There is no callback before the first Set or after Unbind, and the button then does nothing.
    if (_onAdminReduceTime) _onAdminReduceTime();
}

void UICannon_Pvp::OnEnabled() {
    // The previous routine is stopped first, so that enabling the screen again never leaves two of
    // them writing to the clock.
    _updateTimerRoutine.Stop();
    _updateTimerRoutine = StartRoutine(UpdateTimer());
}

Routine UICannon_Pvp::UpdateTimer() {
    co_await Until([this] { return static_cast<bool>(_matchContext); });
    for (;;) {
        // A match's timer starts after its card; until then it would read 0, and the clock keeps its full length.
        co_await Until([this] { return _matchContext && _matchContext->MatchTimer().IsInitialized(); });
        // Whole seconds left, rounded up, so that a three-minute match opens on 03:00 and ends on 00:00.
        _timer->SetText(TimeTools::SecToStringTo_MM_SS(std::ceil(_matchContext->MatchTimer().TimeLeftSec())));
        co_await Seconds(1);
    }
}

}  // namespace GameCore
