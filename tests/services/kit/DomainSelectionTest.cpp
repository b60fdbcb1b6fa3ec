/*
 * Tests how a server domain is picked by racing candidates against scripted backends, how a set
 * sent by one backend is taken up one start later, and what replaces a stored set that cannot be
 * read. Race runs the selection directly in a World, while the second test goes through two whole
 * kit start-ups.
 */
#include "services/kit/infrastructure/DomainSelection.h"

#include "engine/storage/Preferences.h"
#include "support/Backend.h"

using namespace CorvellKit;
using namespace Engine;
using namespace Testing;

namespace {

OptionalText Race(World& world, DomainSet::Groups groups) {
    const auto race = DomainSelectionImpl::FindBestDomain(DomainSet(std::move(groups)));
    const auto running = world.Start(race.Execute());
    EXPECT_TRUE(world.RunUntil([&] { return !running.IsRunning(); }));
    return race.Result();
}

}  // namespace

TEST(DomainSelection, TheFirstGoodAnswerInSetOrderWins) {
    Backend broken, first, second;
    broken.On("", {.status = 500});
    World world;
    int checks = 0;
    DomainSelectionEvents::DomainCheckCompleted->SubscribeStatic([&] { ++checks; });

    EXPECT_EQ(Race(world, {{"global", {broken.Url(), first.Url()}}, {"RU", {second.Url(), first.Url()}}}), first.Url());
    // Four entries but three checks: first is listed in both groups and checked once.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(Race(world, {{"global", {broken.Url()}}}), std::nullopt);
    EXPECT_EQ(Race(world, {}), std::nullopt);
}

TEST(DomainSelection, TheBackendsSetIsRacedAtTheNextStart) {
    Backend configured, moved;
    const JSONObject domains{{"RU", JSONArray{moved.Url()}}};
    configured.On("/auth/domains", Backend::Envelope(0, {{"domains", domains}}));
    World world;
    configured.Configure();
    ASSERT_TRUE(RunKitStartUp(world));
    // The set arrived during this start, which must still not have contacted the domain it names.
    EXPECT_TRUE(moved.Requests().empty());

    world.Restart();
    configured.Configure();
    ASSERT_TRUE(RunKitStartUp(world));
    EXPECT_EQ(DomainSelectionEvents::SelectedDomain(), moved.Url());
    EXPECT_EQ(moved.Requests("/auth/launch").size(), 1u);
}

TEST(DomainSelection, AnUnreadableStoredSetGivesWayToTheBuiltInOne) {
    const StatServerConfig config{.DevelopStatServerUrl = "main",
                                  .DevelopDefaultDomainSet = {{"RU", "a"}, {"GLOBAL", "b"}, {"RU", "c"}}};
    for (const char* stored : {"", "{", "{}", R"({"Domains": {"RU": "a"}})", R"({"Domains": {"RU": [1]}})"}) {
        World world;
        Preferences::SetString("CorvellKit_ServerDomains_Develop", stored);
        // Both RU entries merge in their order into a and c, and DevelopStatServerUrl joins GLOBAL
        // behind b.
        EXPECT_EQ(DomainSetStorage::GetKnownDomainSet(Environment::Develop, config, false).ToJSON(),
                  R"({"Domains":{"RU":["a","c"],"GLOBAL":["b","main"]}})")
            << stored;
    }
}
