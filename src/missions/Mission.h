#pragma once

#include <map>
#include <vector>

#include "battle/units/UnitName.h"
#include "missions/conditions/Condition.h"

namespace GameCore {

class PlayerUnit;
struct UnitData;

/// The heart of a mission scene: where the gun stands, and what wins and loses. See docs/content/missions.md.
///
/// It decides the mission once and then disables itself. Enabled again, it watches its conditions anew.
class Mission : public Engine::Component {
public:
    /// Carries the condition that was done last.
    using EndEvent = Engine::Event<Engine::Ref<Mission>, Engine::Ref<Condition>>;
    using Conditions = std::vector<Engine::Ref<Condition>>;

    static void Describe(Engine::Fields<Mission>& fields);

    static inline Engine::Static<EndEvent> OnMissionComplete;
    static inline Engine::Static<EndEvent> OnMissionFailed;
    static inline Engine::Static<Engine::Event<>> OnMissionEnabled;

    /// The player's unit under the cannon point, or else the mission's own. May be none.
    Engine::Ref<GameCore::PlayerUnit> TryGetPlayer() const;

    /// Gives every unit of the loaded scenes, active or not, the stats of its kind.
    void SetUnitsDataCollection(const std::map<UnitName, UnitData>& unitsData) const;

    /// The first lose or win condition of this kind, or none.
    template <class Kind>
    Engine::Ref<Kind> FindLoseCondition() const {
        return FindIn<Kind>(loseConditions);
    }
    template <class Kind>
    Engine::Ref<Kind> FindWinCondition() const {
        return FindIn<Kind>(winConditions);
    }

    Engine::Ref<GameCore::PlayerUnit> PlayerUnit;
    Engine::Ref<Engine::Transform> cannonPoint;
    Engine::Vector2 defaultCannonLook;  ///< degrees, as `CannonRotation::RotateTo` takes them; zero for none
    ConditionCheckType winConditionCheckType = ConditionCheckType::AtLeastOne;
    Conditions winConditions;
    ConditionCheckType loseConditionCheckType = ConditionCheckType::AtLeastOne;
    Conditions loseConditions;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    template <class Kind>
    static Engine::Ref<Kind> FindIn(const Conditions& conditions) {
        for (const auto& condition : conditions) {
            if (const auto found = condition.As<Kind>()) return found;
        }
        return nullptr;
    }

    using Handler = void (Mission::*)(const Engine::Ref<Condition>&);

    void Watch(const Conditions& conditions, Handler onDone);
    void OnWinConditionDone(const Engine::Ref<Condition>& condition);
    void OnLoseConditionDone(const Engine::Ref<Condition>& condition);
    void Decide(const EndEvent& outcome, const Engine::Ref<Condition>& condition);

    bool _isDecided = false;
};

}  // namespace GameCore
