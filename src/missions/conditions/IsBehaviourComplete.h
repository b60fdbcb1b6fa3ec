#pragma once

#include <vector>

#include "missions/conditions/Condition.h"

namespace GameCore {

class ICompletable;
class Unit;

/// Done when the `ICompletable` of each of its objects is complete. Objects without one are passed over.
class IsBehaviourComplete : public Condition {
public:
    static void Describe(Engine::Fields<IsBehaviourComplete>& fields);

    int MaxCount() const override { return static_cast<int>(completableSceneObjects.size()); }
    std::string GetDebugInfo() const override { return Done() ? "True" : "False"; }

    /// Watches this unit too.
    void Spawner_onUnitSpawn(const Engine::Ref<Unit>& unit);

protected:
    void OnEnabled() override { Subscribe(); }
    void OnDisabled() override { Unsubscribe(); }

private:
    void Subscribe();
    void Unsubscribe();
    void OnComplete();

    std::vector<Engine::Ref<Engine::SceneObject>> completableSceneObjects;
    std::vector<Engine::Ref<ICompletable>> subscribedList;
};

}  // namespace GameCore
