/*
 * Publishes the sum of several score sources as the condition's count. OnCreated turns the listed
 * objects into sources once, enabling subscribes to them, and a change in one of them makes
 * OnScoresChanged add up all of them again.
 */
#include "missions/conditions/IsScored.h"

#include "engine/content/Fields.h"
#include "missions/polygon/IScoresAggregator.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(IsScored, Condition);

void IsScored::Describe(Fields<IsScored>& fields) {
    fields.Add("ScoresAggregators", &IsScored::ScoresAggregators).Add("MaxScores", &IsScored::MaxScores);
}

void IsScored::OnCreated() {
    Condition::OnCreated();
    for (const Ref<SceneObject>& object : ScoresAggregators) {
        // Missing objects and those without a source are dropped here. An object added to
        // ScoresAggregators after this has run is not watched.
        if (const auto source = object ? object->Get<IScoresAggregator>() : nullptr)
            _scoresAggregators.push_back(source);
    }
}

void IsScored::OnEnabled() {
    Condition::OnEnabled();
    for (const auto& source : _scoresAggregators) source->OnScoresChanged().Subscribe(this, &IsScored::OnScoresChanged);
}

void IsScored::OnDisabled() {
    for (const auto& source : _scoresAggregators) {
        // A source may have gone since it was found, so it is checked before it is used.
        if (source) source->OnScoresChanged().Unsubscribe(this, &IsScored::OnScoresChanged);
    }
    Condition::OnDisabled();
}

void IsScored::OnScoresChanged() {
    // Starting from 0 lets the total fall as well as rise: 30 and 20 give 50, and if the second
    // drops to 5, the count becomes 35.
    int total = 0;
    // Each source's points are whole on their own.
    for (const auto& source : _scoresAggregators) total += static_cast<int>(source->Scores());
    SetCount(total);
}

std::string IsScored::GetDebugInfo() const {
    std::string info;
    for (const auto& source : _scoresAggregators) {
        // The interface itself has no object name, so the cast goes across to Component; a source
        // that is not one is printed as "source".
        const auto* component = dynamic_cast<const Component*>(source.operator->());
        const std::string name = component
                                     ? fmt::format("{} ({})", component->GetObject()->Name(), component->TypeName())
                                     : std::string("source");
        info += fmt::format("{0} scores: {1}, ", name, source->Scores());
    }
    return info;
}

}  // namespace GameCore
