#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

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

struct SamplePrice : DataAsset {
    static void Describe(Fields<SamplePrice>& fields) {
        fields.Required("amount", &SamplePrice::amount)
            .AtLeast(0)
            .Add("label", &SamplePrice::label)
            .Add("bonus", &SamplePrice::bonus)
            .NotBelow(0);
    }
    int amount = 0;
    std::string label;
    float bonus = 0;
};

struct SampleOffer : DataAsset {
    static void Describe(Fields<SampleOffer>& fields) { fields.Add("price", &SampleOffer::price); }
    Ref<SamplePrice> price;
};

struct OrbitMovement : DataAsset {
    static void Describe(Fields<OrbitMovement>&) {}
};

struct SampleFlight : DataAsset {
    static void Describe(Fields<SampleFlight>& fields) { fields.Add("orbit", &SampleFlight::orbit); }
    Ref<OrbitMovement> orbit;
};

REGISTER_TYPE(OrbitMovement, DataAsset);
REGISTER_TYPE(SampleFlight, DataAsset);
REGISTER_TYPE(SampleMovement, DataAsset);
REGISTER_TYPE(SampleRoute, DataAsset);
REGISTER_TYPE(SamplePrice, DataAsset);
REGISTER_TYPE(SampleOffer, DataAsset);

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

// A strict field written wrong, empty, left out or below its least damages the whole file, also where another file
// holds it, rather than being logged and read as its default; a mistake in another field is still logged and the rest
// read, and the least itself is taken. A field bounded below and not strict damages the file only below its least.
TEST(DataAssets, AStrictFieldThatCannotBeReadDamagesTheFile) {
    struct Case {
        const char* yaml;
        const char* told;
    };
    for (const Case& c : {
             Case{"{price: {amount: 5O}}", "'5O' is not a whole number"},
             Case{"{price: {amount: ~}}", "'amount' has no value"},
             Case{"{price: {label: Gold}}", "SamplePrice needs 'amount'"},
             Case{"{price: {amount: -1}}", "amount -1 is below 0"},
             Case{"{price: {amount: 5, bonus: -0.5}}", "bonus -0.5 is below 0"},
         }) {
        SCOPED_TRACE(c.yaml);
        Testing::World world;
        try {
            ReadWritten<SampleOffer>(c.yaml);
            ADD_FAILURE() << "read";
        } catch (const DamagedFile& error) {
            EXPECT_NE(std::string_view(error.what()).find(c.told), std::string_view::npos) << error.what();
        }
    }
    Testing::World world;
    world.AllowError("expected a single value");
    const Ref<SampleOffer> offer = ReadWritten<SampleOffer>("{price: {amount: 50, label: [1]}}");
    EXPECT_EQ(offer->price->amount, 50);
    EXPECT_EQ(world.Logged("expected a single value"), 1);
    EXPECT_EQ(ReadWritten<SampleOffer>("{price: {amount: 0}}")->price->amount, 0);

    // A field that is only bounded below is not strict: written wrong, it is logged and the rest read.
    world.AllowError("'x' is not a number");
    const Ref<SampleOffer> bounded = ReadWritten<SampleOffer>("{price: {amount: 7, bonus: x}}");
    EXPECT_EQ(std::tuple(bounded->price->amount, bounded->price->bonus), std::tuple(7, 0.0f));
    EXPECT_EQ(world.Logged("'x' is not a number"), 1);
    EXPECT_EQ(ReadWritten<SampleOffer>("{price: {amount: 1, bonus: 0}}")->price->bonus, 0);
}

// A file that is not there at all is damaged content, as one cut short is: a config named by a field, and a file that
// the engine reads by its own name (the palette, the layers), each end the load naming it, where they were logged and
// read as none, and what they set up failed on every use after (a lobby that never opened).
TEST(DataAssets, AFileThatIsNotThereDamagesTheLoadThatMeetsIt) {
    Testing::World world;
    world.WriteContent("configs/sample/movement.yaml", "type: SampleMovement\nspeed: 7");
    EXPECT_EQ(ReadWritten<SampleRoute>("{movement: sample/movement}")->movement->speed, 7);
    for (const auto& [read, told] : std::initializer_list<std::pair<std::function<void()>, const char*>>{
             {[] { ReadWritten<SampleRoute>("{movement: sample/gone}"); },
              "content/scenes/sample.yaml:1: unknown file in configs/ 'sample/gone'; did you mean 'sample/movement'?"},
             {[] { Content::ReadYaml("configs/gone.yaml"); }, "content/configs/gone.yaml: cannot be read"},
             {[] { Content::ReadCsv("tables/gone.csv"); }, "content/tables/gone.csv: cannot be read"},
         }) {
        SCOPED_TRACE(told);
        EXPECT_THAT(read, testing::ThrowsMessage<DamagedFile>(testing::StrEq(told)));
    }
}

// A field naming a config of another class says which class it asked for, with the article that it is read with.
TEST(DataAssets, AConfigOfAnotherClassIsLoggedNamingTheClassAskedFor) {
    Testing::World world;
    world.WriteContent("configs/sample/movement.yaml", "type: SampleMovement\nspeed: 7");
    world.AllowError("is not an OrbitMovement");
    EXPECT_FALSE(ReadWritten<SampleFlight>("{orbit: sample/movement}")->orbit);
    EXPECT_EQ(world.Logged("content/scenes/sample.yaml:1: 'sample/movement' is not an OrbitMovement"), 1);
}

}  // namespace

// The engine reads its physics and navigation settings by their own names when the first collider or path is made,
// where what fails is logged and the scene goes on: with the physics cut short, a battle opened whose gun could not
// fire and whose lorries could not drive, logging every frame, and the game crashed as it closed; with the navigation
// cut before its agent types, the first path threw on every frame and the game ended as it closed. They are read as
// the game starts, so that a damaged one ends it there, naming the file, as the fonts do.
TEST(DataAssets, DamagedPhysicsOrNavigationSettingsEndTheGameAsItStarts) {
    Testing::World world;
    const auto cut = [](const char* file) {
        const std::string shipped = Content::ReadText(file);
        return shipped.substr(0, shipped.size() / 2) + "\n  {[";
    };
    for (const auto& [file, damaged] : std::initializer_list<std::pair<const char*, std::string>>{
             {"configs/physics.yaml", cut("configs/physics.yaml")},
             {"configs/navigation.yaml", cut("configs/navigation.yaml")},
             {"configs/navigation.yaml", "type: NavigationSettings\nlayers: [Default, Ground]\n"}}) {
        const std::string shipped = Content::ReadText(file);
        world.WriteContent(file, damaged);
        EXPECT_THAT([&] { world.Restart(); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(file)))
            << damaged;
        EXPECT_FALSE(Engine::Application::IsRunning()) << damaged;
        world.WriteContent(file, shipped);
        world.Restart();
    }
}
