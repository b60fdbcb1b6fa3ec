/*
 * Switches one screen between a running search, with a counter of seconds, and an error with a
 * button to close it. Both views go through SetView, which clears the cancel flag and stops the
 * old counter. The screen does not close itself: a press on its button is read from the flag by
 * whoever shows it.
 */
#include "pvp/screens/UIPvpSearch.h"

#include "engine/canvas/graphics/Graphic.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "engine/routine/Wait.h"
#include "game/configs/ColorCollection.h"
#include "screens/header/CommonHeader.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/text/Loc.h"
#include "ui/switchers/StateSwitcher.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIPvpSearch, UIElementAnimated);

void UIPvpSearch::Describe(Fields<UIPvpSearch>& fields) {
    fields.Required("stateSwitcher", &UIPvpSearch::_stateSwitcher)
        .Required("cancelButton", &UIPvpSearch::cancelButton)
        .Required("counterLabel", &UIPvpSearch::counterLabel)
        .Add("header", &UIPvpSearch::header)
        .Add("backgroundGradient", &UIPvpSearch::backgroundGradient)
        .Add("backNormalGradient", &UIPvpSearch::backNormalGradient)
        .Add("backWarningGradient", &UIPvpSearch::backWarningGradient)
        .Operation("OnCancelPressed", &UIPvpSearch::OnCancelPressed);
}

void UIPvpSearch::SetSeconds(float seconds) {
    _seconds = seconds;
    counterLabel->SetText(Text::Format("{0}", seconds));
}

void UIPvpSearch::SetView(const char* state, bool warning, const char* buttonTerm) {
    _stateSwitcher->Switch(state);
    // A press left from an earlier view would otherwise end the new one at once.
    SetIsCancelPressed(false);
    if (header) header->SetPreset(warning ? HeaderPresetType::Warning : HeaderPresetType::Normal);
    // Both the header and the gradient are optional, so a layout without them still works.
    if (backgroundGradient) backgroundGradient->SetGradient(warning ? backWarningGradient : backNormalGradient);
    cancelButton->SetViewPreset(ButtonViewPreset::orange);
    cancelButton->SetClickAction([this] { OnCancelPressed(); });
    cancelButton->SetTerm(buttonTerm);
    // Stops a counter from an earlier search. ShowSearch must therefore start its own after
    // SetView, not before.
    StopAllRoutines();
}

void UIPvpSearch::ShowSearch() {
    SetView("Searching", false, "UIDialogs/Cancel");
    StartRoutine(CountSeconds());
}

// Starts no counter, so the label keeps its last text.
void UIPvpSearch::ShowError() { SetView("Error", true, "Close"); }

Routine UIPvpSearch::CountSeconds() {
    SetSeconds(0);
    while (!IsCancelPressed()) {
        // Qualified because the plain name finds the member Seconds(), which is read below.
        co_await Engine::Seconds(1);
        // The press may have come during the wait; the count then stays where it was. A cancel 2.5
        // s into the search leaves it at 2.
        if (IsCancelPressed()) break;
        SetSeconds(Seconds() + 1);
    }
}

}  // namespace GameCore
