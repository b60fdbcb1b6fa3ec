#pragma once

#include "battle/ai/paths/Path.h"
#include "engine/content/Enum.h"
#include "engine/flow/FlowNode.h"
#include "missions/graphs/NodeActors.h"

// The nodes with which a mission graph commands units: each finds the unit's actor (see NodeActors.h) through its
// "Unit" input, runs the order nested in its flow and goes on only while the unit lives. A node whose actor, selector
// or bomb is none logs that and ends its flow.

namespace GameCore {

/// Destroys the "Enemies", each scene object standing for its fight target, then "Enemies Destroyed".
class DestroyEnemyNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

/// Follows or patrols "Path": each waypoint runs "Point Reached" at once with it as "Reached Point"; the end of the
/// order runs "Path Finished".
template <class Actor>
class PathOrderNode : public Engine::FlowNode {
protected:
    void Definition() override;

private:
    virtual Engine::Routine Order(Actor& actor, Engine::Ref<Velmora::UnitComponents::Path> path) = 0;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

class FollowPathNode : public PathOrderNode<IFollowPathNodeActor> {
private:
    Engine::Routine Order(IFollowPathNodeActor& actor, Engine::Ref<Velmora::UnitComponents::Path> path) override;
};

class PatrolNode : public PathOrderNode<IPatrolNodeActor> {
private:
    Engine::Routine Order(IPatrolNodeActor& actor, Engine::Ref<Velmora::UnitComponents::Path> path) override;
};

/// Searches and destroys until the unit's behaviour ends, then "Interrupted". "Interrupt" is not supported: it
/// throws, and the search goes on.
class SearchAndDestroyNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

/// Stays and shoots until "Interrupt", then "Interrupted". The request is the node's, shared by all its flows.
class StayAndShootNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);

    bool _interruptionRequested = false;
};

/// Sends a kamikaze at "Target", or at what it picks while that is unconnected, then always "Exploded".
class KamikazeAttackNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

/// Edits a unit's target black list or white list through its "Actor", then goes on through "outputTrigger".
class FightTargetSelectionNode : public Engine::FlowNode {
public:
    enum class ActionType {
        BlackListAdd,
        BlackListRemove,
        BlackListSet,
        BlackListClear,
        WhiteListAdd,
        WhiteListRemove,
        WhiteListSet,
        WhiteListClear
    };

    static void Describe(Engine::Fields<FightTargetSelectionNode>& fields);

private:
    void Definition() override;
    std::string Enter(Engine::Flow& flow);

    ActionType _actionType = ActionType::BlackListAdd;
};

/// Makes the selector at "Reached Point" attack "Target" until it dies. The flow ends here.
class ForceTargetNode : public Engine::FlowNode {
private:
    void Definition() override;
};

/// Goes on through "Output Trigger" when "Reached Point" is "Target Point".
class CheckReachedPointNode : public Engine::FlowNode {
private:
    void Definition() override;
};

/// Lets a passenger off a transport at its "Boarding Point": the door opens, the passenger (a copy of it when
/// "Passenger Is Template") steps out at the exit under the transport's parent, "_passengerTrigger" starts beside the
/// flow with it as "Passenger", the door closes behind it and the flow goes on through "_outputTrigger". A transport
/// that died while the door opened lets no one off.
class DropPassengerNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

/// Starts "Launched" beside itself, drops the scripted bomb of "Bombing", and once it is gone goes on to "Exploded".
class BombingNode : public Engine::FlowNode {
private:
    void Definition() override;
    Engine::Routine Enter(std::shared_ptr<Engine::Flow> flow);
};

ENUM_NAMES(FightTargetSelectionNode::ActionType, BlackListAdd, BlackListRemove, BlackListSet, BlackListClear,
           WhiteListAdd, WhiteListRemove, WhiteListSet, WhiteListClear);

}  // namespace GameCore
