/*
 * Checks three kinds of single instance: managers living in scenes, the toolkit's own singletons
 * and settings assets read from content files. The cases turn on what happens to a second
 * instance, or to a request made before there is a first one.
 */
#include <gmock/gmock.h>

#include "engine/content/Fields.h"
#include "support/World.h"
#include "toolkit/singletons/DataAssetResource.h"
#include "toolkit/singletons/GameSingleton.h"
#include "toolkit/singletons/Singleton.h"

using namespace Engine;

namespace {

struct TestManager : GameCore::GameSingleton<TestManager> {};
REGISTER_TYPE(TestManager, GameCore::GameSingleton<TestManager>);

struct TestSettings : Utils::DataAssetResource<TestSettings> {
    // Relative to the configs folder and without extension: it leads to
    // content/configs/Test/Settings.yaml.
    static constexpr Utils::PathAttribute ResourcePath{"Test/Settings"};
    static void Describe(Fields<TestSettings>& fields) { fields.Add("level", &TestSettings::level); }

    int level = 0;
};
REGISTER_TYPE(TestSettings, DataAsset);

TEST(Singletons, AReloadedSceneReplacesAManagerUnlessItSurvives) {
    for (const bool survives : {true, false}) {
        SCOPED_TRACE(survives);
        Testing::World world;
        // Doubled braces come out of fmt::format as single ones, which leaves one placeholder for
        // the flag.
        world.WriteContent(
            "scenes/Office.yaml",
            fmt::format("objects: [{{name: Manager, TestManager: {{shouldNotDestroySingleton: {}}}}}]", survives));
        EXPECT_FALSE(TestManager::Instance());
        Scenes::LoadNow("Office");
        const auto first = TestManager::Instance();
        // The scene brings its own Manager again. A surviving first one must win over it,
        // otherwise the new one takes over; either way one object remains.
        Scenes::LoadNow("Office");
        world.RunFrames();

        ASSERT_TRUE(TestManager::Instance());
        EXPECT_EQ(TestManager::Instance() == first, survives);
        EXPECT_EQ(Scenes::FindObjects("Manager").size(), 1u);
    }
}

TEST(Singletons, TheToolkitsOwnKeepTheFirstAndComplain) {
    struct Lamp : Template::Tools::Singleton_Component<Lamp> {};
    struct Till : Template::Tools::Singleton<Till> {};
    Testing::World world;
    world.AllowError("Trying to create another Singleton instance.");

    const auto lamp = world.Make<Lamp>();
    const auto secondLamp = world.Make<Lamp>("Second");
    world.RunFrames();
    EXPECT_EQ(Lamp::Instance(), lamp);
    // The surplus component is destroyed, but the object that carried it stays.
    EXPECT_TRUE(!secondLamp && Scenes::FindObject("Second"));

    const Till till, secondTill;
    // The first one constructed remains the instance, and the second merely logs the error.
    EXPECT_EQ(Till::Instance().Get(), &till);
    EXPECT_EQ(world.Logged("instance already exists"), 1);
}

TEST(Singletons, ADataAssetLoadsByItsPathOnceItIsThere) {
    struct Pathless : Template::Tools::ResourceCollection<Pathless> {};
    Testing::World world;
    EXPECT_FALSE(TestSettings::Instance());
    // What cannot go on without it is told of the file, not of an empty handle.
    EXPECT_THAT(Utils::Required<TestSettings>,
                testing::ThrowsMessage<DamagedFile>(testing::StrEq("content/configs/Test/Settings.yaml: is missing")));
    // The earlier failed lookup must not be remembered, or the file written now would not be
    // found.
    world.WriteContent("configs/Test/Settings.yaml", "{type: TestSettings, level: 3}");
    EXPECT_EQ(TestSettings::Instance()->level, 3);
    EXPECT_EQ(Utils::Required<TestSettings>().level, 3);
    // A class that declares no path is refused with an exception naming it, instead of giving an
    // empty handle as a missing file does.
    EXPECT_THAT(Pathless::Instance, testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("Pathless не задан")));
}

}  // namespace
