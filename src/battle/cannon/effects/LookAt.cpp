/*
 * Overwrites the object's rotation in each late frame, so turns made earlier in the frame do not
 * last.
 */
#include "battle/cannon/effects/LookAt.h"

#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(LookAt, Component);

void LookAt::Describe(Fields<LookAt>& fields) { fields.Add("lookAt", &LookAt::lookAt); }

void LookAt::OnLateFrame() { GetTransform()->SetRotation(LookRotation(lookAt)); }

}  // namespace GameCore
