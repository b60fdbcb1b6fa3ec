/*
 * Hands the configured centre of mass to the rigid body on creation and again at each later
 * change.
 */
#include "toolkit/physics/CenterOfMass.h"

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "toolkit/debug/Gizmos.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CenterOfMass, Component);

void CenterOfMass::Describe(Fields<CenterOfMass>& fields) {
    fields.Add("position", &CenterOfMass::position).Add("debug", &CenterOfMass::debug);
}

void CenterOfMass::SetPosition(Vector3 value) {
    position = value;
    // Without a body the value is just stored.
    if (rb) rb->SetCenterOfMass(position);
}

void CenterOfMass::OnCreated() {
    rb = Get<Rigidbody>();
    SetPosition(position);
}

void CenterOfMass::OnLateFrame() {
    constexpr float MarkRadius = 0.1f;
    if (!debug) return;
    Gizmos::SetColor(Color::Red);
    // The offset is in the body's space, so it must be turned into world directions before it is
    // added.
    Gizmos::DrawSphere(GetTransform()->Position() + GetTransform()->TransformDirection(position), MarkRadius);
}

}  // namespace GameCore
