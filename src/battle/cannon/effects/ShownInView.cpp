/*
 * Switches a target object on or off in every late frame by comparing the foremost virtual camera
 * with a given one.
 */
#include "battle/cannon/effects/ShownInView.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(ShownInView, Component);

void ShownInView::Describe(Fields<ShownInView>& fields) {
    fields.Required("camera", &ShownInView::_camera).Required("target", &ShownInView::_target);
}

void ShownInView::OnLateFrame() { _target->SetActive(VirtualCamera::Foremost() == _camera); }

}  // namespace GameCore
