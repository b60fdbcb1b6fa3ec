#pragma once

#include <vector>

#include "engine/content/Enum.h"
#include "engine/scene/Component.h"
#include "game/economy/RewardManager.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class UIMissionCondition_Scores;

/// The practice range's part of the result screen: the score, the hits of each size of target, and the tier bar.
class PolygonResults : public Engine::Component {
public:
    /// The text that counts the hits on one size of target.
    struct TargetCountText {
        static void Describe(Engine::Fields<TargetCountText>& fields);

        PolygonData::ETargetType type = PolygonData::ETargetType::Small;
        Engine::Ref<Engine::Label> text;
    };

    static void Describe(Engine::Fields<PolygonResults>& fields);

    /// `progressLevel` is the number of tiers that the score reached.
    void Set(const PolygonData& polygonData, int progressLevel);

private:
    Engine::Ref<Engine::Label> scoresText;
    std::vector<TargetCountText> targetCountTexts;
    Engine::Ref<Engine::Image> scoresBar;
    Engine::Ref<UIMissionCondition_Scores> missionConditionScores;
};

}  // namespace GameCore
