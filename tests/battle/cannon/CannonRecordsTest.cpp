/*
 * Checks the plain records behind a gun: keys and templates read from text, modifiers totalled by
 * source, and the damage and reload times worked out from them. Most cases fill a record, change
 * its modifiers and then read a total, which must reflect the modifiers present at that moment.
 * Copies get special care, because a cloned damage record shares its modifiers while a copied
 * config must not.
 */
#include "battle/cannon/records/CannonCollection.h"
#include "battle/cannon/records/CannonConfig.h"
#include "battle/cannon/records/CannonKey.h"
#include "engine/content/Fields.h"
#include "support/World.h"

namespace GameCore {
namespace {

TEST(CannonKey, ReadsBackOnlyItsOwnTextForm) {
    const CannonKey key{CannonType::AAGun, 3};
    EXPECT_EQ(CannonKeyHelper::TryParse(key.ToString()), key);
    // The type may also be written as its number, which is 2 for AAGun.
    EXPECT_EQ(CannonKeyHelper::TryParse("2 3"), key);
    for (const char* text : {"", "Artillery", "Mortar 3", "Artillery x"})
        EXPECT_FALSE(CannonKeyHelper::TryParse(text)) << text;
}

TEST(CannonInfo, LoadsItsTemplatesWhenFirstAskedForAndNamesAMissingOne) {
    using namespace Engine;
    Testing::World world;
    world.WriteContent("templates/sample/gun.yaml", "position: [1, 0, 0]");
    const auto read = [](std::string_view text) {
        return ContentNode::ParseYaml(text, "content/configs/guns.yaml").As<CannonInfo>();
    };
    const CannonInfo info = read("{cannonID: 3, templateLOD: templates/sample/gun}");
    // Rewritten after the record was read: finding x = 2 shows that TemplateLOD() loads the file,
    // not the parsing.
    world.WriteContent("templates/sample/gun.yaml", "position: [2, 0, 0]");
    EXPECT_EQ(info.TemplateLOD()->GetTransform()->Position(), Vector3(2, 0, 0));
    EXPECT_FALSE(info.HangarTemplate());

    world.AllowError("sample/gnu");
    EXPECT_FALSE(read("{cannonID: 3, hangarTemplate: templates/sample/gnu}").HangarTemplate());
    EXPECT_EQ(world.Logged("configs/guns.yaml:1: unknown file in templates/ 'sample/gnu'; did you mean 'sample/gun'?"),
              1);
}

TEST(Modifiers, ASourceNeverStacksAndPercentagesAreSummed) {
    PercentModifiers factors;
    EXPECT_EQ(factors.Value(), 1);
    factors.AddModifier("Crew", 1.5f);
    factors.AddModifier("Crew", 1.1f);
    // The second "Crew" has replaced 1.5 by 1.1, and sources are summed as they stand: 1.1 + 1.2 =
    // 2.3. An empty set gives 1, the neutral factor.
    factors.AddModifier("Upgrade", 1.2f);
    EXPECT_FLOAT_EQ(factors.Value(), 2.3f);

    EXPECT_TRUE(factors.RemoveModifier("Crew"));
    EXPECT_FALSE(factors.RemoveModifier("Crew"));
    factors.Clear();
    EXPECT_EQ(factors.Value(), 1);
}

TEST(DamageData, TheBaseIsRoundedDownAndTheAdditionUp) {
    struct Case {
        float percent;
        float added;
        int damage;
    };
    // First case: 100 * 1.15 = 115, and the added 7.3 is scaled too, to 8.395, then rounded up to
    // 9, which makes 124. The last case guards against float error: 0.29f lies just below 0.29,
    // yet must not give 28.
    for (auto [percent, added, damage] : {Case{1.15f, 7.3f, 124}, {1, 0.01f, 101}, {1.1f, 0, 110}, {0.29f, 0, 29}}) {
        DamageData hit;
        hit.baseDamage = 100;
        hit.DamagePercentModifiers->AddModifier("Crew", percent);
        hit.DamageModifiers->AddModifier("Upgrade", added);
        EXPECT_EQ(hit.TotalDamage(), damage) << percent << " " << added;
    }
}

TEST(DamageData, ACloneSharesTheModifiersButNotWhatAHitWrites) {
    DamageData pattern;
    pattern.baseDamage = 10;
    pattern.critDamage = 1.5f;
    const auto shot = pattern.Clone();
    // Added after cloning, yet it counts for the shot: 10 * (1.5 + 0.5) * 0.99 = 19.8, cut to 19.
    pattern.CritDamageModifiers->AddModifier("Crew", 0.5f);
    shot->IsCritical = true;
    shot->Multiplier = 0.99f;

    EXPECT_EQ(shot->TotalDamage(), 19);
    EXPECT_EQ(pattern.TotalDamage(), 10);
}

TEST(DamageData, FadesBeyondTheOptimalRange) {
    // The 50 is a percentage of the optimal range: half of 200 puts the end of the fade 100
    // farther out, so 250 lies half way along the curve. Beyond the end the last value holds.
    FalloffDamageData falloff{50, Engine::Curve::Linear(0, 1, 1, 0.5f)};
    for (auto [range, multiplier] : {std::pair{200, 1.0f}, {250, 0.75f}, {900, 0.5f}}) {
        EXPECT_FLOAT_EQ(falloff.GetDamageMultiplier(200, range), multiplier);
    }
    // Without a width to fade over, a shot past the optimal range takes the curve's end value at
    // once.
    falloff.falloffRange = 0;
    EXPECT_FLOAT_EQ(falloff.GetDamageMultiplier(200, 201), 0.5f);
}

TEST(CannonConfig, ACopySharesNothingWithItsAsset) {
    Testing::World world;
    world.WriteContent("configs/test-gun.yaml", "{type: CannonConfig, damageData: {baseDamage: 30}}");
    const auto asset = Engine::Resources::Load<CannonConfig>("test-gun");
    const auto copy = asset->Copy();
    // Copy() has to duplicate the modifiers behind the pointer, or the asset would read 35 as
    // well.
    copy->damageData.DamageModifiers->AddModifier("Damage", 5);

    EXPECT_EQ(copy->damageData.BaseDamage(), 35);
    EXPECT_EQ(asset->damageData.BaseDamage(), 30);
}

TEST(CannonConfig, AReloadIsInstantByChance) {
    Testing::World world;
    ReloadData reload{.baseReloadTime = 4};
    reload.TimeModifiers.AddModifier("Reload", -1);
    reload.TimePercentModifiers.AddModifier("Crew", 0.5f);
    // Chances of 0 and 100 take the luck out of the roll. The ordinary time is (4 - 1) * 0.5 =
    // 1.5, and an instant reload still takes 0.5.
    for (auto [chance, seconds] : {std::pair{0.0f, 1.5f}, {100.0f, 0.5f}}) {
        reload.InstantReloadChanceModifiers.AddModifier("InstantReload", chance);
        EXPECT_EQ(reload.TotalTime(), seconds);
        EXPECT_EQ(reload.IsInstantReload, chance > 0);
    }
}

}  // namespace
}  // namespace GameCore
