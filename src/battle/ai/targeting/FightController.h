#pragma once

#include <functional>

#include "battle/ai/targeting/TargetingContracts.h"

namespace Vuroza::UnitComponents {

/// Asked once a frame; an empty one never stops anything.
using StopCondition = std::function<bool()>;

/// The part of a unit that shoots at the target that it is handed.
class IFightController {
public:
    virtual ~IFightController() = default;

    /// While set it aims, but holds its fire.
    virtual bool DontShoot() const = 0;
    virtual void SetDontShoot(bool dontShoot) = 0;

    /// The target of the running routine, or none.
    virtual FightTargetRef CurrentTarget() const = 0;

    /// Ends when the target is dead or gone, another call brings another, or the condition holds.
    virtual Engine::Routine ShootUntilDestroyed(FightTargetRef target, StopCondition stopCondition) = 0;
    /// Aims and fires once.
    virtual Engine::Routine ShootOnce(FightTargetRef target, StopCondition stopCondition) = 0;

    /// Back to how it was on activation.
    virtual void Reset() = 0;
};

class FightControllerBase : public Engine::Component, public IFightController {};

}  // namespace Vuroza::UnitComponents
