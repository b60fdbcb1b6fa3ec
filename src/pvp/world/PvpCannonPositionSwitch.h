#pragma once

#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "ui/elements/UIState.h"

namespace GameCore {

class PvpCannon;
class PvpCannon_Bot;
class PvpCannon_ObservablePlayer;
class PvpCannonPosition;

/// Moves a gun between its side's firing positions. After a move to the next position it cools down.
class PvpCannonPositionSwitch : public Engine::Component {
public:
    static void Describe(Engine::Fields<PvpCannonPositionSwitch>& fields);

    /// The positions in cycling order.
    std::vector<Engine::Ref<PvpCannonPosition>>& CannonPositions() { return _cannonPositions; }

    /// Places the gun at once; neither checks nor starts the cooldown.
    void SetPosition(const Engine::Ref<PvpCannonPosition>& position);
    /// To the next free position in the list, then the cooldown; ignored while moving or cooling down.
    Engine::Routine SwitchToNextCannonPosition();
    /// To that position, with the same guard; starts no cooldown.
    Engine::Routine SwitchCannonPosition(Engine::Ref<PvpCannonPosition> nextPosition);

    bool IsCoolingDown() const;
    /// 1 when it has never cooled down.
    float CooldownProgress01() const;
    /// s; negative once the cooldown is over.
    float CooldownTimeLeftSec() const;

    virtual Engine::Ref<GameCore::PvpCannon> PvpCannon() const = 0;

    Engine::Ref<PvpCannonPosition> CurrentPosition;
    Engine::Ref<PvpCannonPosition> MovingToPosition;
    bool IsSwitchingCannonPosition = false;
    float CooldownTimeSec = 3;  ///< s

    Engine::Event<Engine::Ref<PvpCannonPositionSwitch>, Engine::Ref<PvpCannonPosition>> SwitchPositionEvent;

protected:
    virtual void ResetRotationAndTurnAngles(const Engine::Ref<PvpCannonPosition>& position) = 0;
    virtual Engine::Routine SwitchCannonPositionImpl(Engine::Ref<PvpCannonPosition> nextPosition) = 0;
    void OnDestroyed() override;

    bool IsCannonDead() const;

private:
    Engine::Routine SwitchToNext();

    std::vector<Engine::Ref<PvpCannonPosition>> _cannonPositions;
    std::optional<float> _cooldownStartTime;  ///< s, scaled clock
};

/// A bot's switch: the gun jumps at once and holds still for a while.
class PvpCannonPositionSwitch_Bot : public PvpCannonPositionSwitch {
public:
    static void Describe(Engine::Fields<PvpCannonPositionSwitch_Bot>& fields);

    void Init(const Engine::Ref<PvpCannon_Bot>& cannon) { _cannon = cannon; }
    Engine::Ref<GameCore::PvpCannon> PvpCannon() const override;

protected:
    void ResetRotationAndTurnAngles(const Engine::Ref<PvpCannonPosition>& position) override;
    Engine::Routine SwitchCannonPositionImpl(Engine::Ref<PvpCannonPosition> nextPosition) override;

private:
    Engine::Ref<PvpCannon_Bot> _cannon;
    float _transitionTimeSec = 3;  ///< s
};

/// The player's switch: the view pulls back, a transition screen hides the move, and the view returns.
class PvpCannonPositionSwitch_ObservablePlayer : public PvpCannonPositionSwitch {
public:
    static void Describe(Engine::Fields<PvpCannonPositionSwitch_ObservablePlayer>& fields);

    void Init(const Engine::Ref<PvpCannon_ObservablePlayer>& cannon) { _cannon = cannon; }
    Engine::Ref<GameCore::PvpCannon> PvpCannon() const override;

protected:
    void ResetRotationAndTurnAngles(const Engine::Ref<PvpCannonPosition>& position) override;
    Engine::Routine SwitchCannonPositionImpl(Engine::Ref<PvpCannonPosition> nextPosition) override;

private:
    /// Closes the transition screen and leaves the view to the respawn.
    void Cancel();

    Engine::Ref<PvpCannon_ObservablePlayer> _cannon;
    float _backViewTransitionTimeSec = 0.5f;  ///< s
    float _fadeTimeSec = 1;                   ///< s
    float _transitionScreenTimeSec = 2;       ///< s
    UIStatePtr _transitionState;              ///< the screen that this switch opened
};

}  // namespace GameCore
