#pragma once

#include "engine/content/Bindings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Template::Tools {

/// Raises events when its object touches, or is entered by, something on certain layers.
class CollisionCallback : public Engine::Component {
public:
    static void Describe(Engine::Fields<CollisionCallback>& fields);

    /// Raises the authored event alone, without any test.
    void Execute();

    void OnContact(const Engine::Contact& contact) override;
    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;

    Engine::Event<Engine::Ref<CollisionCallback>, const Engine::Contact&> CollisionEnterEvent;
    Engine::Event<Engine::Ref<CollisionCallback>, Engine::Ref<Engine::Collider>> TriggerEnterEvent;

private:
    bool ReactsTo(const Engine::Ref<Engine::Collider>& other) const;

    bool _onCollisionEnter = true;
    bool _onTriggerEnter = false;
    Engine::LayerMask _whiteList = Engine::LayerMask::All();
    bool _executeOnce = false;
    bool _showLog = false;
    Engine::Bindings _editorEvent;
    bool _executed = false;
};

/// Passes the trigger callbacks of its object on to authored events.
class SimpleTrigger : public Engine::Component {
public:
    static void Describe(Engine::Fields<SimpleTrigger>& fields);

    void OnTriggerEnter(const Engine::Ref<Engine::Collider>&) override { TriggerEnterEvent.Invoke(); }
    void OnTriggerStay(const Engine::Ref<Engine::Collider>&) override { TriggerStayEvent.Invoke(); }
    void OnTriggerExit(const Engine::Ref<Engine::Collider>&) override { TriggerExitEvent.Invoke(); }

    Engine::Bindings TriggerEnterEvent;
    Engine::Bindings TriggerStayEvent;
    Engine::Bindings TriggerExitEvent;
};

}  // namespace Template::Tools
