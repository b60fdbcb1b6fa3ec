#include "engine/physics/simulation/Projectiles.h"

#include "engine/physics/simulation/Space.h"

namespace Engine::Simulation {
namespace {

/// Allows for the ends of a long body that turns.
constexpr float SwingAllowance = 0.5f;  ///< m

/// The way of a projectile's ball through one step.
struct Sweep {
    Vector3 from;
    Vector3 to;
    float radius;
};

struct Crossing {
    const Fixture* fixture;
    float fraction;  ///< of the step
    SurfaceHit hit;
    Vector3 center;  ///< of the ball

    bool operator<(const Crossing& other) const {
        return std::pair(fraction, fixture->Id()) < std::pair(other.fraction, other.fixture->Id());
    }
};

/// The way is taken as the fixture sees it, so a plate that comes towards the shell cannot jump over it.
std::optional<Crossing> Cross(const Fixture& fixture, const Sweep& sweep) {
    const bool hasMoved = fixture.LastStepPose() != fixture.WorldPose();
    const Vector3 from =
        hasMoved ? fixture.WorldPose().ToWorld(fixture.LastStepPose().ToLocal(sweep.from)) : sweep.from;
    const Ray ray(from, sweep.to - from);
    if (ray.direction == Zero) return std::nullopt;

    const float length = Distance(from, sweep.to);
    const std::optional<SurfaceHit> hit = fixture.Cast(ray, sweep.radius, length);
    if (!hit) return std::nullopt;
    return Crossing{&fixture, hit->distance / length, *hit, ray.GetPoint(hit->distance)};
}

std::vector<Crossing> FindCrossings(const Fixture& nose, const Sweep& sweep) {
    Space& space = Space::Current();
    Bounds reach{sweep.from, Zero};
    reach.Encapsulate(sweep.to);

    std::vector<Crossing> crossings;
    const Bounds region = Padded(reach, sweep.radius + space.LongestMove() + SwingAllowance);
    // The crossings are sorted, so the order of the visits does not count.
    space.ForEachBodyIn(region, nose.GetBody()->Partners(), [&](const Body& other) {
        if (!nose.GetBody()->MayMeet(other)) return;
        for (const Fixture* fixture : other.Fixtures()) {
            if (!nose.Meets(*fixture)) continue;
            if (const auto crossing = Cross(*fixture, sweep)) crossings.push_back(*crossing);
        }
    });
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

class Volley {
public:
    explicit Volley(Encounters& encounters) : _encounters(encounters) {}

    void Fly(Body& projectile) {
        if (_struck.contains(projectile.Id())) return;
        Body::Flight flight = projectile.PlanFlight();
        const auto nose = std::ranges::find(projectile.Fixtures(), false, &Fixture::IsTrigger);
        if (nose != projectile.Fixtures().end()) Strike(**nose, flight);
        projectile.velocity += flight.velocityChange;
        projectile.Land(flight.end);
    }

private:
    /// Cuts the flight short at the first solid that the projectile has not touched yet.
    void Strike(const Fixture& nose, Body::Flight& flight) {
        Body& projectile = *nose.GetBody();
        const Vector3 extents = nose.GetShape().LocalBounds().Extents();
        const Sweep sweep{nose.WorldBounds().center,
                          (flight.end * nose.LocalPose()).ToWorld(nose.GetShape().LocalBounds().center),
                          std::min({extents.x, extents.y, extents.z})};

        for (const Crossing& crossing : FindCrossings(nose, sweep)) {
            Body& other = *crossing.fixture->GetBody();
            if (crossing.fixture->IsTrigger()) {
                _encounters.AddOverlap(nose, *crossing.fixture);
            } else if (!_struck.contains(other.Id()) && projectile.BeginsTouching(other)) {
                _encounters.AddContact(nose, *crossing.fixture, crossing.hit.point, crossing.hit.normal);
                _struck.insert(projectile.Id());
                if (other.IsProjectile()) {
                    other.BeginsTouching(projectile);
                    _struck.insert(other.Id());
                }
                flight.end.position += crossing.center - sweep.to;
                flight.velocityChange *= crossing.fraction;
                return;
            }
        }
    }

    Encounters& _encounters;
    std::set<int> _struck;  ///< the projectiles that have had their contact of this step
};

}  // namespace

void FlyProjectiles(std::span<Body* const> bodies, Encounters& encounters) {
    Volley volley(encounters);
    for (Body* body : bodies) {
        if (body->IsProjectile()) volley.Fly(*body);
    }
}

}  // namespace Engine::Simulation
