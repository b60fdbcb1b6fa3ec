/*
 * Writes a mission condition's title and its coloured count into one line of text. SetView draws
 * the line from the condition's present state, and OnChangeCount redraws it on each change while
 * subscribed. Both end in the SetText overload that adds the colour.
 */
#include "battle/cannon/hud/conditions/UIMissionConditionCountElement.h"

#include <fmt/format.h>

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIMissionConditionCountElement, UIMissionConditionElementBase);

void UIMissionConditionCountElement::Describe(Fields<UIMissionConditionCountElement>& fields) {
    fields.Add("counterColor", &UIMissionConditionCountElement::counterColor);
}

void UIMissionConditionCountElement::Subscribe() {
    UIMissionConditionElement::Subscribe();
    CurrentData->OnChangeCount.Subscribe(this, &UIMissionConditionCountElement::OnChangeCount);
}

void UIMissionConditionCountElement::Unsubscribe() {
    UIMissionConditionElement::Unsubscribe();
    // Qualified because the member of the same name hides the free function inside the class.
    Engine::Unsubscribe(CurrentData, &Condition::OnChangeCount, this, &UIMissionConditionCountElement::OnChangeCount);
}

void UIMissionConditionCountElement::OnChangeCount(int count) {
    // CurrentData needs no check here, as the event that calls this belongs to it. The maximum is
    // read anew each time.
    SetText(CurrentData->Title(), count, CurrentData->MaxCount());
}

void UIMissionConditionCountElement::SetText(const std::string& title, int count, int maxCount) {
    SetText(title, fmt::format("{}/{}", count, maxCount));
}

void UIMissionConditionCountElement::SetText(const std::string& title, const std::string& counter) {
    // The colour tag opens after the title, so only the counter is tinted. The base's SetText must
    // be named in full, since the overloads here hide it.
    UIMissionConditionElementBase::SetText(title + " <color=#" + ToHexRgb(counterColor) + ">" + counter);
}

void UIMissionConditionCountElement::SetView() {
    UIMissionConditionElement::SetView();
    if (CurrentData) SetText(CurrentData->Title(), CurrentData->Count(), CurrentData->MaxCount());
}

}  // namespace GameCore
