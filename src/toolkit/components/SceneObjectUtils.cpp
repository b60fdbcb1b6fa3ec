/*
 * Gives content two operations that switch the component's own object on or off, both ending in
 * the same call.
 */
#include "toolkit/components/SceneObjectUtils.h"

#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"

namespace Template::Tools {

using namespace Engine;

REGISTER_TYPE(SceneObjectUtils, Component);

void SceneObjectUtils::Describe(Fields<SceneObjectUtils>& fields) {
    fields.Operation("ToggleActive", &SceneObjectUtils::ToggleActive)
        .Operation("SetInactive", &SceneObjectUtils::SetInactive);
}

// The current state serves as the argument: an active object passes true, which is negated into
// switching it off, and an inactive one passes false and comes on.
void SceneObjectUtils::ToggleActive() { SetInactive(GetObject()->IsActiveSelf()); }

void SceneObjectUtils::SetInactive(bool value) { GetObject()->SetActive(!value); }

}  // namespace Template::Tools
