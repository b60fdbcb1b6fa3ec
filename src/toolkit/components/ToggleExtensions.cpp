/*
 * Translates a toggle's change event into two sets of content bindings. The subscription lasts
 * from enabling to disabling, so changes made in between those spans are not passed on.
 */
#include "toolkit/components/ToggleExtensions.h"

#include "engine/canvas/controls/Button.h"
#include "engine/content/Fields.h"

namespace Template::Tools {

using namespace Engine;

REGISTER_TYPE(ToggleExtensions, Component);

void ToggleExtensions::Describe(Fields<ToggleExtensions>& fields) {
    fields.Required("toggle", &ToggleExtensions::_toggle)
        .Add("onToggleEnabled", &ToggleExtensions::OnToggleEnabled)
        .Add("invertToggle", &ToggleExtensions::InvertToggle);
}

void ToggleExtensions::OnEnabled() { _toggle->OnChanged.Subscribe(this, &ToggleExtensions::OnToggleValueChanged); }

void ToggleExtensions::OnDisabled() {
    Unsubscribe(_toggle, &Toggle::OnChanged, this, &ToggleExtensions::OnToggleValueChanged);
}

void ToggleExtensions::OnToggleValueChanged(bool isEnabled) {
    // Switching on invokes both sets, this one first; switching off invokes only the inverted one,
    // with true.
    if (isEnabled) OnToggleEnabled.Invoke();
    InvertToggle.Invoke(!isEnabled);
}

}  // namespace Template::Tools
