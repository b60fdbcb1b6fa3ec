/*
 * Writes a count, or a warning sign in its place, to a label.
 */
#include "screens/widgets/bars/CounterLabel.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"

namespace GameCore {

REGISTER_TYPE(CounterLabel, Engine::Component);

void CounterLabel::Describe(Engine::Fields<CounterLabel>& fields) {
    fields.Required("countTMP", &CounterLabel::countTMP);
}

void CounterLabel::SetCount(int value) {
    count = value;
    // A new count also ends a warning.
    SetIsWarning(false);
}

// The count survives a warning, so it can be shown again.
void CounterLabel::SetIsWarning(bool isWarning) { countTMP->SetText(isWarning ? "!" : std::to_string(count)); }

}  // namespace GameCore
