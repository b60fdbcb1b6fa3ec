/*
 * Runs a mission's script. A trigger's send starts a link's actions as one routine on the link's
 * holder, where they are awaited in turn. The end of a link's first run lets the handler's own
 * routine subscribe the next link, so links open in list order. Apart from that chain, a scene
 * trigger passes on what its inner trigger sends for as long as it is enabled.
 */
#include "missions/events/GameEvents.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

EventArgsPtr EventArgs::Empty() {
    static const auto empty = std::make_shared<const EventArgs>();
    return empty;
}

void GameTrigger::Send(const EventArgsPtr& args) {
    // Set before the event goes out, so a listener that asks during the call is already told yes.
    _alreadyHappend = true;
    OnSend.Raise(args);
}

Routine GameAction::DoAction(EventArgsPtr args) {
    co_await ActionHandler(args);
    _complete = true;
}

void GameEventLink::Describe(Fields<GameEventLink>& fields) {
    fields.Add("tag", &GameEventLink::_tag)
        .Add("trigger", &GameEventLink::_trigger)
        .Add("actions", &GameEventLink::_actions);
}

void GameEventLink::Subscribe() {
    // `_isSubscribed` stays false on this path, which keeps `Unsubscribe` away from the null
    // trigger.
    if (!_trigger) return OnTriggered(EventArgs::Empty());
    _isSubscribed = true;
    _trigger->Subscribe();
    _trigger->OnSend.Subscribe(this, &GameEventLink::OnTriggered);
}

void GameEventLink::Unsubscribe() {
    if (!_isSubscribed) return;
    _isSubscribed = false;
    _trigger->Unsubscribe();
    _trigger->OnSend.Unsubscribe(this, &GameEventLink::OnTriggered);
}

void GameEventLink::OnTriggered(const EventArgsPtr& args) {
    if (_holder) _holder->StartRoutine(RunActions(args));
}

// Takes the args by value, because the coroutine can outlive the call that starts it. Each send
// starts a run of its own.
Routine GameEventLink::RunActions(EventArgsPtr args) {
    for (const auto& action : _actions) co_await action->DoAction(args);
    if (!_complete) OnComplete.Raise();
    _complete = true;
}

REGISTER_TYPE(GameEventHandler, Component);

void GameEventHandler::Describe(Fields<GameEventHandler>& fields) {
    fields.Add("note", &GameEventHandler::_note).Add("links", &GameEventHandler::_links);
}

void GameEventHandler::OnCreated() {
    for (const auto& link : _links) link->Init(this);
}

void GameEventHandler::OnStarted() { StartRoutine(RunLinks()); }

Routine GameEventHandler::RunLinks() {
    for (const auto& link : _links) {
        link->Subscribe();
        co_await Until([&] { return link->IsComplete(); });
    }
    OnComplete.Raise();
    _complete = true;
}

std::shared_ptr<GameEventLink> GameEventHandler::FindLink(std::string_view tag) const {
    for (const auto& link : _links) {
        if (link->Tag() == tag) return link;
    }
    return nullptr;
}

void GameEventHandler::Unsubscribe() {
    for (const auto& link : _links) link->Unsubscribe();
}

REGISTER_TYPE(SceneEventTrigger, Component);
REGISTER_TYPE(TestEventTrigger, SceneEventTrigger);

bool SceneEventTrigger::AlreadyHappend() { return Trigger() && Trigger()->AlreadyHappend(); }

void SceneEventTrigger::Send(const EventArgsPtr& args) {
    // Through the reference `typeid` sees the dynamic type, so the log names the derived kind. The
    // args must not be null.
    const EventArgs& sent = *args;
    Log::Info("{} sends {}", TypeName(), PlainTypeName(typeid(sent)));
    OnSend.Raise(this, args);
}

void SceneEventTrigger::OnEnabled() {
    GameTrigger* trigger = Trigger();
    if (!trigger) return;
    // Listens first, so that a send from within the trigger's `Subscribe` is passed on too.
    trigger->OnSend.Subscribe(this, &SceneEventTrigger::Send);
    trigger->Subscribe();
}

void SceneEventTrigger::OnDisabled() {
    GameTrigger* trigger = Trigger();
    if (!trigger) return;
    trigger->OnSend.Unsubscribe(this, &SceneEventTrigger::Send);
    trigger->Unsubscribe();
}

}  // namespace GameCore
