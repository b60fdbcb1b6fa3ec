#include "toolkit/components/CollisionCallback.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"

using namespace Engine;

namespace Template::Tools {

namespace {

std::string NameOf(const Ref<Component>& component) { return component ? component->GetObject()->Name() : "none"; }

}  // namespace

REGISTER_TYPE(CollisionCallback, Component);
REGISTER_TYPE(SimpleTrigger, Component);

void CollisionCallback::Describe(Fields<CollisionCallback>& fields) {
    fields.Add("onCollisionEnter", &CollisionCallback::_onCollisionEnter)
        .Add("onTriggerEnter", &CollisionCallback::_onTriggerEnter)
        .Add("whiteList", &CollisionCallback::_whiteList)
        .Add("executeOnce", &CollisionCallback::_executeOnce)
        .Add("showLog", &CollisionCallback::_showLog)
        .Add("editorEvent", &CollisionCallback::_editorEvent)
        .Operation("Execute", &CollisionCallback::Execute);
}

bool CollisionCallback::ReactsTo(const Ref<Collider>& other) const {
    return !(_executeOnce && _executed) && _whiteList.Contains(other->GetObject()->Layer());
}

void CollisionCallback::Execute() {
    _editorEvent.Invoke();
    _executed = true;
}

void CollisionCallback::OnContact(const Contact& contact) {
    if (!_onCollisionEnter || !ReactsTo(contact.collider)) return;
    if (_showLog) {
        const Vector3 velocity = contact.relativeVelocity;
        Log::Info("[OnContact] {}: collider {}, rigid body {}, relative velocity ({:.2f}, {:.2f}, {:.2f})",
                  GetObject()->Path(), NameOf(contact.collider), NameOf(contact.rigidbody), velocity.x, velocity.y,
                  velocity.z);
    }
    CollisionEnterEvent.Raise(this, contact);
    Execute();
}

void CollisionCallback::OnTriggerEnter(const Ref<Collider>& other) {
    if (!_onTriggerEnter || !ReactsTo(other)) return;
    if (_showLog) {
        Log::Info("[OnTriggerEnter] {}: collider {}, rigid body {}", GetObject()->Path(), NameOf(other),
                  NameOf(other->AttachedRigidbody()));
    }
    TriggerEnterEvent.Raise(this, other);
    Execute();
}

void SimpleTrigger::Describe(Fields<SimpleTrigger>& fields) {
    fields.Add("TriggerEnterEvent", &SimpleTrigger::TriggerEnterEvent)
        .Add("TriggerStayEvent", &SimpleTrigger::TriggerStayEvent)
        .Add("TriggerExitEvent", &SimpleTrigger::TriggerExitEvent);
}

}  // namespace Template::Tools
