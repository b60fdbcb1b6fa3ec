/*
 * Checks crew abilities from three sides: what they do to a gun's config, what they cost and
 * refund in experience, and when one level is offered for an ad. CrewHelper reads the levels and
 * the wallet from the Player, so the tests set those first and then ask it. CrewUpgradeAdsManager
 * adds a free way to upgrade, which CrewHelper's checks take into account.
 */
#include "battle/cannon/records/CannonConfig.h"
#include "game/profile/Player.h"
#include "meta/crew/CrewHelper.h"
#include "meta/crew/CrewUpgradeAdsManager.h"
#include "support/Rules.h"

namespace GameCore {
namespace {

using enum CrewAbilityType;
using Crew = Testing::RulesTest;

TEST_F(Crew, AbilitiesChangeTheGunAndDoNotStack) {
    CannonConfig gun;
    gun.projectileData.baseShotDistance = 300;
    Player::Instance()->SetCrewAbilityLevel(FiringRange, 1);
    // Applies the same values twice to one config: 300 with 10% more is 330 both times, where
    // stacking would give 360 or 363.
    for (int pass = 0; pass < 2; ++pass)
        CrewHelper::ApplyCrewAbilitiesToCannonConfig(gun, CrewHelper::GetCurrentCrewAbilitiesValues());

    EXPECT_FLOAT_EQ(gun.projectileData.TotalDistance(), 330);
    EXPECT_EQ(gun.aoeDamageData.TotalDamage(100), 5);
    // The two abilities keep their values in different units: 0.15 is a fraction shown as 15%,
    // while -2.5 is already in percent.
    EXPECT_EQ(CrewHelper::GetValueString(CritDamage, 0.15f), "+15%");
    EXPECT_EQ(CrewHelper::GetValueString(RicochetDecrease, -2.5f), "-2.5%");
}

TEST_F(Crew, ALevelNeedsExperienceAndARefundGivesItAllBack) {
    EXPECT_EQ(CrewHelper::CanUpgradeCount(), 0);
    Player::Resources().Add(Resource(ResourceType::PlayerEXP, 400));
    EXPECT_EQ(CrewHelper::CanUpgradeCount(), 2);

    // Sets the level without charging for it, so the 400 stays and the refund of 300 makes 700.
    // The refund pays the wallet itself and clears the levels, so a second one returns nothing.
    Player::Instance()->SetCrewAbilityLevel(FiringRange, 2);
    EXPECT_FALSE(CrewHelper::CanUpgradeAbility(FiringRange));
    EXPECT_EQ(CrewHelper::GetNextLevelCrewAbilityData(FiringRange).level, 2);

    EXPECT_EQ(CrewHelper::RefundCrewUpgradesResources().Amount(ResourceType::PlayerEXP), 300);
    Restart();
    EXPECT_EQ(CrewHelper::RefundCrewUpgradesResources().Count(), 0);
    EXPECT_EQ(Player::Resources().Amount(ResourceType::PlayerEXP), 700);
}

TEST_F(Crew, OneLevelIsOfferedForAnAdEveryFourHoursFromTheSecondVisit) {
    // Asks for the instance on each use, since the test restarts in between.
    const auto offer = [] { return CrewUpgradeAdsManager::Instance(); };
    Player::Instance()->PlayerCrewData.Save();
    const CrewAbilityType offered = offer()->TryGetTypeForAds().value();
    offer()->UpdateOpenCount();
    EXPECT_FALSE(CrewHelper::CanUpgradeAbility(offered));
    offer()->UpdateOpenCount();
    EXPECT_TRUE(CrewHelper::CanUpgradeAbility(offered));
    EXPECT_EQ(CrewHelper::CanUpgradeCount(), 1);

    // Periods are counted on a fixed grid, not from the purchase. At 3.9 hours the first still
    // runs; at 5.9 the second offers a level, which is bought; at 8.1 the third has begun, only
    // 2.2 hours after that purchase.
    offer()->MarkAsBuy();
    Restart(3.9 * 3600);
    EXPECT_FALSE(offer()->TryGetTypeForAds());
    Restart(2 * 3600);
    EXPECT_TRUE(offer()->TryGetTypeForAds());
    offer()->MarkAsBuy();
    Restart(2.2 * 3600);
    EXPECT_TRUE(offer()->TryGetTypeForAds()) << "the periods keep to their grid";
}

}  // namespace
}  // namespace GameCore
