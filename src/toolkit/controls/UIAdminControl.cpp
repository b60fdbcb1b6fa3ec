/*
 * Applies the shared admin flag once, at creation; later changes to it have no effect here.
 */
#include "toolkit/controls/UIAdminControl.h"

#include "engine/content/Fields.h"

namespace Template::Tools {

REGISTER_TYPE(UIAdminControl, Engine::Component);

void UIAdminControl::OnCreated() { GetObject()->SetActive(*Enabled); }

}  // namespace Template::Tools
