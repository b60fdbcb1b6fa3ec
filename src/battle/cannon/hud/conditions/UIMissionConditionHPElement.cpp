/*
 * Ties a mission condition's line to a health bar fed by the condition's additional counter. The
 * bar is filled from the counter when the line is enabled and when its view is set, and
 * OnChangeCounter keeps it up to date in between. A condition may lack that counter, so it is
 * looked up and tested at each use.
 */
#include "battle/cannon/hud/conditions/UIMissionConditionHPElement.h"

#include "battle/cannon/hud/UICannonHP.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIMissionConditionHPElement, UIMissionConditionElementBase);

void UIMissionConditionHPElement::Describe(Fields<UIMissionConditionHPElement>& fields) {
    fields.Add("healthProgress", &UIMissionConditionHPElement::healthProgress);
}

void UIMissionConditionHPElement::OnEnabled() {
    UIMissionConditionElement::OnEnabled();
    // OnDisabled switched the bar off by itself, so a line that is enabled again has to switch it
    // back on.
    ShowBar(true);
    const Ref<ConditionCounter> counter = CurrentData ? CurrentData->AdditionalCounter() : nullptr;
    // Reads the counter directly, so that the bar is right before the first change event arrives.
    if (counter) SetHealthBar(counter->Count(), counter->MaxCount());
}

// The bar lives under another parent, so it would stay on screen when the line goes back to its pool.
void UIMissionConditionHPElement::OnDisabled() {
    ShowBar(false);
    UIMissionConditionElement::OnDisabled();
}

void UIMissionConditionHPElement::ShowBar(bool shown) {
    if (healthProgress) healthProgress->GetObject()->SetActive(shown);
}

void UIMissionConditionHPElement::Subscribe() {
    const Ref<ConditionCounter> counter = CurrentData ? CurrentData->AdditionalCounter() : nullptr;
    // Without a counter nothing is subscribed, not even the base's events. Unsubscribe makes the
    // same test, so the two stay paired as long as the condition and its counter do not change in
    // between.
    if (!counter) return;
    UIMissionConditionElement::Subscribe();
    counter->OnChangeCount.Subscribe(this, &UIMissionConditionHPElement::OnChangeCounter);
}

void UIMissionConditionHPElement::Unsubscribe() {
    const Ref<ConditionCounter> counter = CurrentData ? CurrentData->AdditionalCounter() : nullptr;
    if (!counter) return;
    UIMissionConditionElement::Unsubscribe();
    Engine::Unsubscribe(counter, &ConditionCounter::OnChangeCount, this, &UIMissionConditionHPElement::OnChangeCounter);
}

void UIMissionConditionHPElement::OnChangeCounter(int value) {
    // The event carries only the current value, so the maximum comes from the counter.
    if (const Ref<ConditionCounter> counter = CurrentData->AdditionalCounter())
        SetHealthBar(value, counter->MaxCount());
}

void UIMissionConditionHPElement::SetView() {
    UIMissionConditionElement::SetView();
    const Ref<ConditionCounter> counter = CurrentData ? CurrentData->AdditionalCounter() : nullptr;
    // Fills the bar for the condition now set, without waiting for its counter to change.
    if (counter) SetHealthBar(counter->Count(), counter->MaxCount());
}

void UIMissionConditionHPElement::SetHealthBar(int current, int max) {
    if (healthProgress) healthProgress->SetPogress(static_cast<float>(current), static_cast<float>(max));
}

void UIMissionConditionHPElement::SetHealthParent(const Ref<Transform>& target) {
    if (healthProgress) healthProgress->GetTransform()->SetParent(target, false);
}

void UIMissionConditionHPElement::SetIcon(const Sprite& sprite) {
    if (healthProgress) healthProgress->SetIcon(sprite);
}

}  // namespace GameCore
