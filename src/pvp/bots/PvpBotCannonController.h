#pragma once

#include "battle/ai/targeting/FightController.h"
#include "engine/core/Static.h"
#include "engine/scene/Component.h"
#include "pvp/bots/BotDifficultySettings.h"

namespace Vuroza::UnitComponents {
class TankTowerController;
}

namespace GameCore {

class IPvpMatchContext;
class PlayerUnit;
class PvpBot_FightTargetSelector;
class PvpCannonPositionSwitch_Bot;
class PvpPlayer;
class TankCannonController;
class TankTower;

/// A bot gun's fight: it attacks what its target choice offers, sweeps its turret as if searching while there is
/// nothing, and after searching too long moves to its next firing position.
class PvpBotCannonController : public Engine::Component {
public:
    using StopCondition = ::Vuroza::UnitComponents::StopCondition;

    static void Describe(Engine::Fields<PvpBotCannonController>& fields);

    /// Once a gun: hands the target choice its side and weights, and the turret its miss chance.
    void Init(const Engine::Ref<IPvpMatchContext>& matchContext, const Engine::Ref<PvpPlayer>& player,
              const BotDifficultySettings& difficultySettings);

    /// The fight, until the condition holds or the gun dies.
    Engine::Routine Run(StopCondition stopCondition);
    /// Turns the turret to random angles until the condition holds; the turret's own aiming is off meanwhile.
    Engine::Routine SearchForEnemyAnimation(StopCondition stopCondition);
    /// Turns this object towards the chosen target at 30 degrees a second until the condition holds.
    Engine::Routine FaceTarget(StopCondition stopCondition);

    bool CheckStopConditionOrDead(const StopCondition& stopCondition) const;
    bool CheckStopConditionOrDeadOrHoldFire(const StopCondition& stopCondition) const;

    const BotDifficultySettings& DifficultySettings() const { return _difficultySettings; }

    /// Every bot searches instead of attacking while this is set.
    static inline Engine::Static<bool> _adminHoldFire;

    bool ShowLog = false;

protected:
    void OnLateFrame() override;

private:
    bool AttackIsPossible() const;
    void Log(const std::string& message) const;

    Engine::Ref<IPvpMatchContext> _matchContext;
    Engine::Ref<PvpPlayer> _player;
    Engine::Ref<PlayerUnit> _unit;
    Engine::Ref<PvpBot_FightTargetSelector> _targetSelector;
    Engine::Ref<::Vuroza::UnitComponents::FightControllerBase> _fightController;
    Engine::Ref<TankTower> _tower;
    Engine::Ref<::Vuroza::UnitComponents::TankTowerController> _tankTowerController;
    Engine::Ref<TankCannonController> _gun;
    Engine::Ref<PvpCannonPositionSwitch_Bot> _switchPosition;
    float _changePositionAfterIdleSec = 6;  ///< s of search
    bool _drawDebugShapes = false;
    BotDifficultySettings _difficultySettings;
};

}  // namespace GameCore
