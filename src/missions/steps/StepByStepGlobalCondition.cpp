/*
 * Watches the win conditions of one step at a time and advances when they are met. Each report
 * from a condition starts `ChangeStep`, which waits out the delay, checks that the report still
 * matters, and then either moves the subscriptions to the next step or marks this condition done.
 * Subscriptions always follow `_currentStep`, so the two have to change together.
 */
#include "missions/steps/StepByStepGlobalCondition.h"

#include <algorithm>

#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(StepByStepGlobalCondition, Condition);

void ConditionStepData::Describe(Fields<ConditionStepData>& fields) {
    fields.Add("stepName", &ConditionStepData::stepName)
        .Add("conditionCheckType", &ConditionStepData::conditionCheckType)
        .Add("winConditions", &ConditionStepData::winConditions);
}

void StepByStepGlobalCondition::Describe(Fields<StepByStepGlobalCondition>& fields) {
    fields.Add("delayBeforeStepChange", &StepByStepGlobalCondition::_delayBeforeStepChange)
        .Required("steps", &StepByStepGlobalCondition::_steps)
        .Add("CurrentStep", &StepByStepGlobalCondition::_currentStep);
}

Ref<Condition> StepByStepGlobalCondition::GetCurrentCondition() const {
    // Throws if the current step does not exist or has no conditions.
    return _steps.at(_currentStep).winConditions.at(0);
}

void StepByStepGlobalCondition::OnEnabled() { SubscribeOnAllConditionsOnStep(_currentStep); }

void StepByStepGlobalCondition::OnDisabled() { UnsubscribeFromAllConditionsOnStep(_currentStep); }

void StepByStepGlobalCondition::SubscribeOnAllConditionsOnStep(int step) {
    // Without steps `maxStep` is -1, so even step 0 is turned away here.
    if (step < 0 || step > maxStep()) return;
    for (const auto& condition : _steps[step].winConditions) {
        if (condition) condition->OnDone.Subscribe(this, &StepByStepGlobalCondition::OnStepConditionDone);
    }
}

void StepByStepGlobalCondition::UnsubscribeFromAllConditionsOnStep(int step) {
    if (step < 0 || step > maxStep()) return;
    for (const auto& condition : _steps[step].winConditions) {
        Unsubscribe(condition, &Condition::OnDone, this, &StepByStepGlobalCondition::OnStepConditionDone);
    }
}

void StepByStepGlobalCondition::OnStepConditionDone(const Ref<Condition>& condition) {
    // The step is noted at the time of the report, so that after the delay an outdated one can be
    // told from a current one.
    StartRoutine(ChangeStep(condition, _currentStep));
}

bool StepByStepGlobalCondition::BelongsTo(const Ref<Condition>& condition, int step) const {
    const auto& conditions = _steps[step].winConditions;
    return std::find(conditions.begin(), conditions.end(), condition) != conditions.end();
}

Routine StepByStepGlobalCondition::ChangeStep(Ref<Condition> condition, int step) {
    co_await RealSeconds(_delayBeforeStepChange);
    // Another report of the same step got here first.
    if (Done() || step != _currentStep || !BelongsTo(condition, step)) co_return;
    const ConditionStepData& current = _steps[step];
    // A null entry counts as not done. Giving up here loses nothing, because the subscriptions
    // stay: of two conditions, the first report finds the other open and ends, and the second
    // finds both done.
    if (current.conditionCheckType == ConditionCheckType::All &&
        std::any_of(current.winConditions.begin(), current.winConditions.end(),
                    [](const Ref<Condition>& each) { return !each || !each->Done(); })) {
        co_return;
    }
    if (step < maxStep()) {
        condition->MessageInvoke(condition->Done());
        // Listeners are called while `_currentStep` is still the finished step.
        OnAnotherStepComplete.Raise(step, condition);
        // The old step is dropped before the new one is added; the other way round, a condition
        // listed in both steps would lose its new subscription.
        UnsubscribeFromAllConditionsOnStep(step);
        _currentStep = step + 1;
        SubscribeOnAllConditionsOnStep(_currentStep);
    } else {
        UnsubscribeFromAllConditionsOnStep(step);
        SetDone(true);
    }
}

}  // namespace GameCore
