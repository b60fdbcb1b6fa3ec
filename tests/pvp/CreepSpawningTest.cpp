/*
 * Checks the timing, spacing and ownership of the creeps that a side's lines send out, and that a
 * line with nothing to send does not hold up the frame. The first test watches a prepared scene
 * frame by frame and keeps a record of each new child of Units, which it judges afterwards. The
 * second builds a minimal side in place.
 */
#include "battle/units/Unit.h"
#include "engine/core/Time.h"
#include "engine/scene/Scenes.h"
#include "pvp/creeps/PvpSpawner.h"
#include "pvp/match/PvpPlayer.h"
#include "pvp/world/PvpCreep.h"
#include "support/World.h"

namespace GameCore {
namespace {

using namespace Engine;

struct Arrival {
    float time;
    float previousFromSpawner;  ///< m; the one made before, at this one's making
};

TEST(CreepSpawning, APackOfThreeLeavesOneAtATimeAtEachPeriod) {
    Testing::World world;
    Scenes::LoadNow("tests/pvp-creeps");
    world.RunFrames();
    const Ref<Transform> units = Scenes::FindObject("Units")->GetTransform();
    const Ref<Transform> spawner = Scenes::FindObject("Spawner")->GetTransform();
    const Ref<PvpPlayer> side = Scenes::FindObject("Side")->Get<PvpPlayer>();

    std::vector<Arrival> arrivals;
    const float start = Time::Now();
    while (Time::Now() - start < 19) {
        world.RunFrames();
        // The number of records doubles as the index of the next child, which holds as long as no
        // creep leaves Units during the 19 s.
        while (std::ssize(arrivals) < units->ChildCount()) {
            const float previous =
                arrivals.empty() ? 0
                                 : Distance(units->Child(std::ssize(arrivals) - 1)->Position(), spawner->Position());
            arrivals.push_back({Time::Now() - start, previous});
        }
    }

    ASSERT_EQ(arrivals.size(), 6u) << "two packs of three in 19 s";
    EXPECT_LT(arrivals[0].time, 0.1f);
    EXPECT_GE(arrivals[3].time, 10.0f);
    EXPECT_LT(arrivals[3].time, 13.0f);
    // Indices 0 and 3 lead their packs and are left out; the others follow a creep of their own
    // pack, which must be 3 m clear of the spawner first.
    for (size_t i : {1u, 2u, 4u, 5u}) {
        SCOPED_TRACE(i);
        EXPECT_GE(arrivals[i].previousFromSpawner, 3.0f);
        EXPECT_GT(arrivals[i].time, arrivals[i - 1].time);
    }

    ASSERT_EQ(side->Creeps().size(), 6u);
    for (const Ref<PvpCreep>& creep : side->Creeps()) {
        EXPECT_EQ(creep->GetUnit()->TeamId(), side->Team().id);
        EXPECT_EQ(creep->Owner, side);
        EXPECT_EQ(creep->ScoreForDestruction(), 20);
    }
}

TEST(CreepSpawning, AnEmptyPackWithoutAPeriodTakesAFrameAPass) {
    Testing::World world;
    world.Place("{name: Units}");
    world.Place("{name: Spawner, PvpSpawner: {}}");
    world.Place("{name: Lane, ScenePathway: {}, PvpLine: {path: .}, children: [{name: End, position: [0, 0, 30]}]}");
    world.Place(
        "{name: Side, PvpPlayer: {team: {id: 3}, cannonRoot: ., cannonPositions: [], unitsRoot: /Units, "
        "spawnersAndLines: [{spawner: /Spawner, line: /Lane}]},"
        " PvpCreepLinesStarter: {player: ., lines: [{spawnPeriodSec: 0, creeps: []}]}}");
    // With no period and no creeps a pass has nothing to wait for, so one that did not give up the
    // frame would never let this call return.
    world.RunFrames(120);
    EXPECT_EQ(Scenes::FindObject("Units")->GetTransform()->ChildCount(), 0);
}

}  // namespace
}  // namespace GameCore
