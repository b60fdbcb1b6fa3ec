#pragma once

#include "engine/graph/NodeGraph.h"
#include "missions/events/GameEvents.h"

namespace Engine {
class IInputSender;
class Transform;
struct Contact;
}  // namespace Engine

namespace GameCore {

class Unit;
class DamageData;
enum class BulletType;

/// A trigger node: not walked, it gives the node on its output a fresh link whose trigger listens to one battle event.
class ActionNodeBase : public Engine::Node {
public:
    static void Describe(Engine::Fields<ActionNodeBase>& fields);

    void ListPorts(std::vector<Engine::PortInfo>& ports) const override;
    /// A new link with a new trigger on every call; none when the trigger cannot be made.
    std::any GetValue(const Engine::NodePort& port) override;

    std::shared_ptr<GameEventLink> output;  ///< the link built last

protected:
    virtual std::shared_ptr<GameTrigger> MakeTrigger() = 0;

    bool isHandleOnce = false;
};

/// Sends when the sight rests on a unit of one of the names.
class OnCameraTargetEnemy : public ActionNodeBase {
public:
    static void Describe(Engine::Fields<OnCameraTargetEnemy>& fields);

private:
    std::shared_ptr<GameTrigger> MakeTrigger() override;

    std::vector<std::string> unitNames;
};

/// Sends when a shell of the player's hits a friendly unit.
class OnFriendlyFireNode : public ActionNodeBase {
private:
    std::shared_ptr<GameTrigger> MakeTrigger() override;
};

/// Sends while the player moves the aiming control.
class OnMoveCam : public ActionNodeBase {
private:
    std::shared_ptr<GameTrigger> MakeTrigger() override;
};

/// Sends when a shell of the player's bursts on anything but a unit.
class OnShootGroundNode : public ActionNodeBase {
private:
    std::shared_ptr<GameTrigger> MakeTrigger() override;
};

/// A trigger of these nodes that may send only once.
class OnceTrigger : public GameTrigger {
public:
    explicit OnceTrigger(bool handleOnce) : handleOnce(handleOnce) {}

protected:
    bool Ignores() const { return handleOnce && AlreadyHappend(); }

    bool handleOnce;
};

class OnTargetEnemyTrigger : public OnceTrigger {
public:
    OnTargetEnemyTrigger(bool handleOnce, std::vector<std::string> unitNames)
        : OnceTrigger(handleOnce), unitNames(std::move(unitNames)) {}

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnTargetUnit(const Engine::Ref<Engine::Transform>& target);

    std::vector<std::string> unitNames;
};

class OnFriendlyFireTrigger : public OnceTrigger {
public:
    using OnceTrigger::OnceTrigger;

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnFriendlyFire(const Engine::Ref<Unit>& unit, const std::shared_ptr<DamageData>& damage);
};

class CustomJoystickTrigger : public OnceTrigger {
public:
    CustomJoystickTrigger(bool handleOnce, Engine::Ref<Engine::IInputSender> inputSender)
        : OnceTrigger(handleOnce), _inputSender(std::move(inputSender)) {}

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnInput(Engine::Vector2 input);

    Engine::Ref<Engine::IInputSender> _inputSender;
};

class OnShootGroundTrigger : public OnceTrigger {
public:
    using OnceTrigger::OnceTrigger;

    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnBulletCollision(const Engine::Contact& contact, BulletType type);
};

}  // namespace GameCore
