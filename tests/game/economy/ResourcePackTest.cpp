/*
 * Checks the arithmetic, price checks, entry order, change events and texts of resource packs and
 * of the helpers around them. Each test builds its own packs from literal type and amount pairs,
 * acts on them, and compares amounts, the printed form or the recorded events, so no test depends
 * on another's wallet.
 */
#include "game/economy/ResourcePack.h"

#include "game/economy/CostData.h"
#include "game/economy/ResourceHelper.h"
#include "support/World.h"
#include "toolkit/text/Loc.h"

namespace GameCore {
namespace {

using enum ResourceType;
using testing::ElementsAre;
using testing::Pair;

TEST(ResourcePack, ReportsEachChangeAndNeverGoesBelowZero) {
    ResourcePack wallet{{SoftCurrency, 40}, {HardCurrency, 2}};
    std::vector<std::pair<ResourceType, int64_t>> changes;
    wallet.OnChanged.SubscribeStatic([&](ResourceType type, int64_t change) { changes.emplace_back(type, change); });

    int64_t lacking = 0;
    // 40 held against a price of 100 fails, and the shortfall, 100 - 40 = 60, goes to the out
    // parameter.
    EXPECT_FALSE(wallet.CheckPrice({SoftCurrency, 100}, lacking));
    EXPECT_EQ(lacking, 60);

    wallet.Subtract(Resource(SoftCurrency, 15));
    wallet.Subtract(Resource(SoftCurrency, 100));
    wallet.RewriteAll({{PlayerEXP, 7}});
    // No event carries -100, though only 25 are left when 100 is taken, and the 2 gold that the
    // rewrite drops show as a change of 0, not of -2.
    EXPECT_THAT(changes,
                ElementsAre(Pair(SoftCurrency, -15), Pair(SoftCurrency, 0), Pair(HardCurrency, 0), Pair(PlayerEXP, 7)));
    EXPECT_EQ(wallet.ToString(), "{[PlayerEXP] = 7, }");
}

TEST(ResourcePack, APriceCheckPlacesTheTypeItChecks) {
    ResourcePack wallet{{SoftCurrency, 5}};
    // The failed check leaves an entry of 0 for HardCurrency, ahead of PlayerEXP added next, which
    // is why HardCurrency prints before PlayerEXP below.
    EXPECT_FALSE(wallet.CheckPrice(Resource(HardCurrency, 3)));
    EXPECT_EQ(wallet.Count(), 1) << "the gold entry of 0 is not shown";
    wallet.Add(Resource(PlayerEXP, 1));
    wallet.Add(Resource(HardCurrency, 2));
    EXPECT_EQ(wallet.ToString(), "{[SoftCurrency] = 5, [HardCurrency] = 2, [PlayerEXP] = 1, }");
    // Equality ignores the order of the entries.
    EXPECT_EQ(wallet, (ResourcePack{{PlayerEXP, 1}, {SoftCurrency, 5}, {HardCurrency, 2}}));
}

TEST(ResourcePack, UnlimitedCannotBeSpentCopiedOrUsedToPay) {
    ResourcePack wallet{{EnergyCurrency, 1}};
    wallet[EnergyCurrency].SetIsUnlimited(true);
    wallet.Subtract(Resource(EnergyCurrency, 1));

    EXPECT_EQ(wallet.Amount(EnergyCurrency), 1);
    EXPECT_FALSE(wallet.CheckPrice(Resource(EnergyCurrency, 2)));
    EXPECT_FALSE(ResourcePack(wallet)[EnergyCurrency].IsUnlimited());
}

TEST(ResourcePack, ArithmeticCutsTowardsZeroAndSaturates) {
    constexpr int64_t Most = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t amount;
        float factor;
        int64_t product;
    };
    // 101 x 0.5 = 50.5 is cut to 50 and 15 x 0.1 = 1.5 to 1; a negative factor or NaN ends at 0,
    // and infinity at the largest value.
    for (auto [amount, factor, product] :
         {Case{101, 0.5f, 50}, {15, 0.1f, 1}, {5, -1, 0}, {5, NAN, 0}, {5, INFINITY, Most}}) {
        ResourcePack pack{{SoftCurrency, amount}};
        EXPECT_EQ((pack *= factor).Amount(SoftCurrency), product) << amount << " x " << factor;
    }

    ResourcePack full{{SoftCurrency, Most - 1}};
    EXPECT_EQ(full.Merge({{SoftCurrency, 10}}).Amount(SoftCurrency), Most);
    // 999 less 25 percent is 749.25 and 10 less 25 percent is 7.5: the discounted price comes out
    // rounded up.
    EXPECT_EQ(DiscountCostData(25, {999, 10}).GetCostPackWithDiscount(),
              (ResourcePack{{SoftCurrency, 750}, {HardCurrency, 8}}));
}

TEST(ResourcePack, InterpolationShowsAtLeastOneOnceItHasBegun) {
    // 0.1 of 3 is 0.3, shown as 1; progress past 1 stops at the full 3, and NaN counts as not
    // begun.
    for (auto [progress, amount] : {std::pair{0.0f, 0}, {0.1f, 1}, {1.5f, 3}, {NAN, 0}}) {
        EXPECT_EQ(ResourcePackHelper::LerpPacks({}, {{SoftCurrency, 3}}, progress).Amount(SoftCurrency), amount)
            << progress;
    }
}

TEST(ResourcePack, Texts) {
    Testing::World world;
    const ResourcePack pack{{SoftCurrency, 1500}, {PlayerEXP, 3}};
    EXPECT_EQ(ResourcePackHelper::GetBBText(pack),
              R"(<sprite="CoinIcon" index=1> 1,500 <sprite="ExperienceIcon" index=1> 3)");
    EXPECT_EQ(ResourcePackHelper::GetBBText(pack, true, {{SoftCurrency, 2, true}}),
              R"(<sprite="ExperienceIcon" index=1> 3 <sprite="CoinIcon_Outline" index=2> 1,500)");
    EXPECT_EQ(ResourcePackHelper::GetRewardText({}), "");

    Loc::SetLanguage("Russian");
    // The Russian noun form follows the whole number: 21 takes the singular, but 11 does not
    // although it also ends in 1.
    for (auto [count, text] : {std::pair{21, "21 слиток золота"}, {3, "3 слитка золота"}, {11, "11 слитков золота"}}) {
        EXPECT_EQ(ResourceHelper::GetResourceNameFull(HardCurrency, count), text);
    }
}

}  // namespace
}  // namespace GameCore
