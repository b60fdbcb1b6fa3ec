#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

// A mission's script is a chain of links, each a trigger with the actions that answer it. Triggers and actions are
// records chosen by their `kind` in content.

namespace GameCore {

/// What a trigger sends along. The base carries nothing.
struct EventArgs {
    static std::shared_ptr<const EventArgs> Empty();

    virtual ~EventArgs() = default;
};

using EventArgsPtr = std::shared_ptr<const EventArgs>;

/// Watches for something in the battle, between `Subscribe` and `Unsubscribe`.
class GameTrigger : public Engine::Receiver {
public:
    virtual void Subscribe() = 0;
    virtual void Unsubscribe() = 0;
    /// Drops every listener.
    virtual void Dispose() { OnSend.Clear(); }

    void Send(const EventArgsPtr& args = EventArgs::Empty());
    bool AlreadyHappend() const { return _alreadyHappend; }

    Engine::Event<EventArgsPtr> OnSend;

private:
    bool _alreadyHappend = false;
};

/// Something that a mission does, which may take any number of frames.
class GameAction : public Engine::Receiver {
public:
    Engine::Routine DoAction(EventArgsPtr args);

    /// It has run to its end at least once.
    bool Complete() const { return _complete; }

protected:
    /// One that is done at once ends with `return {};`.
    virtual Engine::Routine ActionHandler(EventArgsPtr args) = 0;

private:
    bool _complete = false;
};

/// Runs its actions in order each time that its trigger sends; without a trigger, as soon as it is subscribed.
class GameEventLink : public Engine::Receiver {
public:
    static void Describe(Engine::Fields<GameEventLink>& fields);

    GameEventLink() = default;
    GameEventLink(std::shared_ptr<GameTrigger> trigger, std::vector<std::shared_ptr<GameAction>> actions)
        : _trigger(std::move(trigger)), _actions(std::move(actions)) {}

    /// The actions run as routines of the holder.
    void Init(const Engine::Ref<Engine::Component>& holder) { _holder = holder; }
    void Subscribe();
    void Unsubscribe();

    const std::string& Tag() const { return _tag; }
    bool HasTrigger() const { return _trigger != nullptr; }
    bool IsSubscribed() const { return _isSubscribed; }
    bool IsComplete() const { return _complete; }

    /// At the end of the first run.
    Engine::Event<> OnComplete;

private:
    void OnTriggered(const EventArgsPtr& args);
    Engine::Routine RunActions(EventArgsPtr args);

    std::string _tag;
    std::shared_ptr<GameTrigger> _trigger;
    std::vector<std::shared_ptr<GameAction>> _actions;

    Engine::Ref<Engine::Component> _holder;
    bool _isSubscribed = false;
    bool _complete = false;
};

/// Subscribes each of its links once the one before is complete. Earlier links go on answering their triggers.
class GameEventHandler : public Engine::Component {
public:
    static void Describe(Engine::Fields<GameEventHandler>& fields);

    bool IsComplete() const { return _complete; }
    void Unsubscribe();
    /// The first link with that tag, or none.
    std::shared_ptr<GameEventLink> FindLink(std::string_view tag) const;

    Engine::Event<> OnComplete;

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDisabled() override { Unsubscribe(); }

private:
    Engine::Routine RunLinks();

    std::string _note;  ///< for the reader of the scene
    std::vector<std::shared_ptr<GameEventLink>> _links;
    bool _complete = false;
};

/// Holds a trigger in the scene, so that pathways, timers and unit modules can listen to it.
class SceneEventTrigger : public Engine::Component {
public:
    /// May be none.
    virtual GameTrigger* Trigger() = 0;
    bool AlreadyHappend();

    void Send(const EventArgsPtr& args);

    Engine::Event<Engine::Ref<SceneEventTrigger>, EventArgsPtr> OnSend;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override { OnSend.Clear(); }
};

/// Sends only when it is told to.
class TestEventTrigger : public SceneEventTrigger {
public:
    GameTrigger* Trigger() override { return nullptr; }
    void Send() { SceneEventTrigger::Send(EventArgs::Empty()); }
};

}  // namespace GameCore
