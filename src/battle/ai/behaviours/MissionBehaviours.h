#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/ai/targeting/FightController.h"
#include "battle/ai/targeting/GeneralTargeting.h"
#include "toolkit/tasks/Task.h"

namespace Template::FightTargets {
class WhiteListFeature;
}

namespace Vuroza::UnitComponents {
class TankDriving;
}

namespace Velmora::Behaviours {

using ::Vuroza::UnitComponents::StopCondition;
using TargetList = std::vector<Engine::Ref<Template::FightTargets::IFightTarget>>;

/// Whom a fight destroyed, and who got away.
class IFightResult {
public:
    virtual ~IFightResult() = default;

    virtual const TargetList& DestroyedTargets() const = 0;
    virtual const TargetList& EscapedTargets() const = 0;
};

/// Each target once, and never both destroyed and escaped: destroyed wins.
class FightResult : public IFightResult {
public:
    FightResult() = default;
    FightResult(TargetList destroyed, TargetList escaped);

    const TargetList& DestroyedTargets() const override { return _destroyedTargets; }
    const TargetList& EscapedTargets() const override { return _escapedTargets; }

    void Merge(const IFightResult& other);

private:
    TargetList _destroyedTargets;
    TargetList _escapedTargets;
};

using FightResultPtr = std::shared_ptr<IFightResult>;

/// How a path order ended.
class IPatrolResult {
public:
    virtual ~IPatrolResult() = default;
};
/// The path was completed.
class PatrolResult_Finished : public IPatrolResult {};
/// Stopped from outside, or the owner died.
class PatrolResult_Interrupted : public IPatrolResult {};

using PatrolResultPtr = std::shared_ptr<IPatrolResult>;

/// What every mission behaviour shares: the unit it works for, whose death ends its work, and its log.
class MissionBehaviourBase : public Engine::Component {
public:
    static void Describe(Engine::Fields<MissionBehaviourBase>& fields);

    /// The fight target on `ownerFightTarget`, looked up on first use.
    Engine::Ref<GameCore::IFightTarget_Ihw> Owner() const;
    bool IsOwnerAlive() const;
    /// Some order runs it now.
    bool IsRunning() const { return _runs > 0; }

protected:
    /// Counts a run for as long as it lives: a routine keeps one from its start to its end or stop.
    class RunMark {
    public:
        explicit RunMark(MissionBehaviourBase& behaviour) : _behaviour(&behaviour) { ++behaviour._runs; }
        RunMark(const RunMark&) = delete;
        RunMark& operator=(const RunMark&) = delete;
        ~RunMark() {
            if (MissionBehaviourBase* behaviour = _behaviour.Get()) --behaviour->_runs;
        }

    private:
        Engine::Ref<MissionBehaviourBase> _behaviour;
    };

    /// With `showLog`, a line prefixed by the class's name in bold brackets.
    void Log(const std::string& message) const;

private:
    Engine::Ref<Engine::SceneObject> _ownerFightTarget;
    mutable Engine::Ref<GameCore::IFightTarget_Ihw> _ownerCache;
    bool _showLog = false;
    int _runs = 0;
};

/// A fight that ends when the unit has nobody left to shoot at.
class FightBehaviourBase : public MissionBehaviourBase {
public:
    virtual Template::Tools::Task<FightResultPtr> Run(StopCondition stopCondition) = 0;
};

/// Stays where it is and shoots at what its selector picks, one target after another, turning its hull to the target
/// if it is told to.
class StayAndShootBehaviour : public FightBehaviourBase {
public:
    static void Describe(Engine::Fields<StayAndShootBehaviour>& fields);

    /// Ends as soon as the selector has no target.
    Template::Tools::Task<FightResultPtr> Run(StopCondition stopCondition) override;
    /// Waits for new targets, and ends only when the condition holds or the owner dies.
    Template::Tools::Task<FightResultPtr> RunUntilStopCondition(StopCondition stopCondition);

private:
    Template::Tools::Task<FightResultPtr> Fight(StopCondition stopCondition, bool endless);
    Engine::Routine FaceTarget(StopCondition stopCondition);
    Engine::Ref<Template::FightTargets::IFightTarget> SelectedTarget() const;

    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<Template::FightTargets::FightTargetSelectorBase> _targetSelector;
    bool _faceTarget = false;
    float _fromDeg = -20;
    float _toDeg = 20;
    Engine::Ref<::Vuroza::UnitComponents::TankDriving> _tankDriving;
};

/// The selected target as a game fight target; throws `std::bad_cast` for any other kind.
Engine::Ref<GameCore::IFightTarget_Ihw> AsGameTarget(const Engine::Ref<Template::FightTargets::IFightTarget>& target);
/// The name of the target's object; empty for none.
std::string TargetName(const Engine::Ref<Template::FightTargets::IFightTarget>& target);
std::string TargetNames(const TargetList& targets);

}  // namespace Velmora::Behaviours
