#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "support/World.h"

using namespace Engine;

namespace {

int livingMovements = 0;

struct SampleMovement : DataAsset {
    static void Describe(Fields<SampleMovement>& fields) { fields.Add("speed", &SampleMovement::speed); }
    SampleMovement() { ++livingMovements; }
    ~SampleMovement() override { --livingMovements; }
    float speed = 0;
};

struct SampleRoute : DataAsset {
    static void Describe(Fields<SampleRoute>& fields) { fields.Add("movement", &SampleRoute::movement); }
    Ref<SampleMovement> movement;
};

REGISTER_TYPE(SampleMovement, DataAsset);
REGISTER_TYPE(SampleRoute, DataAsset);

template <class T>
Ref<T> ReadWritten(std::string_view yaml) {
    // Each scene load reads its file anew, at the same place.
    return ContentNode::ParseYaml(yaml, "content/scenes/sample.yaml").As<Ref<T>>();
}

TEST(DataAssets, OneWrittenInsideAFileGoesOnceNoHandlePointsToItAndANamedOneStays) {
    Testing::World world;
    world.WriteContent("configs/sample/movement.yaml", "type: SampleMovement\nspeed: 7");
    const int namedId = Resources::LoadDataAsset("sample/movement").Id();
    const int before = livingMovements;

    const Ref<SampleMovement> held = ReadWritten<SampleMovement>("{speed: 3}");
    Ref<SampleRoute> route = ReadWritten<SampleRoute>("{movement: {speed: 5}}");
    for (int load = 0; load < 50; load++) ReadWritten<SampleMovement>("{speed: 4}");
    // The held ones, and the last one read, which goes at the next reading.
    EXPECT_EQ(livingMovements - before, 3);
    ASSERT_TRUE(held && route && route->movement);
    EXPECT_EQ(std::tuple(held->speed, route->movement->speed), std::tuple(3, 5));

    route = nullptr;
    for (int load = 0; load < 3; load++) ReadWritten<SampleMovement>("{speed: 4}");
    EXPECT_EQ(livingMovements - before, 2);
    EXPECT_EQ(Resources::LoadDataAsset("sample/movement").Id(), namedId);
    EXPECT_EQ(Resources::LoadDataAsset("sample/movement").As<SampleMovement>()->speed, 7);
}

}  // namespace
