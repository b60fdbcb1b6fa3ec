/*
 * Shows a message naming the victim when the observed player makes a kill, and takes it away again
 * after a while. The component listens to one match context, and only while it is enabled. Each
 * kill event is filtered by its killer, then a single coroutine sets the text and plays the tween
 * in and out.
 */
#include "pvp/hud/UIKillMessage.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/routine/Wait.h"
#include "pvp/match/PvpInitData.h"
#include "pvp/match/PvpMatchContext.h"
#include "pvp/match/PvpPlayer.h"
#include "toolkit/text/Loc.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIKillMessage, Component);

void UIKillMessage::Describe(Fields<UIKillMessage>& fields) {
    fields.Required("text", &UIKillMessage::_text)
        .Required("showTween", &UIKillMessage::_showTween)
        .Add("showTimeSec", &UIKillMessage::_showTimeSec);
}

void UIKillMessage::Set(const Ref<IPvpMatchContext>& matchContext) {
    // Comes before the assignment, because it unsubscribes through the context that is still
    // stored.
    Unsubscribe();
    _matchContext = matchContext;
    if (IsActiveAndEnabled()) Subscribe();
}

void UIKillMessage::OnEnabled() {
    if (_matchContext) Subscribe();
}

void UIKillMessage::OnDisabled() {
    Unsubscribe();
    _showMessageCoroutine.Stop();
    // A stopped coroutine never reaches its reverse tween, so the tween is put back to its start
    // here.
    _showTween->SetProgress(0);
}

void UIKillMessage::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _matchContext->PlayerKilledEvent.Subscribe(this, &UIKillMessage::OnPlayerKilled);
}

void UIKillMessage::Unsubscribe() {
    if (!std::exchange(_subscribed, false)) return;
    Engine::Unsubscribe(_matchContext, &IPvpMatchContext::PlayerKilledEvent, this, &UIKillMessage::OnPlayerKilled);
}

void UIKillMessage::OnPlayerKilled(const Ref<PvpPlayer>& victim, const DamagePtr&, const Ref<PvpPlayer>& killer) {
    if (!killer || killer != _matchContext->ObservablePlayer()) return;
    // A second kill during the message replaces it, and the old coroutine cannot hide the new text
    // early.
    _showMessageCoroutine.Stop();
    const auto& initData = victim->InitData();
    _showMessageCoroutine = StartRoutine(ShowMessage(initData ? initData->PlayerName() : std::string()));
}

Routine UIKillMessage::ShowMessage(std::string victimName) {
    _text->SetText(Loc::Get("PVP/YouKilledPlayer", {{"playerName", victimName}}));
    _showTween->Play(true, 0);
    // The forward tween is not awaited, so the time it takes is part of these seconds.
    co_await Seconds(_showTimeSec);
    _showTween->PlayReverse(true, 1);
}

}  // namespace GameCore
