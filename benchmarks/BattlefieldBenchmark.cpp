/*
 * Measures the engine's physics and navigation on a field that each benchmark builds for itself.
 * Battlefield starts an application, lays the hills and scatters trees; Spawn and Somewhere then
 * place units on that ground at random points. TankDriver and Wanderer keep units moving by
 * picking a new goal whenever the old one is nearly reached, so the load does not die down.
 * BattlefieldFrame times whole frames, LineOfSight single raycasts, and BuildNavigation the first
 * navigation queries on a fresh field.
 */
#include <benchmark/benchmark.h>

#include "engine/Application.h"
#include "engine/content/Resources.h"
#include "engine/core/BuildInfo.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/terrain/Terrain.h"
#include "engine/scene/Scenes.h"

using namespace Engine;

namespace {

constexpr float FrameSeconds = 1.0f / 60;
constexpr float FieldRadius = 170.0f;  ///< m

// The circle's y becomes the world's z, since the ground lies in x and z. Without a current
// terrain the height is 0.
Vector3 Somewhere() {
    const Vector2 place = Random::InsideUnitCircle() * FieldRadius;
    const Ref<Terrain> terrain = Terrain::Current();
    const Vector3 point(place.x, 0, place.y);
    return {place.x, terrain ? terrain->HeightAt(point) : 0.0f, place.y};
}

Ref<SceneObject> Spawn(const char* name) { return Instantiate(Resources::LoadTemplate(name), Somewhere(), Identity); }

/// A bare engine with rolling ground and 300 trees: what physics and navigation cost without the game.
class Battlefield {
public:
    Battlefield()
        : application({.dataFolder = std::filesystem::temp_directory_path() / "ironhowl-benchmarks",
                       .contentOverlays = {std::filesystem::path(BuildInfo::SourceRoot()) / "tests/content"}}) {
        // The hills come before the trees, because Spawn asks the current terrain for the height
        // of each tree.
        Instantiate(Resources::LoadTemplate("physics/hills"));
        for (int tree = 0; tree < 300; ++tree) Spawn("physics/tree");
    }

    Application application;
};

/// Plans every frame and turns its turret, as a fighting tank does.
class TankDriver : public Component {
    void OnCreated() override {
        _agent = GetObject()->Add<NavigationAgent>(1);
        // The agent only plans: the wheels move the tank, and OnFrame hands the real position back
        // with SetNextPosition.
        _agent->SetUpdatePosition(false);
        _body = Get<Rigidbody>();
        _turret = GetTransform()->Find("Turret");
        _wheels = GetAllInChildren<WheelCollider>();
    }

    void OnFrame() override {
        if (_agent->RemainingDistance() < 8) _goal = Somewhere();
        _agent->SetDestination(_goal);
        _agent->SetNextPosition(GetTransform()->Position());
        _turret->Rotate(Up);

        // The angle is in radians, as the clamp, the cosine and the yaw rate below expect.
        const float turn = SignedAngle(GetTransform()->Forward(), _agent->DesiredVelocity(), Up) * DegToRad;
        const float steering = Clamp(turn, -0.7f, 0.7f) - _body->AngularVelocity().y;
        // Facing the goal at rest gives thrust 6 and, with no steering, torque 1500 * 6 = 9000 on
        // each wheel. With the goal at 90 degrees the cosine is 0 and steering is capped at 0.7,
        // so the two sides get 8400 in opposite directions and the tank turns on the spot.
        const float thrust = 6 * std::cos(turn) - Dot(_body->Velocity(), GetTransform()->Forward());
        for (const auto& wheel : _wheels) {
            const float side = Sign(wheel->GetTransform()->LocalPosition().x);
            wheel->SetMotorTorque(1500 * (thrust - 8 * side * steering));
        }
    }

    Ref<NavigationAgent> _agent;
    Ref<Rigidbody> _body;
    Ref<Transform> _turret;
    std::vector<Ref<WheelCollider>> _wheels;
    Vector3 _goal;
};

class Wanderer : public Component {
    void OnCreated() override { _agent = Get<NavigationAgent>(); }

    void OnFrame() override {
        if (_agent->RemainingDistance() < 1) _agent->SetDestination(Somewhere());
    }

    Ref<NavigationAgent> _agent;
};

/// One frame with that many tanks and twice as many soldiers, all on the move.
void BattlefieldFrame(benchmark::State& state) {
    Battlefield field;
    for (int index = 0; index < state.range(0); ++index) {
        Spawn("physics/tank")->Add<TankDriver>();
        Spawn("physics/soldier")->Add<Wanderer>();
        Spawn("physics/soldier")->Add<Wanderer>();
    }
    // One frame runs untimed, so that what happens only in the first frame after spawning stays
    // out of the figures.
    field.application.RunFrame(FrameSeconds);
    for (auto _ : state) field.application.RunFrame(FrameSeconds);
}

void LineOfSight(benchmark::State& state) {
    Battlefield field;
    for (auto _ : state) {
        const Vector3 from = Somewhere() + Up * 2.0f;
        const Vector3 way = Somewhere() + Up * 2.0f - from;
        benchmark::DoNotOptimize(Physics::Raycast({from, way}, Length(way)));
    }
}

/// Both meshes of a field 440 m square, from nothing.
void BuildNavigation(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const Battlefield field;
        state.ResumeTiming();
        // The answer is dropped; the query is there for the work that it sets off for each agent
        // type.
        for (int type = 0; type < Navigation::AgentTypeCount(); ++type) Navigation::NearestPoint(Zero, 1, {type});
    }
}

// At 60 frames a second, 3600 iterations are one minute of battle, the same for every size.
// Arg(60) means 60 tanks and 120 soldiers.
BENCHMARK(BattlefieldFrame)->Arg(0)->Arg(15)->Arg(60)->Iterations(3600)->Unit(benchmark::kMicrosecond);
BENCHMARK(LineOfSight)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuildNavigation)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
