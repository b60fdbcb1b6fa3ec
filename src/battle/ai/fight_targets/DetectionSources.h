#pragma once

#include "battle/ai/fight_targets/FightTargetDetector.h"

namespace GameCore {
class Unit;
}

namespace Template::FightTargets {

/// Lists the targets it is given while their objects are active; an object switched on or off shows at the next
/// frame.
class FightTargetDetection_PreDefined : public FightTargetDetector::DetectionFeature {
public:
    struct DetectionStatus {
        explicit DetectionStatus(bool isDetected) : IsDetected(isDetected) {}
        bool IsDetected;
    };

    static void Describe(Engine::Fields<FightTargetDetection_PreDefined>& fields);

    TargetList DetectedTargets() override;
    /// Registers those that are not yet registered.
    void SetPossibleTargets(const TargetList& targets);
    /// Throws `std::invalid_argument` for a target that is registered already.
    void RegisterPossibleTarget(const TargetRef& target);
    void UnregisterPossibleTarget(const TargetRef& target);
    /// Last registered first.
    void ClearPossibleTargets();

protected:
    void OnFrame() override;

private:
    TargetMap<DetectionStatus>& PossibleFightTargets();

    std::vector<Engine::Ref<Engine::SceneObject>> _possibleTargets;
    TargetMap<DetectionStatus> _possibleFightTargets;
    bool _built = false;
};

}  // namespace Template::FightTargets

namespace Velmora::FightTargetDetection {

/// Lists the live units that are enemies of its owner.
class FightTargetDetection_CannonUnits : public Template::FightTargets::FightTargetDetector::DetectionFeature {
public:
    static void Describe(Engine::Fields<FightTargetDetection_CannonUnits>& fields);

    Template::FightTargets::TargetList DetectedTargets() override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    /// The owner's fight target, looked up on first use.
    Engine::Ref<Template::FightTargets::IFightTarget> OwnerFightTarget();
    bool IsEnemyOfOwner(const Engine::Ref<GameCore::Unit>& unit);
    void OnUnitEnabled(Engine::Ref<GameCore::Unit> unit);
    void OnUnitDisabled(Engine::Ref<GameCore::Unit> unit);

    Engine::Ref<Engine::SceneObject> _owner;
    Engine::Ref<Template::FightTargets::IFightTarget> _ownerFightTargetCache;
};

}  // namespace Velmora::FightTargetDetection
