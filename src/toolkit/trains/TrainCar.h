#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class LookAtConstraint;
class SplineFollower;
}  // namespace Engine

namespace Template::Trains {

class Railroad;
class Train;
class TrainCar;

/// The trigger at one end of a car, which reports what the moving train runs into.
class TrainCarCollision : public Engine::Component {
public:
    void OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) override;

    Engine::Event<Engine::Ref<TrainCarCollision>, Engine::Ref<Engine::Collider>> CollisionEvent;
};

/// One collision of a moving train's free end with something on the rails.
struct TrainCollisionInfo {
    bool IsFrontCollision() const;
    bool IsRearCollision() const;

    Engine::Ref<Trains::TrainCar> TrainCar;
    Engine::Ref<TrainCarCollision> TrainCarCollider;
    Engine::Ref<Engine::Collider> TargetCollider;
    float CollisionSpeed = 0;  ///< m/s of the car when it was built
};

/// A car on the rail. It stands on its wheel blocks, spline followers that roll at its speed; its body rides between
/// them and its couplings turn to its neighbours'. Rail positions ending in 01 are shares of the rail's length, the
/// others metres along it.
class TrainCar : public Engine::Component {
public:
    static void Describe(Engine::Fields<TrainCar>& fields);

    float Speed() const { return _speed; }
    /// m/s, the follow speed of every wheel block.
    void SetSpeed(float speed);

    /// Puts the car on a rail with its rear coupling at `railPosition` m, and lets it roll unless it is hidden.
    void SetOnRails(const Engine::Ref<Railroad>& railroad, float railPosition);
    /// Lays the wheel blocks along the rail behind one another, the rear coupling at `railPosition` m.
    void SetRailPosition(float railPosition);
    /// Hides the car and stills its wheels, or shows it and lets them roll.
    void SetOutOfGameArea(bool outOfGame);
    bool IsOutOfGameArea() const { return _isOutOfGameArea; }
    void SetIsOutOfGameArea(bool outOfGame) { _isOutOfGameArea = outOfGame; }
    /// Every wheel block has a spline; true for a car without any.
    bool IsOnRails() const;
    const std::vector<Engine::Ref<Engine::SplineFollower>>& WheelBlocks() const { return _wheelBlocksCache; }
    /// m from coupling to coupling.
    float Length() const { return _frontConnectorOffset - _rearConnectorOffset; }

    void ConnectToFrontCar(const Engine::Ref<TrainCar>& frontCar);
    void ConnectToRearCar(const Engine::Ref<TrainCar>& rearCar);
    /// Points a coupling at a neighbour's; with none it is hidden.
    static void SetConnectorLookAt(const Engine::Ref<Engine::LookAtConstraint>& connector,
                                   const Engine::Ref<Engine::Transform>& target);
    void SetTrain(const Engine::Ref<Trains::Train>& train);

    const Engine::Ref<Trains::Train>& GetTrain() const { return _train; }
    const Engine::Ref<Railroad>& GetRailroad() const { return _railroad; }
    const Engine::Ref<TrainCar>& RearCar() const { return _rearCar; }
    void SetRearCar(const Engine::Ref<TrainCar>& car) { _rearCar = car; }
    const Engine::Ref<TrainCar>& FrontCar() const { return _frontCar; }
    void SetFrontCar(const Engine::Ref<TrainCar>& car) { _frontCar = car; }
    const Engine::Ref<Engine::LookAtConstraint>& RearConnector() const { return _rearConnector; }
    const Engine::Ref<Engine::LookAtConstraint>& FrontConnector() const { return _frontConnector; }
    const Engine::Ref<TrainCarCollision>& RearCollider() const { return _rearCollider; }
    const Engine::Ref<TrainCarCollision>& FrontCollider() const { return _frontCollider; }
    float RearConnectorOffset() const { return _rearConnectorOffset; }
    float FrontConnectorOffset() const { return _frontConnectorOffset; }

    float RearToRearWheels() const { return _rearToRearWheels; }
    float FrontToFrontWheels() const { return _frontToFrontWheels; }
    float RearWheelsOffset() const { return _rearWheelsOffset; }
    float RearToRearWheels01 = 0;
    float FrontToFrontWheels01 = 0;
    float RearWheelsOffset01 = 0;

    float RearWheelsRailPosition01() const;
    float FrontWheelsRailPosition01() const;
    float RearWheelsRailPosition() const;
    float FronWheelsRailPosition() const;
    /// m along the rail of the car's origin.
    float RootRailPosition() const;
    float RootRailPosition01() const;
    float RearRailPosition() const { return RootRailPosition() + _rearConnectorOffset; }
    float FrontRailPosition() const { return RootRailPosition() + _frontConnectorOffset; }
    float RearRailPosition01() const;
    float FrontRailPosition01() const;

    /// Finds the wheel blocks among its descendants, rear first, and measures them against its couplings. Without an
    /// editor this runs on every car before it is put on a rail.
    void UpdateSizeMarkers();
    /// Puts it on its rail at its placement share.
    void UpdateRailPosition();

    /// Its free end has run into something while it moved.
    Engine::Event<TrainCollisionInfo> MovementCollisionEvent;
    Engine::Event<Engine::Ref<Trains::Train>, Engine::Ref<Trains::Train>> TrainChangedEvent;

protected:
    void OnCreated() override;

private:
    void OnCollision(const Engine::Ref<TrainCarCollision>& reporter, const Engine::Ref<Engine::Collider>& other);
    void UpdateFractions();
    float RailLength() const;

    Engine::Ref<Railroad> _railroad;
    float _railPositionForEditorContextMenuPlacement = 0;  ///< a share of the rail
    float _speed = 0;                                      ///< m/s
    bool _setOutOfGameAreaOnStart = false;
    bool _isOutOfGameArea = false;
    Engine::Ref<TrainCarCollision> _rearCollider;
    Engine::Ref<TrainCarCollision> _frontCollider;
    Engine::Ref<Engine::LookAtConstraint> _rearConnector;
    Engine::Ref<Engine::LookAtConstraint> _frontConnector;
    Engine::Ref<TrainCar> _rearCar;
    Engine::Ref<TrainCar> _frontCar;
    Engine::Ref<Engine::Transform> _trainCarBody;
    float _rearConnectorOffset = -2;                                     ///< m along its forward axis from its origin
    float _frontConnectorOffset = 2;                                     ///< m
    std::vector<Engine::Ref<Engine::SplineFollower>> _wheelBlocksCache;  ///< rear first
    float _rearToRearWheels = 0;                                         ///< m
    float _frontToFrontWheels = 0;                                       ///< m
    float _rearWheelsOffset = 0;                                         ///< m
    Engine::Ref<Trains::Train> _train;
};

namespace TrainCarExtensions {

/// Sets `trainCar` on the rail right behind `frontCar` (right ahead of it when reversed), coupling to coupling.
void PlaceNextToTrainCar(const Engine::Ref<TrainCar>& trainCar, const Engine::Ref<TrainCar>& frontCar,
                         bool revertDirection);

}  // namespace TrainCarExtensions

}  // namespace Template::Trains
