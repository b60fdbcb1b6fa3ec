/*
 * Asks the combat tables, the config registry and the kit's settings for data, and checks both the
 * answers and the errors given when an entry is absent, duplicated or of another class. Most cases
 * run on a fixture whose `world` can put a file's text in place before the look-up reads it.
 * Errors met during loading are checked in two moves: RunLoadingStep takes the request, then
 * world.RunFrames() throws what went wrong. The expected numbers and messages depend on the table
 * rows and on the folder each file is read from, so changing either means changing them here.
 */
#include "engine/content/Content.h"
#include "engine/content/LoadingStep.h"
#include "engine/content/UnfitFile.h"
#include "engine/core/BuildInfo.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/configs/CannonConfigs.h"
#include "game/configs/CombatConfigs.h"
#include "game/configs/HitEffectConfig.h"
#include "game/configs/UnitConfigs.h"
#include "game/configs/ValueConverters.h"
#include "services/kit/core/CorvellKitConfig.h"
#include "support/Rules.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {
namespace {

using namespace Engine;
using Configs = Testing::RulesTest;

TEST_F(Configs, UnitsAreScaledToTheRecommendedGun) {
    const auto* recommended =
        GradeRecommendationConfig::Instance()->GetData(CannonType::Artillery, {1, MissionMode::Main, 2});
    const UnitsData units = UnitsConfig::Instance()->GetUnitsData(recommended);

    // The figures belong to the gun recommended for campaign 1, main mission 2; another gun or
    // mission would give the same tank other values.
    const UnitData& tank = units.at(UnitName::Tank_Panzer4);
    EXPECT_EQ(tank.hp, 300);
    EXPECT_EQ(tank.damage, 50);
    EXPECT_EQ(tank.fullArmor, 31);
    EXPECT_EQ(tank.UnitPartsData->ArmorPlateHp, 60);
    EXPECT_EQ(tank.UnitPartsData->AoeDamage, 25);
    EXPECT_EQ(units.at(UnitName::Opel_Repair).damage, 0);
    // No recommendation arrives as a null pointer and gives an empty map, so a caller that then
    // uses at() gets an exception.
    EXPECT_TRUE(UnitsConfig::Instance()->GetUnitsData(nullptr).empty());
}

TEST_F(Configs, RicochetsGrowLikelierWithEachHitAndTheCrewTakesWholePercentsOff) {
    const auto ricochets = RicochetChanceConfig::Instance();
    // With 2 hits the chance is 20 before the crew counts. A crew value of -20.7 is cut to -20,
    // and 20 less 20 % is 16; using the fraction would give 15.86 and fail. A positive value adds
    // nothing, and -150 stops at 0 instead of going negative.
    for (auto [crew, chance] : {std::pair{-20.7f, 16.0f}, {30, 20}, {-150, 0}}) {
        EXPECT_FLOAT_EQ(ricochets->TotalChance(ArmorType::Heavy, 2, crew), chance);
    }
}

TEST_F(Configs, AimPointsAreDrawnByWeight) {
    const std::vector<AccuracyWeight> weights{{1, 30}, {2, 0}, {3, 10}};
    std::map<int, int> counts;
    for (int draw = 0; draw < 1000; ++draw) ++counts[AccuracyWeightConfig::GetRandomItem(weights)->point];
    // Weight 30 out of 40 is 750 draws in 1000. The spread of independent draws is about 14, so a
    // margin of 50 leaves room for chance.
    EXPECT_NEAR(counts[1], 750, 50);
    // An entry of weight 0 must not be drawn even though it stands between two that are.
    EXPECT_EQ(counts[2], 0);
}

TEST_F(Configs, WhatIsNotThereIsReported) {
    EXPECT_THROW(ConfigsProvider::GetConfig<EnergyConfig>(), std::out_of_range);
    EXPECT_THROW(CannonsConfig::Instance()->GetData(CannonType::AAGun, 1), std::out_of_range);
    // The enumerator is spelt Main, so a name that differs only in case is refused.
    EXPECT_THROW(MissionModeConverter().Convert("main"), std::invalid_argument);

    world.WriteContent("tables/UnitsDataConfig.csv", "unitName,hpCoef\nPuma,1\nPuma,2\n");
    EXPECT_THAT([] { UnitsConfig::Instance(); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("UnitsDataConfig.csv:3")));
}

// A class's entry deleted from the registry, or holding another class, leaves the step of loading that asks for it
// unable to finish, its cover up for good: the game ends naming the file, as on a damaged one. Asked for outside a step
// of loading, it is the registry's own error.
TEST_F(Configs, AnEntryThatIsNotThereOrHoldsAnotherClassEndsTheLoadingStepThatAsksForItNamingIt) {
    const auto ask = [] { ConfigsProvider::GetConfig<EnergyConfig>(); };
    RunLoadingStep(ask);
    EXPECT_THAT(
        [&] { world.RunFrames(); },
        testing::ThrowsMessage<DamagedFile>(testing::StrEq("content/configs/registry/EnergyConfig.yaml: is missing")));

    // The entry now exists and is well formed, but its type names another class, which gives a
    // different message from a missing file.
    world.WriteContent("configs/registry/EnergyConfig.yaml",
                       "type: HitEffectConfig\ndefaultHitEffectName: Ground\nhitEffects: [{name: Ground}]\n");
    RunLoadingStep(ask);
    EXPECT_THAT([&] { world.RunFrames(); },
                testing::ThrowsMessage<DamagedFile>(testing::StrEq(
                    "content/configs/registry/EnergyConfig.yaml: holds a HitEffectConfig, not an EnergyConfig")));
    // The same request made directly throws at once, and its message has the path without the
    // content/ folder.
    EXPECT_THAT(ask, testing::ThrowsMessage<std::out_of_range>(
                         testing::StrEq("configs/registry/EnergyConfig.yaml does not hold an EnergyConfig")));
}

// So do the services kit's settings, which the start loads by their path, holding another class.
TEST_F(Configs, KitSettingsHoldingAnotherClassEndTheLoadingStepThatAsksForThemNamingWhatTheyHold) {
    const std::string file = "configs/CorvellKit/CorvellKitConfig.yaml";
    world.WriteContent(file, "type: HitEffectConfig\ndefaultHitEffectName: Ground\nhitEffects: [{name: Ground}]\n");
    const auto ask = [] { CorvellKit::CorvellKitConfig::Get(); };
    RunLoadingStep(ask);
    EXPECT_THAT([&] { world.RunFrames(); },
                testing::ThrowsMessage<DamagedFile>(
                    testing::StrEq("content/" + file + ": holds a HitEffectConfig, not a CorvellKitConfig")));
    // Outside a step the message says not found, although the file is there and holds another
    // class.
    EXPECT_THAT(ask, testing::ThrowsMessage<std::logic_error>(testing::HasSubstr("CorvellKitConfig not found")));
}

// The player's game reads the kit's settings from release/, over content/: a message names the file that was read.
TEST_F(Configs, AFileIsNamedInTheFolderThatItIsReadFrom) {
    const std::string kit = "configs/CorvellKit/CorvellKitConfig.yaml";
    world.WriteContent("configs/written.yaml", "a: 1\n");
    EXPECT_EQ(Content::Named(kit), "content/" + kit);
    EXPECT_EQ(Content::Named("configs/written.yaml"), "content/configs/written.yaml");
    // This template is found under tests/content, so the folder in the name depends on the file.
    EXPECT_EQ(Content::Named("templates/physics/tank.yaml"), "tests/content/templates/physics/tank.yaml");

    Content::SetOverlays({std::filesystem::path(BuildInfo::SourceRoot()) / "release"});
    EXPECT_EQ(Content::Named(kit), "release/" + kit);
    // A path that no overlay holds is named under content/, which is why a missing registry entry
    // is reported there.
    EXPECT_EQ(Content::Named("configs/nothing.yaml"), "content/configs/nothing.yaml");
}

TEST(UnfitFile, NamesAClassWithTheArticleItIsReadWith) {
    // The first letter does not settle the article: UnitsDataConfig and UIStateCollection take
    // "a", but UpgradeTables takes "an".
    for (auto [name, read] : {std::pair{"HitEffectConfig", "a HitEffectConfig"},
                              {"EnergyConfig", "an EnergyConfig"},
                              {"ObjectConfig", "an ObjectConfig"},
                              {"UnitsDataConfig", "a UnitsDataConfig"},
                              {"UIStateCollection", "a UIStateCollection"},
                              {"UpgradeTables", "an UpgradeTables"}}) {
        EXPECT_EQ(WithArticle(name), read);
    }
}

TEST_F(Configs, AHitLooksLikeWhatWasHit) {
    world.WriteContent("configs/registry/HitEffectConfig.yaml", R"(
type: HitEffectConfig
defaultHitEffectName: Ground
hitEffects: [{name: Ground}, {name: Metal, linkedMaterials: [steel]}, {name: Wreck}, {name: Water, linkedTextures: [water]}])");
    // Only the collider is filled in, so the effect has to be worked out from it and the objects
    // around it.
    const auto surfaceOf = [](const Ref<SceneObject>& object) {
        return ConfigsProvider::GetConfig<HitEffectConfig>()
            ->GetData(Contact{.collider = object->GetInChildren<Collider>()})
            ->name;
    };

    EXPECT_EQ(surfaceOf(world.Place("{BoxCollider: {}}")), "Ground");
    // Water lists no linkedMaterials, so this match comes through its linkedTextures.
    EXPECT_EQ(surfaceOf(world.Place("{BoxCollider: {material: water}}")), "Water");
    // An override naming an effect that the config lacks is passed over, and the steel material
    // decides.
    EXPECT_EQ(surfaceOf(world.Place("{BoxCollider: {material: steel}, HitEffectOverride: {hitEffectName: Unknown}}")),
              "Metal");

    // The override sits on the root and the collider on a child. The root's Metal must win over
    // the Water that the hull's own material would give.
    const auto tank =
        world.Place(R"({Rigidbody: {}, HitEffectOverride: {hitEffectName: Metal, hitEffectNameAfterDeath: Wreck},
                                      children: [{name: Hull, BoxCollider: {material: water}}]})");
    EXPECT_EQ(surfaceOf(tank), "Metal");
    // Death() switches the override to its second name, so the same collider now gives Wreck.
    tank->Get<HitEffectOverride>()->Death();
    EXPECT_EQ(surfaceOf(tank), "Wreck");
}

}  // namespace
}  // namespace GameCore
