/*
 * Carries a body on its wheels by changing its velocities directly, once per step. It casts a ray
 * down through each wheel, turns the compression into a supporting impulse, and lets grips along
 * and across the wheel work against slip within what that support allows. The grips are solved
 * together over a few passes and keep their impulses as a start for the next step. Load shares and
 * the middle of the wheels must be worked out beforehand; contacts, compression, speed and spin
 * are left on the wheel colliders.
 */
#include "engine/physics/simulation/Vehicle.h"

#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/simulation/Space.h"

namespace Engine::Simulation {
namespace {

constexpr float Step = Time::PhysicsStep;
// Each grip changes the velocities that the others react to, so several passes are needed for them
// to agree.
constexpr int GripIterations = 4;
constexpr float RollingResistance = 0.02f;  ///< of the load, on a wheel that is not driven
constexpr float BumpStopStiffness = 3.0f;   ///< times the spring's, beyond the end of its travel
constexpr float LeastLoadShare = 0.25f;     ///< of an even share
constexpr float SteepestGround = 0.5f;      ///< the cosine of its angle to the body; beyond it is a wall

/// Tyre forces act this far from the height of the centre of mass towards the ground. At 1 a lorry overturns in any
/// sharp bend; at 0 it would not lean at all.
constexpr float Lean = 0.25f;

/// How fast the scrubbing of tracks of stiffness 1 slows a turn. 1/s.
constexpr float SkidDamping = 0.5f;

// Half the suspension's distance to either side of the rest position: 0.3 m gives 0.15 m. The
// minimum of 0.05 m matters because the spring's stiffness is divided by it.
float Travel(float suspensionDistance) { return std::max(suspensionDistance, 0.1f) * 0.5f; }

}  // namespace

// Keeps a bare pointer, so the collider must be removed before it is destroyed. The body is
// invalidated as its mass and load shares depend on the wheels.
void Vehicle::Add(WheelCollider& collider) {
    _wheels.push_back({&collider});
    _body.Invalidate();
}

void Vehicle::Remove(WheelCollider& collider) {
    std::erase_if(_wheels, [&](const Wheel& wheel) { return wheel.collider == &collider; });
    _body.Invalidate();
}

float Vehicle::Mass() const {
    float mass = 0.0f;
    for (const Wheel& wheel : _wheels) mass += wheel.collider->_mass;
    return mass;
}

bool Vehicle::IsDriven() const {
    return std::ranges::any_of(_wheels, [](const Wheel& wheel) { return wheel.collider->_motorTorque != 0.0f; });
}

// The inertia of half the mass placed at the wheels, with heights ignored. For 1000 kg and four
// wheels 1 m to the side and 2 m ahead or behind, the mean squares are 1 and 4, which gives (2000,
// 2500, 500). The tiny start keeps it above zero when the wheels are in line.
Vector3 Vehicle::LeastInertia(float mass) const {
    Vector3 spread = One * 1e-6f;
    for (const Wheel& wheel : _wheels) {
        const Vector3 arm = wheel.collider->_mount - _body.LocalCenterOfMass();
        spread += arm * arm / static_cast<float>(_wheels.size());
    }
    return 0.5f * mass * Vector3(spread.z, spread.x + spread.z, spread.x);
}

void Vehicle::ShareLoad() {
    const float evenShare = 1.0f / static_cast<float>(std::max<size_t>(_wheels.size(), 1));
    _middle = Zero;
    for (const Wheel& wheel : _wheels) _middle += wheel.collider->_mount * evenShare;

    // Starts above zero so that wheels in one line do not cause a division by zero.
    Vector3 spread = One * 1e-3f;
    for (const Wheel& wheel : _wheels) {
        const Vector3 offset = wheel.collider->_mount - _middle;
        spread += offset * offset;
    }
    // Shares that rise evenly towards the centre of mass keep the body level.
    const Vector3 slope = (_body.LocalCenterOfMass() - _middle) / spread * Vector3(1.0f, 0.0f, 1.0f);
    for (Wheel& wheel : _wheels) {
        // With four wheels 2 m ahead or behind and the centre of mass 0.5 m ahead of the middle,
        // the slope is 0.5 / 16. The front wheels get 0.25 + 0.0625 each and the rear ones 0.1875.
        const float share = evenShare + Dot(slope, wheel.collider->_mount - _middle);
        // The lower limit keeps some grip on a wheel far from the centre of mass; the shares may
        // then add up to more than 1.
        wheel.load = _body.Mass() * std::max(share, LeastLoadShare * evenShare);
    }
}

void Vehicle::Drive() {
    if (_wheels.empty()) return;
    _inverseInertia = _body.InverseInertia();
    FindGround();
    // All supports are found before any impulse is applied. Otherwise the first wheel's push would
    // change the sinking speed seen by the next.
    for (Wheel& wheel : _wheels) wheel.support = SpringImpulse(wheel);

    const bool skidSteering = IsSkidSteering();
    for (Wheel& wheel : _wheels) PrepareGrips(wheel, skidSteering);
    if (skidSteering) DampSkid();
    for (int iteration = 0; iteration < GripIterations; ++iteration) {
        for (Wheel& wheel : _wheels) {
            Resist(wheel.along);
            Resist(wheel.across);
        }
    }
    for (const Wheel& wheel : _wheels) Roll(wheel);
}

void Vehicle::StopWheels() const {
    for (const Wheel& wheel : _wheels) wheel.collider->_rpm = 0.0f;
}

void Vehicle::FindGround() {
    Bounds reach{_body.GetPose().ToWorld(_middle), Zero};
    for (const Wheel& wheel : _wheels) {
        const WheelCollider& collider = *wheel.collider;
        const float length = collider._radius + Travel(collider._suspensionDistance);
        // The wheel's ray reaches this far above and below the mount, so the box holds it however
        // the body is tilted.
        reach.Encapsulate(Bounds{_body.GetPose().ToWorld(collider._mount), One * 2.0f * length});
    }

    _near.clear();
    Space::Current().ForEachBodyIn(reach, [&](Body& other) {
        // Wheels do not stand on other vehicles, on projectiles or on the body's own kin.
        const bool isVehicle = other.IsSimulated() && !other.GetVehicle()._wheels.empty();
        if (isVehicle || other.IsProjectile() || other.IsKinOf(_body)) return;
        for (const Fixture* fixture : other.Fixtures()) {
            if (!fixture->IsTrigger() && fixture->WorldBounds().Intersects(reach)) _near.push_back(fixture);
        }
    });
    for (const Wheel& wheel : _wheels) CastWheel(*wheel.collider);
}

void Vehicle::CastWheel(WheelCollider& collider) const {
    const Pose& pose = _body.GetPose();
    const float travel = Travel(collider._suspensionDistance);
    const float headroom = collider._radius + travel;
    const Ray ray(pose.ToWorld(collider._mount + Up * headroom), pose.rotation * Down);
    const LayerMask ground = Space::Current().Partners(collider.GetObject()->Layer());

    float length = 2.0f * headroom;
    collider._groundHit.reset();
    for (const Fixture* fixture : _near) {
        if (!ground.Contains(fixture->Layer())) continue;
        const std::optional<SurfaceHit> hit = fixture->Cast(ray, 0.0f, length);
        if (!hit || hit->StartsInside()) continue;
        // Each hit shortens the ray, so a later fixture counts only if it is nearer to the top.
        length = hit->distance;
        const bool isWall = -Dot(hit->normal, ray.direction) < SteepestGround;
        // Against a wall, the push goes along the body's own up axis, so the spring does not shove
        // the body away sideways.
        collider._groundHit = WheelHit{hit->point, isWall ? -ray.direction : hit->normal};
    }
    // Zero at rest. With radius 0.4 m and travel 0.15 m the ray starts 0.55 m above the mount;
    // ground at 0.95 m gives 0. With no hit the length stays 1.1 m and the result is -0.15 m, a
    // wheel hanging at full travel.
    collider._compression = headroom + collider._radius - length;
}

/// The spring carries the wheel's load at the rest position and nothing at the end of its travel.
float Vehicle::SpringImpulse(const Wheel& wheel) const {
    const WheelCollider& collider = *wheel.collider;
    if (!collider._groundHit) return 0.0f;
    const auto [point, normal] = *collider._groundHit;
    const Vector3 gravity = Space::Current().Gravity();

    const float travel = Travel(collider._suspensionDistance);
    const float stiffness = Length(gravity) / travel;
    const float overshoot = Clamp(collider._compression - travel, 0.0f, travel);
    // Equals the travel at rest, which makes the acceleration exactly that of gravity. It is twice
    // that at the end of the travel, and the bump stop adds up to three more times, so the spring
    // alone reaches 5 g at most.
    const float squeeze = travel + std::min(collider._compression, travel) + BumpStopStiffness * overshoot;
    // One step of gravity is taken back out, so a body that has gained just that much speed does
    // not count as sinking.
    const float sinking = -Dot(_body.VelocityAt(point) - gravity * Step, normal);
    const float acceleration = stiffness * squeeze + 2.0f * collider._damping * std::sqrt(stiffness) * sinking;
    // Damping may outweigh the spring while the body rises, but the wheel must not pull it down to
    // the ground.
    return wheel.load * std::max(acceleration, 0.0f) * Step;
}

bool Vehicle::IsSkidSteering() const {
    constexpr float LeastDifference = 0.01f;  ///< m/s²
    float difference = 0.0f;
    for (const Wheel& wheel : _wheels) {
        const WheelCollider& collider = *wheel.collider;
        // Equal pulls on both sides cancel out, while opposed ones add up.
        difference += Sign(collider._mount.x - _middle.x) * collider._motorTorque / collider._radius;
    }
    return std::abs(difference) > LeastDifference * _body.Mass();
}

void Vehicle::PrepareGrips(Wheel& wheel, bool skidSteering) {
    const WheelCollider& collider = *wheel.collider;
    if (wheel.support == 0.0f) {
        // Forgets the old impulses, so that they are not applied again on landing. The zero limits
        // make `Resist` pass over the wheel.
        wheel.along = wheel.across = {};
        return;
    }
    const auto [point, normal] = *collider._groundHit;
    const Pose& pose = _body.GetPose();
    Vector3 arm = point - _body.CenterOfMass();
    Apply(normal, Cross(arm, normal), wheel.support);

    const Vector3 heading = pose.rotation * (AngleAxis(collider._steerAngle, Up) * Forward);
    const Vector3 along = Normalized(ProjectOnPlane(heading, normal));
    // Shortens the height of the arm after the support was applied with the full one. A centre of
    // mass 1.2 m above the ground feels tyre forces as if 0.3 m below it.
    arm -= normal * Dot(arm, normal) * (1.0f - Lean);

    const float traction = collider._grip * wheel.support;
    const float drive = Clamp(collider._motorTorque / collider._radius * Step, -traction, traction);
    Apply(along, Cross(arm, along), drive);

    const float rolling = drive == 0.0f ? RollingResistance * wheel.support : 0.0f;
    // Brakes and rolling resistance set how hard the wheel may resist, never beyond its traction.
    // Driven and without brakes, the limit is 0 and the wheel runs freely.
    Aim(wheel.along, along, arm, std::min(collider._brakeTorque / collider._radius * Step + rolling, traction));

    // Tracks that pull against each other are slipping already: they still keep the hull from sliding sideways, as if
    // all wheels were on the middle axle, but no longer from turning.
    if (skidSteering) arm -= pose.rotation * Forward * (collider._mount.z - _middle.z);
    Aim(wheel.across, Cross(normal, along), arm, traction * std::max(collider._sidewaysStiffness, 0.0f));
}

void Vehicle::Aim(Grip& grip, Vector3 direction, Vector3 arm, float limit) {
    grip.direction = direction;
    grip.lever = Cross(arm, direction);
    // The mass felt at the contact: pushing off centre also turns the body, which makes it easier
    // to move there.
    grip.mass = 1.0f / (1.0f / _body.Mass() + Dot(grip.lever, _inverseInertia * grip.lever));
    grip.limit = limit;
    // Last step's impulse, cut to the new limit, is applied at once. `Resist` then adds only
    // differences, so `impulse` must stay equal to what has been applied.
    grip.impulse = Clamp(grip.impulse, -limit, limit);
    Apply(grip.direction, grip.lever, grip.impulse);
}

void Vehicle::Apply(Vector3 direction, Vector3 lever, float impulse) {
    _body.velocity += direction * (impulse / _body.Mass());
    _body.angularVelocity += _inverseInertia * lever * impulse;
}

void Vehicle::Resist(Grip& grip) {
    if (grip.limit == 0.0f) return;
    const float slip = Dot(_body.velocity, grip.direction) + Dot(_body.angularVelocity, grip.lever);
    // The limit holds for the total, not for each pass, so a later pass can take back what an
    // earlier one gave too much. With a limit of 100, 80 applied and 50 more wanted, just 20 are
    // added.
    const float total = Clamp(grip.impulse - slip * grip.mass, -grip.limit, grip.limit);
    Apply(grip.direction, grip.lever, total - grip.impulse);
    grip.impulse = total;
}

void Vehicle::DampSkid() {
    float stiffness = 0.0f;
    for (const Wheel& wheel : _wheels) {
        // Wheels in the air add nothing but still count in the average, so a half-lifted hull is
        // slowed less.
        if (wheel.support > 0.0f) stiffness += wheel.collider->_sidewaysStiffness / static_cast<float>(_wheels.size());
    }
    const Vector3 turn = Project(_body.angularVelocity, _body.GetPose().rotation * Up);
    // Slows just the turn about the body's own up axis. The clamp keeps great stiffness from
    // reversing it.
    _body.angularVelocity -= turn * Clamp01(stiffness * SkidDamping * Step);
}

void Vehicle::Roll(const Wheel& wheel) const {
    constexpr float DegreesASecondPerRpm = 6.0f;
    WheelCollider& collider = *wheel.collider;
    if (wheel.support > 0.0f) {
        const float speed = Dot(_body.VelocityAt(collider._groundHit->point), wheel.along.direction);
        // 10 m/s on a radius of 0.5 m is 20 rad/s, or about 191 rpm. In the air a braked wheel
        // stops at once and a free one keeps its speed.
        collider._rpm = speed / collider._radius * RadToDeg / DegreesASecondPerRpm;
    } else if (collider._brakeTorque > 0.0f) {
        collider._rpm = 0.0f;
    }
    collider._spin = Repeat(collider._spin + collider._rpm * DegreesASecondPerRpm * Step, 360.0f);
    // The spring has already used the overshoot; from here on the wheel is taken to be no further
    // up than its travel allows.
    collider._compression = std::min(collider._compression, Travel(collider._suspensionDistance));
}

}  // namespace Engine::Simulation
