/*
 * Watches the ICompletable parts of a list of scene objects and ends when those it is subscribed
 * to are complete. Subscribe fills subscribedList and Unsubscribe empties it, so the two must
 * alternate.
 */
#include "missions/conditions/IsBehaviourComplete.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "engine/content/Fields.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(IsBehaviourComplete, Condition);

void IsBehaviourComplete::Describe(Fields<IsBehaviourComplete>& fields) {
    fields.Add("completableSceneObjects", &IsBehaviourComplete::completableSceneObjects);
}

void IsBehaviourComplete::Spawner_onUnitSpawn(const Ref<Unit>& unit) {
    completableSceneObjects.push_back(unit->GetObject());
    // Everything is dropped and subscribed anew, or the earlier objects would be subscribed twice.
    // While the condition is disabled the unit is only stored, and OnEnabled picks it up.
    Unsubscribe();
    if (IsActiveAndEnabled()) Subscribe();
}

void IsBehaviourComplete::Subscribe() {
    for (const auto& object : completableSceneObjects) {
        const auto completable = object ? object->Get<ICompletable>() : nullptr;
        if (!completable) continue;
        completable->OnComplete.Subscribe(this, &IsBehaviourComplete::OnComplete);
        subscribedList.push_back(completable);
    }
}

void IsBehaviourComplete::Unsubscribe() {
    for (const auto& completable : subscribedList) {
        // The qualifier is needed because the member Unsubscribe hides the engine's function of
        // that name.
        Engine::Unsubscribe(completable, &ICompletable::OnComplete, this, &IsBehaviourComplete::OnComplete);
    }
    subscribedList.clear();
}

void IsBehaviourComplete::OnComplete() {
    SetCount(Count() + 1);
    // The states decide, not the count: if one of three was complete before it was watched, two
    // reports are enough.
    if (std::ranges::all_of(subscribedList, [](const auto& completable) { return completable->IsComplete(); })) {
        SetDone(true);
    }
}

}  // namespace GameCore
