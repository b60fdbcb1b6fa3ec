#pragma once

#include <vector>

#include "missions/conditions/Condition.h"

namespace GameCore {

class IScoresAggregator;

/// Holds the practice range's score, the sum of its sources; it is never done by itself, and the mission reads it at
/// its end.
class IsScored : public Condition {
public:
    static void Describe(Engine::Fields<IsScored>& fields);

    int MaxCount() const override { return static_cast<int>(MaxScores); }
    std::string GetDebugInfo() const override;

    std::vector<Engine::Ref<Engine::SceneObject>> ScoresAggregators;  ///< objects that carry a score source
    float MaxScores = 0;                                              ///< the score goal

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnScoresChanged();

    std::vector<Engine::Ref<IScoresAggregator>> _scoresAggregators;
};

}  // namespace GameCore
