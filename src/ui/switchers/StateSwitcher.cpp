/*
 * Hands a state name down to its elements, so a nested switcher passes it on in turn to a whole
 * tree of UI.
 */
#include "ui/switchers/StateSwitcher.h"

#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(SwitchableElement, Engine::Component);
REGISTER_TYPE(StateSwitcher, SwitchableElement);

void StateSwitcher::Describe(Engine::Fields<StateSwitcher>& fields) {
    fields.Add("states", &StateSwitcher::states)
        .Add("switchableElements", &StateSwitcher::switchableElements)
        .Operation("Switch", &StateSwitcher::Switch);
}

void StateSwitcher::Switch(const std::string& state) {
    for (const auto& element : switchableElements) element->Switch(state);
    // Set last: during the loop `SelectedState` still gives the previous state.
    _selectedState = state;
}

}  // namespace GameCore
