/*
 * Switches the icon's image back on each time the component is enabled, undoing any disabling done
 * in the meantime.
 */
#include "screens/widgets/windows/UIDailyCannonIcon.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(UIDailyCannonIcon, Engine::Component);

void UIDailyCannonIcon::Describe(Engine::Fields<UIDailyCannonIcon>& fields) {
    fields.Required("cannonIcon", &UIDailyCannonIcon::cannonIcon);
}

void UIDailyCannonIcon::OnEnabled() { cannonIcon->SetEnabled(true); }

}  // namespace GameCore
