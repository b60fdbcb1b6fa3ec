/*
 * Places a car on a rail through its wheel blocks and reads its position back from them.
 * UpdateSizeMarkers orders the blocks from rear to front and measures the car in metres;
 * SetOnRails turns these measures into shares of the rail's length, on which the positions of the
 * car's ends rely. Coupling aims the connectors at the neighbours and leaves the colliders active
 * just at free ends, whose hits reach MovementCollisionEvent.
 */
#include "toolkit/trains/TrainCar.h"

#include "engine/animation/Constraints.h"
#include "engine/animation/Spline.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "toolkit/trains/Railroad.h"
#include "toolkit/trains/Train.h"

namespace Template::Trains {

REGISTER_TYPE(TrainCar, Engine::Component);
REGISTER_TYPE(TrainCarCollision, Engine::Component);

namespace {

constexpr float LeastCollisionSpeed = 0.1f;  ///< m/s; a standing train hits nothing

}  // namespace

void TrainCarCollision::OnTriggerEnter(const Engine::Ref<Engine::Collider>& other) {
    // Passes itself along so that the car can tell which of its ends was hit.
    CollisionEvent.Raise(this, other);
}

bool TrainCollisionInfo::IsFrontCollision() const {
    // The null checks matter: without them a missing reporter would equal a missing front collider
    // and count as a hit.
    return TrainCar && TrainCarCollider && TrainCar->FrontCollider() == TrainCarCollider;
}

bool TrainCollisionInfo::IsRearCollision() const {
    return TrainCar && TrainCarCollider && TrainCar->RearCollider() == TrainCarCollider;
}

// OnCreated does not measure the car. The order of the wheel blocks and the offsets come from
// these fields, so UpdateSizeMarkers has to run again whenever the car's shape changes.
void TrainCar::Describe(Engine::Fields<TrainCar>& fields) {
    fields.Add("railroad", &TrainCar::_railroad)
        .Add("railPositionForEditorContextMenuPlacement", &TrainCar::_railPositionForEditorContextMenuPlacement)
        .Add("speed", &TrainCar::_speed)
        .Add("setOutOfGameAreaOnStart", &TrainCar::_setOutOfGameAreaOnStart)
        .Add("isOutOfGameArea", &TrainCar::_isOutOfGameArea)
        .Add("rearCollider", &TrainCar::_rearCollider)
        .Add("frontCollider", &TrainCar::_frontCollider)
        .Add("rearConnector", &TrainCar::_rearConnector)
        .Add("frontConnector", &TrainCar::_frontConnector)
        .Add("rearCar", &TrainCar::_rearCar)
        .Add("frontCar", &TrainCar::_frontCar)
        .Add("trainCarBody", &TrainCar::_trainCarBody)
        .Add("rearConnectorOffset", &TrainCar::_rearConnectorOffset)
        .Add("frontConnectorOffset", &TrainCar::_frontConnectorOffset)
        .Add("wheelBlocksCache", &TrainCar::_wheelBlocksCache)
        .Add("rearToRearWheels", &TrainCar::_rearToRearWheels)
        .Add("frontToFrontWheels", &TrainCar::_frontToFrontWheels)
        .Add("rearWheelsOffset", &TrainCar::_rearWheelsOffset)
        .Add("train", &TrainCar::_train);
}

void TrainCar::SetSpeed(float speed) {
    // Kept as well as passed on, because SetRailPosition gives it to the blocks again and
    // OnCollision judges hits by it.
    _speed = speed;
    for (const Engine::Ref<Engine::SplineFollower>& block : _wheelBlocksCache) block->SetSpeed(speed);
}

void TrainCar::SetOnRails(const Engine::Ref<Railroad>& railroad, float railPosition) {
    if (!railroad) throw std::invalid_argument("railroad");
    _railroad = railroad;
    // Has to follow the assignment above, since the shares are worked out from the new railway's
    // length.
    UpdateFractions();
    SetRailPosition(railPosition);
    if (!_isOutOfGameArea) {
        for (const Engine::Ref<Engine::SplineFollower>& block : _wheelBlocksCache) block->SetFollowing(true);
    }
}

// Takes the place of the car's rear end in metres and needs a railway that is already set. With
// the rear at 10, the rear wheels 1.5 m further on and a second block 8 m ahead, the blocks go to
// 11.5 and 19.5.
void TrainCar::SetRailPosition(float railPosition) {
    float distance = railPosition + _rearToRearWheels;
    for (size_t i = 0; i < _wheelBlocksCache.size(); i++) {
        const Engine::Ref<Engine::SplineFollower>& block = _wheelBlocksCache[i];
        // Measured before this block is put on the spline, because moving it would change its
        // distance to the next one.
        const float spacing = i + 1 < _wheelBlocksCache.size()
                                  ? Engine::Distance(block->GetTransform()->Position(),
                                                     _wheelBlocksCache[i + 1]->GetTransform()->Position())
                                  : 0.0f;
        block->SetSpline(_railroad->Spline());
        // Just the wheels must fit; the ends of the car may overhang the rail. A rear at -1 is
        // accepted if the wheels sit 1.5 m further on, at 0.5. Blocks handled before the one that
        // fails have already been moved.
        if (distance < 0.0f || distance > _railroad->Length()) {
            throw std::logic_error("Все колесные пары вагона не помещаются на рельсы");
        }
        block->SetDistance(distance);
        block->SetSpeed(_speed);
        distance += spacing;
    }
}

void TrainCar::SetOutOfGameArea(bool outOfGame) {
    _isOutOfGameArea = outOfGame;
    GetObject()->SetActive(!outOfGame);
    for (const Engine::Ref<Engine::SplineFollower>& block : _wheelBlocksCache) {
        // A car without a railway stays still even when it returns to the game area.
        block->SetFollowing(!outOfGame && _railroad);
    }
}

bool TrainCar::IsOnRails() const {
    // True for a car without wheel blocks as well, so OnCreated does not try to place such a car.
    return std::all_of(_wheelBlocksCache.begin(), _wheelBlocksCache.end(),
                       [](const Engine::Ref<Engine::SplineFollower>& block) { return block->GetSpline(); });
}

// Changes this car's side alone; the neighbour needs its own ConnectToRearCar, and Train::Init
// makes both calls.
void TrainCar::ConnectToFrontCar(const Engine::Ref<TrainCar>& frontCar) {
    _frontCar = frontCar;
    SetConnectorLookAt(_frontConnector,
                       frontCar && frontCar->RearConnector() ? frontCar->RearConnector()->GetTransform() : nullptr);
    // A coupled end stops reporting hits, so neighbours in a chain do not collide with each other.
    if (_frontCollider) _frontCollider->GetObject()->SetActive(!frontCar);
}

void TrainCar::ConnectToRearCar(const Engine::Ref<TrainCar>& rearCar) {
    _rearCar = rearCar;
    SetConnectorLookAt(_rearConnector,
                       rearCar && rearCar->FrontConnector() ? rearCar->FrontConnector()->GetTransform() : nullptr);
    if (_rearCollider) _rearCollider->GetObject()->SetActive(!rearCar);
}

void TrainCar::SetConnectorLookAt(const Engine::Ref<Engine::LookAtConstraint>& connector,
                                  const Engine::Ref<Engine::Transform>& target) {
    if (!connector) return;
    // A connector without a partner is hidden. The empty target is still written below, so the old
    // partner is not kept.
    connector->GetObject()->SetActive(static_cast<bool>(target));
    const Engine::LookAtConstraint::Source source{target, 1.0f};
    // The first source is reused, so coupling again does not pile up targets.
    if (connector->SourceCount() > 0) {
        connector->SetSource(0, source);
    } else {
        connector->AddSource(source);
    }
}

void TrainCar::SetTrain(const Engine::Ref<Trains::Train>& train) {
    if (train == _train) return;
    // Stored before the event, so a handler that asks the car already gets the new train. Setting
    // the same train again raises nothing.
    const Engine::Ref<Trains::Train> old = std::exchange(_train, train);
    TrainChangedEvent.Raise(train, old);
}

float TrainCar::RearWheelsRailPosition01() const {
    return _wheelBlocksCache.empty() ? 0.0f : _wheelBlocksCache.front()->Fraction();
}

float TrainCar::FrontWheelsRailPosition01() const {
    return _wheelBlocksCache.empty() ? 0.0f : _wheelBlocksCache.back()->Fraction();
}

float TrainCar::RearWheelsRailPosition() const { return RearWheelsRailPosition01() * RailLength(); }

float TrainCar::FronWheelsRailPosition() const { return FrontWheelsRailPosition01() * RailLength(); }

float TrainCar::RootRailPosition() const {
    // The offset is the rear wheels' place on the car's own axis, negative when they lie behind
    // its root: wheels at 11.5 with an offset of -4 put the root at 15.5.
    return _wheelBlocksCache.empty() ? 0.0f : RearWheelsRailPosition() - _rearWheelsOffset;
}

float TrainCar::RootRailPosition01() const { return RearWheelsRailPosition01() - RearWheelsOffset01; }

float TrainCar::RearRailPosition01() const {
    // Clamped because an end may overhang the rail: wheels at 0.004 less a share of 0.0075 would
    // give -0.0035, which becomes 0.
    return std::clamp(RearWheelsRailPosition01() - RearToRearWheels01, 0.0f, 1.0f);
}

float TrainCar::FrontRailPosition01() const {
    return std::clamp(FrontWheelsRailPosition01() + FrontToFrontWheels01, 0.0f, 1.0f);
}

void TrainCar::UpdateSizeMarkers() {
    const Engine::Ref<Engine::Transform> own = GetTransform();
    // Inactive objects are included because a car outside the game area is switched off and would
    // otherwise seem to have no wheels.
    _wheelBlocksCache = GetObject()->GetAllInChildren<Engine::SplineFollower>(Engine::Inactive::Include);
    const auto forward = [&own](const Engine::Ref<Engine::SplineFollower>& block) {
        // Taken along the car's own axis, so the order and the measures do not depend on where the
        // car stands or which way it faces.
        return own->InverseTransformPoint(block->GetTransform()->Position()).z;
    };
    // The rest of the class takes the first block for the rear and the last for the front, the
    // opposite of a train's list of cars, which begins at the front.
    std::stable_sort(_wheelBlocksCache.begin(), _wheelBlocksCache.end(),
                     [&](const auto& a, const auto& b) { return forward(a) < forward(b); });
    if (_wheelBlocksCache.empty()) {
        Engine::Log::Error("Wheel blocks not found!");
        // Leaves the earlier measures as they are; the lines below need at least one block.
        return;
    }
    _rearToRearWheels = std::abs(_rearConnectorOffset - forward(_wheelBlocksCache.front()));
    _frontToFrontWheels = std::abs(_frontConnectorOffset - forward(_wheelBlocksCache.back()));
    _rearWheelsOffset = forward(_wheelBlocksCache.front());
}

void TrainCar::UpdateRailPosition() {
    if (!_railroad) {
        Engine::Log::Error("Необходимо сначала задать параметр Railroad.");
        return;
    }
    // The setting is a share and SetOnRails wants metres: 0.25 on a rail of 200 m gives 50.
    SetOnRails(_railroad, _railPositionForEditorContextMenuPlacement * _railroad->Length());
    for (const Engine::Ref<Engine::SplineFollower>& block : _wheelBlocksCache) {
        // Replaces what SetOnRails decided: a car that is to leave the game area at the start does
        // not follow the rail.
        block->SetFollowing(!_setOutOfGameAreaOnStart);
    }
}

void TrainCar::OnCreated() {
    for (const Engine::Ref<TrainCarCollision>& collider : {_rearCollider, _frontCollider}) {
        if (collider) collider->CollisionEvent.Subscribe(this, &TrainCar::OnCollision);
    }
    SetSpeed(_speed);
    // A car that content has not placed yet starts with its rear at the beginning of the rail.
    if (!IsOnRails() && _railroad) SetOnRails(_railroad, 0.0f);
    if (_setOutOfGameAreaOnStart) SetOutOfGameArea(true);
    SetTrain(_train);
    ConnectToRearCar(_rearCar);
    ConnectToFrontCar(_frontCar);
}

void TrainCar::OnCollision(const Engine::Ref<TrainCarCollision>& reporter, const Engine::Ref<Engine::Collider>& other) {
    // The size of the speed counts, so reversing hits too: -3 passes and 0.05 is ignored.
    if (std::abs(_speed) < LeastCollisionSpeed) return;
    const TrainCollisionInfo info{this, reporter, other, _speed};
    if (reporter == _frontCollider || reporter == _rearCollider) MovementCollisionEvent.Raise(info);
}

// Without a rail length the shares become 0 instead of dividing by zero; 1.5 m on 200 m gives
// 0.0075. UpdateSizeMarkers changes the metres alone, so the shares follow at the next SetOnRails.
void TrainCar::UpdateFractions() {
    const float length = RailLength();
    RearToRearWheels01 = length > 0.0f ? _rearToRearWheels / length : 0.0f;
    FrontToFrontWheels01 = length > 0.0f ? _frontToFrontWheels / length : 0.0f;
    RearWheelsOffset01 = length > 0.0f ? _rearWheelsOffset / length : 0.0f;
}

float TrainCar::RailLength() const { return _railroad ? _railroad->Length() : 0.0f; }

namespace TrainCarExtensions {

// Sets the car directly and so needs it to have a railway already. Running forward, a front car
// with its root at 40 and a rear connector at -5.5 ends at 34.5; a car 11 m long then gets its
// rear at 23.5, and the two ends meet.
void PlaceNextToTrainCar(const Engine::Ref<TrainCar>& trainCar, const Engine::Ref<TrainCar>& frontCar,
                         bool revertDirection) {
    const float length = trainCar->Length();
    const float rear = frontCar->RootRailPosition() + frontCar->RearConnectorOffset();
    trainCar->SetRailPosition(revertDirection ? rear + length : rear - length);
}

}  // namespace TrainCarExtensions

}  // namespace Template::Trains
