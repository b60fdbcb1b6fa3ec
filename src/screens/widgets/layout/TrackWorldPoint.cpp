#include "screens/widgets/layout/TrackWorldPoint.h"

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(TrackWorldPoint, Component);

void TrackWorldPoint::OnLateFrame() {
    if (const auto cam = Camera::Main()) GetTransform()->SetPosition(cam->WorldToScreenPoint(worldPoint));
}

}  // namespace GameCore
