#pragma once

#include <vector>

#include "engine/content/Bindings.h"
#include "missions/events/GameEvents.h"
#include "missions/events/MissionMessage.h"

// What a link of a mission's script can do. An action whose target is not set does nothing.

namespace Vuroza::UnitComponents {
class FightTargetSelectorBase;
}

namespace Vuroza::Convoy {
class ConvoySquad;
}

namespace Template::StateMachine {
class IStateInitializer;
}

namespace GameCore {

class BaseUnit;
class IWaiting;
class ScenePathway;
class Unit;
class UnitStateMachine;
class ZoneCollider;

class DestroyAllUnitsInsideZoneAction : public GameAction {
public:
    static void Describe(Engine::Fields<DestroyAllUnitsInsideZoneAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<ZoneCollider> zone;
};

class DestroyUnitAction : public GameAction {
public:
    static void Describe(Engine::Fields<DestroyUnitAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    std::vector<Engine::Ref<Unit>> units;
};

/// Sends a living unit's path walker along another pathway.
class ChangePathwayAction : public GameAction {
public:
    static void Describe(Engine::Fields<ChangePathwayAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<Unit> unit;
    Engine::Ref<ScenePathway> targetPathway;
};

/// The base of the two actions that tell a living unit's, or else a living convoy's, `IWaiting` to halt or to go on.
class SetWaitingAction : public GameAction {
public:
    static void Describe(Engine::Fields<SetWaitingAction>& fields);

private:
    virtual bool Halts() const = 0;
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<Unit> unit;
    Engine::Ref<::Vuroza::Convoy::ConvoySquad> convoy;
    Engine::Ref<IWaiting> component;  ///< the first below the unit or the convoy, looked up once
};

class StopUnitAction : public SetWaitingAction {
    bool Halts() const override { return true; }
};

class StartUnitAction : public SetWaitingAction {
    bool Halts() const override { return false; }
};

/// Holds up the actions behind it. The wait stands still while the game does.
class TimerAction : public GameAction {
public:
    static void Describe(Engine::Fields<TimerAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    float delay = 0;  ///< s
};

/// Holds up the actions behind it until a trigger of the scene has sent at least once.
class WaitTriggerAction : public GameAction {
public:
    static void Describe(Engine::Fields<WaitTriggerAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<SceneEventTrigger> trigger;
};

/// Makes a unit attack a list of targets, one after the other, and ends after the last.
class SetTargetAction : public GameAction {
public:
    static void Describe(Engine::Fields<SetTargetAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;
    Engine::Routine Engage(Engine::Ref<Engine::SceneObject> object);

    Engine::Ref<::Vuroza::UnitComponents::FightTargetSelectorBase> fightTargetSelector;
    /// The first of these two that is set goes before the list.
    Engine::Ref<Engine::SceneObject> fightTarget;
    Engine::Ref<BaseUnit> target;
    std::vector<Engine::Ref<Engine::SceneObject>> _orderedFightTargets;
    float unlockAfterSeconds = 0;  ///< s after which a living target is given up; 0 for never
};

/// Asks a unit's current state to give way to another one. A state that cannot be interrupted keeps running.
class ChangeUnitStateAction : public GameAction {
public:
    static void Describe(Engine::Fields<ChangeUnitStateAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<UnitStateMachine> _stateMachine;
    std::shared_ptr<Template::StateMachine::IStateInitializer> _nextState;
};

/// Writes a line of the mission's story on the battle's message line.
class ShowMessage : public GameAction {
public:
    static void Describe(Engine::Fields<ShowMessage>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    std::string messageKey;  ///< a term
    MissionMessage missionMessage;
};

/// Calls operations of the scene's objects. This is how a script switches a wave on.
class CustomCallbackAction : public GameAction {
public:
    static void Describe(Engine::Fields<CustomCallbackAction>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Bindings callbackList;
};

/// Throws when it is run, since it does not say which way to switch its object. Use a `CustomCallbackAction`.
class SetActive : public GameAction {
public:
    static void Describe(Engine::Fields<SetActive>& fields);

private:
    Engine::Routine ActionHandler(EventArgsPtr args) override;

    Engine::Ref<Engine::SceneObject> _sceneObjects;
};

}  // namespace GameCore
