#pragma once

#include <string>
#include <vector>

#include "missions/conditions/Condition.h"

namespace GameCore {

/// One step of a mission played in steps: the conditions that end it.
struct ConditionStepData {
    static void Describe(Engine::Fields<ConditionStepData>& fields);

    std::string stepName;  ///< for authors
    ConditionCheckType conditionCheckType = ConditionCheckType::AtLeastOne;
    std::vector<Engine::Ref<Condition>> winConditions;
};

/// Wins a mission in steps: it watches the conditions of the current step only, moves on when they are met, and is
/// done once the last step is. Put it in the mission's win list; `StepByStepMissionSettings` flies the camera between
/// the steps.
///
/// A step moves on once however many of its conditions report within its delay: a report that comes when its step is
/// no longer the current one changes nothing.
class StepByStepGlobalCondition : public Condition {
public:
    static void Describe(Engine::Fields<StepByStepGlobalCondition>& fields);

    int CurrentStep() const { return _currentStep; }
    void SetCurrentStep(int step) { _currentStep = step; }
    int maxStep() const { return static_cast<int>(_steps.size()) - 1; }
    int previousStep() const { return _currentStep - 1; }
    /// The first win condition of the current step.
    Engine::Ref<Condition> GetCurrentCondition() const;
    const std::vector<ConditionStepData>& Steps() const { return _steps; }

    void SubscribeOnAllConditionsOnStep(int step);
    void UnsubscribeFromAllConditionsOnStep(int step);

    /// The step done, and the condition that did it; not raised for the last step.
    Engine::Event<int, Engine::Ref<Condition>> OnAnotherStepComplete;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnStepConditionDone(const Engine::Ref<Condition>& condition);
    Engine::Routine ChangeStep(Engine::Ref<Condition> condition, int step);
    bool BelongsTo(const Engine::Ref<Condition>& condition, int step) const;

    float _delayBeforeStepChange = 0;  ///< real s between a step's end and the change
    std::vector<ConditionStepData> _steps;
    int _currentStep = 0;
};

}  // namespace GameCore
