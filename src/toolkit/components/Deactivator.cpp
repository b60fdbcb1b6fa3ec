#include "toolkit/components/Deactivator.h"

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(Deactivator, Component);
REGISTER_TYPE(ComponentDisabler, Component);

void Deactivator::Describe(Fields<Deactivator>& fields) { fields.Add("delay", &Deactivator::delay); }

Routine Deactivator::Deactivate() {
    co_await Seconds(delay);
    GetObject()->SetActive(false);
}

void ComponentDisabler::Describe(Fields<ComponentDisabler>& fields) {
    fields.Required("component", &ComponentDisabler::component).Add("time", &ComponentDisabler::time);
}

Routine ComponentDisabler::Disable() {
    co_await Seconds(time);
    if (component) component->SetEnabled(false);
}

}  // namespace GameCore
