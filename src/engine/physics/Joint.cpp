/*
 * Links the object's rigid body to a second one while the joint is enabled.
 */
#include "engine/physics/Joint.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/simulation/Link.h"

namespace Engine {

REGISTER_TYPE(Joint, Component);

void Joint::Describe(Fields<Joint>& fields) {
    fields.Add("connectedBody", &Joint::_connectedBody)
        .Add("axis", &Joint::_axis)
        .Add("swing", &Joint::_swing)
        .Add("twist", &Joint::_twist);
}

Joint::Joint() = default;

Joint::~Joint() = default;

void Joint::OnEnabled() {
    const Ref<Transform> parent = GetTransform()->Parent();
    const Ref<Rigidbody> limb = Get<Rigidbody>();
    // The search starts at the parent, so that it cannot find the limb itself. With neither a set
    // body nor a parent the trunk is none, and the check below reports that.
    const Ref<Rigidbody> trunk = _connectedBody || !parent ? _connectedBody : parent->GetInParents<Rigidbody>();
    if (!limb || !trunk) return Log::Error("The joint of {} needs two rigid bodies.", GetObject()->Path());
    _link = std::make_unique<Simulation::Link>(limb, trunk, _axis, _swing, _twist);
}

void Joint::OnDisabled() { _link.reset(); }

}  // namespace Engine
