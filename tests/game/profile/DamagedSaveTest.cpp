/*
 * Stores damaged texts in Preferences, restarts the game over them and checks what is read,
 * written back and logged. The DamagedSave fixture gives the path: PlayAWhile fills a save,
 * StartWith lays chosen texts over what is stored and restarts, and UseEverything asks the
 * questions that follow a start. Preferences outlive Restart while the player is built anew from
 * them, so a damaged block has to be stored before the restart that is to read it. The counts from
 * world.Logged also run on across the restarts of a test, so an expected number is a total over
 * its rounds.
 */
#include <regex>

#include "admin/switches/AdminFreezeUnits.h"
#include "admin/switches/AdminLODController.h"
#include "battle/cannon/records/CannonsManager.h"
#include "battle/units/Unit.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Notices.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "game/campaign/MissionsCollection.h"
#include "game/economy/WinStreakController.h"
#include "game/flow/GameManager.h"
#include "game/profile/Player.h"
#include "game/profile/SavedRecord.h"
#include "meta/ABTest.h"
#include "meta/crew/CrewHelper.h"
#include "meta/crew/CrewUpgradeAdsManager.h"
#include "meta/daily/DailyManager.h"
#include "meta/energy/EnergyManager.h"
#include "meta/premium/SubscriptionController.h"
#include "meta/promotions/CannonsPromoManager.h"
#include "meta/roulette/UIRoulette.h"
#include "meta/upgrades/DeliveryManager.h"
#include "meta/upgrades/UpgradeHelper.h"
#include "missions/tutorial/Tutorial.h"
#include "services/analytics/ABTestGroup.h"
#include "services/analytics/notifications/PushNotificationController.h"
#include "services/analytics/quality/GraphicSettings.h"
#include "services/kit/core/PrefsStorage.h"
#include "shop/ShopInitialization.h"
#include "shop/controllers/NoAdsPurchaseController.h"
#include "support/Rules.h"
#include "support/Shop.h"

namespace GameCore {
namespace {

using namespace Engine;
using enum ResourceType;
using Save = std::map<std::string, std::string>;

// The fixture holds no state of its own: its methods work on Preferences and on the game's
// singletons. Instances taken before a Restart must be fetched again after it.
class DamagedSave : public Testing::RulesTest {
protected:
    /// Puts something into every block. The energy stays full, so that nothing is earned between starts.
    Save PlayAWhile() {
        Player& player = *Player::Instance();
        // The experience goes in before CheckLevelProgress, because the level is worked out from
        // it.
        Player::Resources().Add(Resource(PlayerEXP, 150));
        player.CheckLevelProgress();
        player.AddUnlimitedTimeToResource(EnergyCurrency, TimeSpan::FromDays(1));
        player.AddPremiumTime(TimeSpan::FromDays(1));
        // The gun is acquired before it is selected, since a selected gun that is not owned reads
        // back as gun 1.
        player.SetCannonAcquired({CannonType::Artillery, 2}, true);
        player.SetCurrentCannonID({CannonType::Artillery, 2});
        player.SetUpgradeLevel(CannonType::Artillery, 1, UpgradeType::Damage, 2);
        player.SetCrewAbilityLevel(CrewAbilityType::FiringRange, 1);
        Testing::Win(MissionMode::Main, 2);
        Testing::Win(MissionMode::Hot_Spot);
        CannonsManager::Instance()->SetCannonNewMark({CannonType::Artillery, 2}, true);
        DeliveryManager::Instance()->StartDelivery(CannonType::Artillery, 1, UpgradeType::Damage, 3);
        DailyManager::Instance()->AddCampaignMissionIncome({1, MissionMode::Main}, {{SoftCurrency, 30}});
        DailyManager::Instance()->UpdateRewardTimer();
        EnergyManager::Instance()->Save();
        // The texts are copied after a restart, so they are what a start leaves behind. The damage
        // test also compares after a restart, which makes the two sides comparable.
        Restart();

        Save save;
        for (const std::string& key : Preferences::Keys()) {
            const std::string text = Preferences::GetString(key);
            // A key whose text reads as empty is left out, so the map holds just the blocks that
            // have a text to damage.
            if (!text.empty()) save[key] = text;
        }
        return save;
    }

    // Overwrites the given keys and leaves the others as stored, so a test can damage one block
    // and keep the rest of its progress. Nothing is cleared first: a test that needs the same
    // start in each round has to pass the whole save, as the first one does.
    void StartWith(const Save& save) {
        for (const auto& [key, text] : save) Preferences::SetString(key, text);
        Restart();
    }

    /// What the lobby and a battle go on to ask. Any exception or error line fails the test.
    static void UseEverything() {
        for (const MissionMode mode : {MissionMode::Main, MissionMode::Spec_Ops, MissionMode::Hot_Spot}) {
            const int campaign = CampaignManager::CurrentCampaign();
            // The level comes from the saved progress, so a progress read with an absurd index
            // would ask the collection for a mission it does not have and get nothing back.
            EXPECT_TRUE(MissionsCollection::Get()->GetMission(
                {campaign, mode, CampaignManager::GetMissionLevel(campaign, mode)}));
        }
        const CannonKey gun = Player::Instance()->GetCurrentCannonKey(CannonType::Artillery);
        // Whatever the damage did to the record of guns, the one in use must still be owned.
        EXPECT_TRUE(Player::Instance()->IsCannonAcquired(gun));
        for (auto [part, level] : UpgradeHelper::GetActualPlayerUpgrades(gun.Type, 1)) {
            // Guards against an extreme level, such as 2147483647 put in by DamagedVersions,
            // getting past the reader.
            EXPECT_LE(level, UpgradeHelper::MaxUpgradeLevel(gun.Type, 1, part));
        }
        for (const DeliveryData& delivery : DeliveryManager::Instance()->GetCurrentDeliveries(gun.Type, 1))
            delivery.CurrentCost();
        CrewHelper::GetCurrentCrewAbilitiesValues();
        DailyManager::Instance()->IsRewardAvailable();
    }
};

// Builds eight texts from one block: three with the wrong shape as a whole, one with its scalar
// members turned into objects, and four with its numbers pushed to an extreme. A block without
// matching numbers comes back unchanged in the last four, so a version need not differ from the
// text given.
std::vector<std::string> DamagedVersions(const std::string& key, const std::string& text) {
    // Matches a whole number together with what stands before it, kept as group 1. The character
    // after it is only looked at, not consumed, so it can open the next match: in [1,2] the comma
    // that ends 1 also begins the match of 2, and both are replaced.
    static const std::regex Number(R"(([:\[,]|"0,)-?\d+(?=[,\]}"]))");
    // Matches a member's scalar value with its colon. {"Main":"0,3"} becomes {"Main":{"x":[]}},
    // which is still valid JSON but has the wrong type at the innermost level. Array elements have
    // no colon before them and stay.
    static const std::regex Scalar(R"(:(true|false|-?\d+|"[^"]*")(?=[,}]))");
    std::vector<std::string> versions{"\x01 not json", "[1, 2]", fmt::format(R"({{"{}": [3]}})", key),
                                      std::regex_replace(text, Scalar, R"(:{"x":[]})")};
    // The largest 32-bit integer, the two ends of the 64-bit range and a number that fits no
    // integer type but does fit a double, so each narrowing on the way to an int is tried.
    for (const std::string extreme : {"2147483647", "9223372036854775807", "-9223372036854775808", "1e300"}) {
        // The group is written with two digits because a digit follows it: "$1" joined to
        // "2147483647" would be read as group 12, while "$01" ends before the 2.
        versions.push_back(std::regex_replace(text, Number, "$01" + extreme));
    }
    return versions;
}

TEST_F(DamagedSave, AnyOneBlockMayBeDamagedAndTheOthersStayIntact) {
    const Save intact = PlayAWhile();
    // Pins the number of blocks, so that one which PlayAWhile no longer fills, or a new one, shows
    // up here instead of being passed over by the loop. At 13 blocks and eight versions the loop
    // makes 104 starts.
    ASSERT_EQ(intact.size(), 13u);

    for (const auto& [damagedKey, text] : intact) {
        for (const std::string& damage : DamagedVersions(damagedKey, text)) {
            SCOPED_TRACE(damagedKey + " = " + damage);
            // A fresh copy for each version, so the damage of one round does not reach the next;
            // StartWith then restores the other twelve blocks.
            Save save = intact;
            save[damagedKey] = damage;
            StartWith(save);

            for (const auto& [key, expected] : intact) {
                // The text of EnergyTimer may change with a start even when nothing is wrong, so
                // it is not compared. The damaged block is left out too, since it may be
                // rewritten.
                const bool isRestarted = key == "EnergyTimer";
                if (key != damagedKey && !isRestarted) EXPECT_EQ(Preferences::GetString(key), expected) << key;
            }
            UseEverything();
        }
        // A lower bound, since not each of the eight versions is a loss: a block without numbers
        // gets its own text back from the four extremes. The three versions with the wrong shape
        // as a whole are enough to reach 3.
        EXPECT_GE(world.Logged(fmt::format(R"("{}" could not be read whole)", damagedKey)), 3) << damagedKey;
    }
}

TEST_F(DamagedSave, OneBadMemberCostsOnlyItselfAndTheOldTextIsLogged) {
    const std::string wallet =
        R"({"PlayerResources":{"Resources":{"SoftCurrency":"x","HardCurrency":77},"UnlimitedTimeEnds":{"Mana":"2031-01-01","PlayerEXP":"31.12.2031","EnergyCurrency":"2031-01-01 00:00:00"}}})";
    // The wallet mixes good and bad members at two depths. In the upgrades, gun 99, Damage at 9
    // and the part Wings are to go, while Armor at 2 next to them has to stay.
    StartWith(
        {{"PlayerResources", wallet},
         {"PlayerUpgrades",
          R"({"PlayerUpgrades":{"CurrentUpgrades":{"Artillery":{"99":{},"1":{"Damage":9,"Wings":2,"Armor":2}}}}})"}});

    EXPECT_EQ(Player::Resources().Amount(HardCurrency), 77);
    // The bad entries for Mana and PlayerEXP come before this one in the same object, so it also
    // shows that reading goes on after a bad sibling. The end date has to lie ahead of the game's
    // clock.
    EXPECT_TRUE(Player::Resources()[EnergyCurrency].IsUnlimited());
    // Compares the whole record as written, so an empty entry left over for gun 99 would fail as
    // well.
    EXPECT_EQ(Player::Instance()->UpgradesData.ToJson().ToString(),
              R"({"CurrentUpgrades":{"Artillery":{"1":{"Armor":2}}}})");
    // The full old text is logged once for the block, not once for each bad member in it.
    EXPECT_EQ(world.Logged(wallet), 1);
}

TEST_F(DamagedSave, AValueThatIsNotJSONCostsOnlyItselfAndTheTextIsKeptBesideTheSave) {
    const std::string wallet =
        R"({"PlayerResources":{"Resources":{"SoftCurrency":9x7,"HardCurrency":77},"UnlimitedTimeEnds":{"EnergyCurrency":"2031-01-01 00:00:00"}}})";
    // Here 9x7 breaks the JSON itself, where "x" in the test above was valid JSON of the wrong
    // type. A strict parser would refuse the whole text and the 77 gold with it.
    StartWith({{"PlayerResources", wallet}});

    EXPECT_EQ(Player::Resources().Amount(SoftCurrency), 0);
    EXPECT_EQ(Player::Resources().Amount(HardCurrency), 77);
    EXPECT_TRUE(Player::Resources()[EnergyCurrency].IsUnlimited());
    // The log names the value by its full path from the key down, so it can be found in the kept
    // text.
    EXPECT_EQ(world.Logged(R"(Skipped the saved "PlayerResources.Resources.SoftCurrency": it is not JSON)"), 1);
    EXPECT_EQ(world.Logged(wallet), 1);
    EXPECT_TRUE(Notices::IsPending(SavedRecord::DamagedNotice)) << "the player is told";
    // The copy holds the key, a line break and then the damaged text unchanged, because the next
    // save of the wallet replaces it in Preferences.
    EXPECT_EQ(DataFolder::Read("preferences.damaged-1.txt"), "PlayerResources\n" + wallet);
    // Marks the notice as seen; otherwise the check after the restart below could not tell an old
    // notice from a new one.
    Notices::Told(SavedRecord::DamagedNotice);

    // The change makes the wallet save itself, 0 + 5 silver beside the rescued gold. The restart
    // then reads a whole text, which is why no second notice and no second numbered copy may
    // appear.
    Player::Resources().Add(Resource(SoftCurrency, 5));
    Restart();
    EXPECT_EQ(Player::Resources().Amount(SoftCurrency), 5);
    EXPECT_EQ(Player::Resources().Amount(HardCurrency), 77) << "the purchase outlives the next save";
    EXPECT_FALSE(Notices::IsPending(SavedRecord::DamagedNotice));
    EXPECT_FALSE(DataFolder::Exists("preferences.damaged-2.txt"));
}

TEST_F(DamagedSave, TheDamageIsToldUntilSeenAndOnlyOnce) {
    // The reader does nothing with the object, as the notice alone matters here. No part of the
    // game saves "Block", so its damaged text stays stored from one load to the next.
    const auto load = [] { SavedRecord::Load("Block", [](const JSONObject&) {}); };
    Preferences::SetString("Block", R"({"a":1x})");
    load();
    // The notice has to be remembered outside the running game: this restart comes between finding
    // the damage and telling it.
    Restart();
    EXPECT_TRUE(Notices::IsPending(SavedRecord::DamagedNotice)) << "a start that did not tell it tells it next";

    Notices::Told(SavedRecord::DamagedNotice);
    Restart();
    load();
    EXPECT_FALSE(Notices::IsPending(SavedRecord::DamagedNotice)) << "the same damage, found again, is no news";

    // 2x in place of 1x makes a different text under the same key, so what was told is remembered
    // by the text and not by the key alone.
    Preferences::SetString("Block", R"({"a":2x})");
    load();
    EXPECT_TRUE(Notices::IsPending(SavedRecord::DamagedNotice)) << "new damage is told";
}

TEST_F(DamagedSave, WhatParsesOfADamagedTextIsReadInPlace) {
    // Pairs of a damaged text and what is left of it. A bad member is dropped with its name, but a
    // bad array element becomes null, so [1,2x,{...}] keeps its third element third. Brackets
    // inside a string, or after an escaped quote, do not count as structure. Lists left open at
    // the end of the text are closed, and 01 is refused because JSON allows no leading zero.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"a":1,"b":tru,"c":{"d":[1,2x,{"e":"f","g":-}],"h":"i"}})",
         R"({"a":1,"c":{"d":[1,null,{"e":"f"}],"h":"i"}})"},
        {R"({"a":"x,}]","b":[1,2)", R"({"a":"x,}]","b":[1,2]})"},
        {R"({"a":1, oops, "b":2,,"c":})", R"({"a":1,"b":2})"},
        {R"({"a":{"b":{"c":1}}, "d":"\"},", "e":01})", R"({"a":{"b":{"c":1}},"d":"\"},"})"},
    };
    for (const auto& [damaged, salvaged] : cases) {
        SCOPED_TRACE(damaged);
        Preferences::SetString("Salvaged", damaged);
        std::string read;
        SavedRecord::Load("Salvaged", [&](const JSONObject& json) { read = json.ToString(); });
        EXPECT_EQ(read, salvaged);
    }
    // Without an object at the start there is nothing to salvage, and the reader must not be
    // called at all. The last text shows that an object further on is not searched for.
    for (const std::string notAnObject : {"\x01", "[1,{}]", "", "  x{\"a\":1}"}) {
        bool isRead = false;
        Preferences::SetString("Salvaged", notAnObject);
        SavedRecord::Load("Salvaged", [&](const JSONObject&) { isRead = true; });
        EXPECT_FALSE(isRead) << notAnObject;
    }
}

TEST_F(DamagedSave, WalletAmountsAndCountersStayInTheirRange) {
    const std::string wallet = R"({"PlayerResources":{"Resources":{"SoftCurrency":-5,"HardCurrency":9000000000000}}})";
    // The two ends are treated differently: -5 is dropped and leaves 0, while 9000000000000 is cut
    // to the largest amount a wallet holds.
    StartWith({{"PlayerResources", wallet}});
    EXPECT_EQ(Player::Resources().Amount(SoftCurrency), 0);
    EXPECT_EQ(Player::Resources().Amount(HardCurrency), PlayerResourcesData::MaxAmount);
    EXPECT_EQ(world.Logged(wallet), 1);
    // Gold is already at the limit of 999999999, so 100 more must leave it there; silver goes from
    // 0 to 100 in the same call, so a full currency does not hold back the others.
    Player::Resources().Merge(ResourcePack{Resource(HardCurrency, 100), Resource(SoftCurrency, 100)});
    EXPECT_EQ(Player::Resources().Amount(HardCurrency), PlayerResourcesData::MaxAmount) << "a reward at the limit";
    EXPECT_EQ(Player::Resources().Amount(SoftCurrency), 100);
    const std::string saved = Preferences::GetString("PlayerResources");
    EXPECT_NE(saved.find("\"HardCurrency\":999999999"), std::string::npos) << saved;
    // 1000000099 is 999999999 + 100, the sum that an addition without the limit would have saved.
    EXPECT_EQ(saved.find("1000000099"), std::string::npos) << saved;

    // One more than INT32_MAX does not fit an int, so the stored value has to be brought into
    // range before it is counted up. The second call stays at the limit and adds no log line.
    Preferences::SetInt("MinutesInGame", INT32_MAX);
    EXPECT_EQ(SavedRecord::CountUp("MinutesInGame"), SavedRecord::MaxCount);
    EXPECT_EQ(SavedRecord::CountUp("MinutesInGame"), SavedRecord::MaxCount);
    EXPECT_EQ(world.Logged(R"("MinutesInGame" is 2147483647, outside 0 to 1000000)"), 1);
}

TEST_F(DamagedSave, ALostLevelIsRebuiltFromTheExperienceWithoutPayingItsRewardsAgain) {
    Player::Resources().Add(Resource(PlayerEXP, 200));
    Player::Instance()->CheckLevelProgress();
    // Marks the window of level 2 as shown. The rebuilt record has to say the same, or the player
    // would see that window again.
    Player::Instance()->LevelData.SetShowPopup();
    ASSERT_EQ(Player::Level(), 2);
    // Taken after the reward of level 2 is paid, so an equal text later proves that it was not
    // paid twice.
    const std::string wallet = Preferences::GetString("PlayerResources");

    // No JSON, a level of the wrong type, and a readable level that the experience contradicts:
    // 200 is worth level 2, not 99. StartWith replaces the level record alone, so the experience
    // in the wallet survives to rebuild it from.
    for (const std::string damage :
         {"?", R"({"PlayerLevel":{"CurrentLevel":"2"}})", R"({"PlayerLevel":{"CurrentLevel":99,"LastShowLevel":1}})"}) {
        SCOPED_TRACE(damage);
        StartWith({{"PlayerLevel", damage}});
        Player::Instance()->CheckLevelProgress();
        EXPECT_EQ(Player::Level(), 2);
        EXPECT_FALSE(Player::Instance()->LevelData.CanShowLevelPopup());
        EXPECT_EQ(Preferences::GetString("PlayerResources"), wallet);
        // LastShowLevel is rebuilt along with the level, even from the third text, where it was
        // stored as 1.
        EXPECT_EQ(Preferences::GetString("PlayerLevel"), R"({"PlayerLevel":{"CurrentLevel":2,"LastShowLevel":2}})");
    }
    EXPECT_EQ(world.Logged("The saved level is rebuilt from the experience, 200, as level 2."), 3);

    // A missing record is not a damaged one. The player then begins at level 1 with 200
    // experience, and CheckLevelProgress is not called here, so the level is still 1.
    Preferences::DeleteKey("PlayerLevel");
    Restart();
    EXPECT_EQ(Player::Level(), 1) << "a level never saved is gained with its rewards";
}

TEST_F(DamagedSave, AFractionInTheWalletCostsItsAmountAndAHugeOneIsToldAsWritten) {
    // Four kinds of number side by side: 1.5 is dropped, 1e40 is cut to the limit, 4.0 counts as
    // the whole number 4, and null is dropped.
    StartWith({{"PlayerResources", R"({"PlayerResources":{"Resources":{"SoftCurrency":1.5,"HardCurrency":1e40,)"
                                   R"("EnergyCurrency":4.0,"PlayerEXP":null}}})"}});
    EXPECT_EQ(Player::Resources().Amount(SoftCurrency), 0);
    EXPECT_EQ(Player::Resources().Amount(HardCurrency), PlayerResourcesData::MaxAmount);
    EXPECT_EQ(Player::Resources().Amount(EnergyCurrency), 4);
    EXPECT_EQ(world.Logged(R"(Skipped the saved "SoftCurrency": 1.5 is not a whole number)"), 1);
    EXPECT_EQ(world.Logged(R"(Skipped the saved "PlayerEXP": null is not a number)"), 1);
    EXPECT_EQ(world.Logged("The saved HardCurrency of 1e+40 is more than a wallet holds"), 1);
}

TEST_F(DamagedSave, OnlyAnOwnedGunIsReadAsTheOneInUse) {
    // Pairs of the gun selected in the save and the gun expected. Gun 3 is recorded as false, not
    // owned, and falls back to 1; gun 2 is owned and is kept.
    for (const auto& [selected, expected] : {std::pair{3, 1}, {2, 2}}) {
        SCOPED_TRACE(fmt::format("gun {} selected", selected));
        // Doubled braces come out of fmt::format as single ones, so the lone pair after
        // "Artillery" is the one place that takes the selected gun.
        StartWith(
            {{"PlayerCannons", fmt::format(R"({{"PlayerCannons":{{"CurrentCannonsID":{{"Artillery":{}}},)"
                                           R"("AcquiredCannons":{{"Artillery":{{"1":true,"2":true,"3":false}}}}}}}})",
                                           selected)}});
        EXPECT_EQ(Player::Instance()->GetCurrentCannonID(CannonType::Artillery), expected);
    }
    // One line over both rounds: the round with gun 2 must add none.
    EXPECT_EQ(world.Logged("The saved gun in use, Artillery 3, is not owned"), 1);
}

// The hangar asks for the gun in use of every type, and an anti-aircraft gun is owned by nobody: the first one, so
// recorded, is saved with the next choice of a gun and is no damage.
TEST_F(DamagedSave, TheGunInUseAsTheGameItselfSavesItIsReadWithoutAWord) {
    Player* player = Player::Instance();
    EXPECT_EQ(player->GetCurrentCannonID(CannonType::AAGun), 1);
    player->SetCannonAcquired({CannonType::Artillery, 2}, true);
    player->SetCurrentCannonID({CannonType::Artillery, 2});
    Restart();
    // The restart reads the save into a new player.
    player = Player::Instance();
    EXPECT_EQ(player->GetCurrentCannonID(CannonType::Artillery), 2);
    EXPECT_EQ(player->GetCurrentCannonID(CannonType::AAGun), 1);
    // Zero covers both guns: 2, which is owned, and the anti-aircraft gun 1, which is not.
    EXPECT_EQ(world.Logged("is not owned"), 0);
}

TEST_F(DamagedSave, TheWalletAndWhatTheLevelPaidReadDamagedAmountsAlike) {
    // The same amounts go into the wallet and into the reward of the level, so a difference
    // between the two readers would show as a difference from the one expected pack.
    const std::string amounts = R"({"SoftCurrency":-5,"HardCurrency":1e40,"EnergyCurrency":4})";
    StartWith({{"PlayerResources", R"({"PlayerResources":{"Resources":)" + amounts + "}}"},
               {"PlayerLevel",
                R"({"PlayerLevel":{"CurrentLevel":2,"LastShowLevel":1,"CurrentLevelReward":)" + amounts + "}}"}});
    const ResourcePack expected{Resource(HardCurrency, PlayerResourcesData::MaxAmount), Resource(EnergyCurrency, 4)};
    EXPECT_EQ(Player::Resources(), expected);
    EXPECT_EQ(Player::Instance()->PaidLevelReward(2), expected);
    // Two lines, one from each record; a reader that dropped the amount in silence would leave 1.
    EXPECT_EQ(world.Logged(R"(Skipped the saved "SoftCurrency": -5 is below 0)"), 2);
    EXPECT_EQ(world.Logged("The saved HardCurrency of 1e+40 is more than a wallet holds"), 2);
}

// Level 3 pays 70 silver, 5 gold and 2 energy; with the energy full, none of the energy.
TEST_F(DamagedSave, TheLevelsWindowShowsNoMoreThanTheLevelPays) {
    // Each recorded amount is shown up to what the level pays. In the second record 999999999 gold
    // is cut to 5, energy 1 is under the 2 paid and stays, and the experience goes because level 3
    // pays none. An energy of 0 in the first record adds no entry.
    for (const auto& [record, shown] : {
             std::pair{R"({"SoftCurrency":70,"HardCurrency":5,"EnergyCurrency":0})",
                       ResourcePack{Resource(SoftCurrency, 70), Resource(HardCurrency, 5)}},
             {R"({"SoftCurrency":70,"HardCurrency":999999999,"EnergyCurrency":1,"PlayerEXP":7})",
              ResourcePack{Resource(SoftCurrency, 70), Resource(HardCurrency, 5), Resource(EnergyCurrency, 1)}},
         }) {
        SCOPED_TRACE(record);
        StartWith({{"PlayerLevel", R"({"PlayerLevel":{"CurrentLevel":3,"LastShowLevel":2,"CurrentLevelReward":)" +
                                       std::string(record) + "}}"}});
        const ResourcePack window = Player::Instance()->LevelRewardToShow();
        EXPECT_EQ(window, shown) << window.ToString();
    }
}

TEST_F(DamagedSave, PlainValuesOutOfTheirRangeReadAsTheNearestOneAndAreToldOnce) {
    // One stored integer, a way to read it through the game's own code, and the value it has to
    // give. Reads that return a bool or an enum are cast to int so that one table serves them all.
    struct Case {
        const char* key;
        int stored;
        std::function<int()> read;
        int expected;
    };
    for (const auto& [key, stored, read, expected] : {
             Case{"WinCounter", -3, [] { return WinStreakController::Instance()->WinCounter(); }, 0},
             {"RicochetAttempt_Light", -4, [] { return Unit::RicochetAttempts(ArmorType::Light); }, 0},
             {"NoAds", -1, [] { return int(Vuroza::Shop::NoAdsPurchaseController::IsAdsDisabled()); }, 0},
             {"NoAds", 7, [] { return int(Vuroza::Shop::NoAdsPurchaseController::IsAdsDisabled()); }, 1},
             {"Tutorial.Intro", -2, [] { return int(Tutorial::TutorialUserData::Intro()); }, 0},
             {"Tutorial.AirStrike", 3, [] { return int(Tutorial::TutorialUserData::AirStrike()); }, 1},
             {"RateUs", 9, [] { return int(CampaignManager::IsRateUsTime(MissionKey(2, MissionMode::Spec_Ops, 1))); },
              int(CampaignManager::RateUsTry::DontShow)},
             {"Install", -1,
              [] {
                  // The event itself is run, and what it leaves stored is the result. The -1
                  // counts as 0, so the first event makes it 1; the second call of read runs the
                  // event again and must still find 1.
                  GameManager::InstallEvent();
                  return Preferences::GetInt("Install");
              },
              1},
         }) {
        SCOPED_TRACE(fmt::format("{} = {}", key, stored));
        Preferences::SetInt(key, stored);
        Restart();
        EXPECT_EQ(read(), expected);
        // The second read must give the same value without another line in the log, which the
        // count of 1 below checks.
        EXPECT_EQ(read(), expected);
        // The stored value is part of the message, so the two NoAds rows, -1 and 7, are counted
        // apart although the log runs on.
        EXPECT_EQ(world.Logged(fmt::format(R"(The saved "{}" is {}, outside)", key, stored)), 1);
    }

    // A cooldown of the request for notifications stored far ahead would keep the request away for good.
    Preferences::SetFloat("AskPermissionTimer", 1e30f);
    Restart();
    EXPECT_FALSE(PushNotificationController::IsAskPermissionOnCooldown());
    EXPECT_FALSE(PushNotificationController::IsAskPermissionOnCooldown());
    EXPECT_EQ(world.Logged(R"(The saved "AskPermissionTimer" holds)"), 1);

    // A default is the caller's own, even outside the range.
    EXPECT_EQ(Preferences::GetInt("NeverStored", -1, 0, 1), -1);
    EXPECT_EQ(Preferences::GetFloat("NeverStored", -1.0f, 0.0f, 1.0f), -1.0f);
    // A caller's default is not a saved value, so being outside the range is nothing to report.
    EXPECT_EQ(world.Logged(R"(The saved "NeverStored")"), 0);
}

TEST_F(DamagedSave, AFlagOrTimerThatIsNoneOfItsValuesReadsAsItsPartSaysAndIsToldOnce) {
    // Current ticks make a valid CrewUpgradeTime for the last row, so the type is the one damaged
    // value in it.
    const std::string now = std::to_string(DateTime::Now().Ticks());
    // The stored values are a map because the crew rows need the time and the type together; key
    // names the one the log has to complain about, and told is the part of the message after that
    // name.
    struct Case {
        const char* key;
        Save stored;
        const char* told;
        std::function<bool()> read;
        bool expected;
    };
    for (const auto& [key, stored, told, read, expected] : {
             Case{"PushNotifications",
                  {{"PushNotifications", "2"}},
                  "holds 2, not one of 0 (off), 1 (on); it reads as unset",
                  PushNotificationController::IsNotificationsAllowed,
                  false},
             {"UserNotificationAuth",
              {{"UserNotificationAuth", "2"}},
              "holds 2, not one of 0 (off), 1 (on)",
              PushNotificationController::UserHasAuthPermission,
              false},
             {"NotificationPopupWasShow",
              {{"NotificationPopupWasShow", "2"}},
              "holds 2, not one of",
              // The log alone: the test campaign is too short for the popup itself.
              PushNotificationController::CanShowPopup,
              false},
             {"isStartCannonOfferShown",
              {{"isStartCannonOfferShown", "2"}},
              "holds 2, not one of",
              [] { return Player::Instance()->IsStartCannonOfferShown(); },
              false},
             {"AdminFreezeUnits",
              {{"AdminFreezeUnits", "7"}},
              "holds 7, not one of",
              Admin::AdminFreezeUnits::FreezeUnits,
              false},
             {"serviceMonitoringClientEnabled",
              {{"serviceMonitoringClientEnabled", "2"}},
              "holds 2, not 1 or 0; it reads as false",
              CorvellKit::PrefsStorage::IsServiceMonitoringDisabledByUser,
              false},
             {"balanceEventSentLastTime",
              {{"balanceEventSentLastTime", "soon"}},
              R"(holds "soon", not Unix seconds)",
              [] { return CorvellKit::PrefsStorage::BalanceEventSentLastTime() == DateTime::MinValue(); },
              true},
             {"CrewUpgradeTime",
              {{"CrewUpgradeTime", "soon"}, {"CrewUpgradeType", "Damage"}},
              R"(holds "soon", not date-time ticks)",
              [] { return CrewUpgradeAdsManager::Instance()->TryGetTypeForAds().has_value(); },
              true},
             {"CrewUpgradeTime",
              {{"CrewUpgradeTime", "-5"}},
              R"(holds "-5", not date-time ticks)",
              [] { return CrewUpgradeAdsManager::Instance()->TryGetTypeForAds().has_value(); },
              true},
             {"CrewUpgradeType",
              {{"CrewUpgradeTime", now}, {"CrewUpgradeType", "Nope"}},
              R"(holds "Nope", not a crew ability)",
              [] { return CrewUpgradeAdsManager::Instance()->TryGetTypeForAds().has_value(); },
              true},
         }) {
        SCOPED_TRACE(fmt::format("{} = {}", key, stored.at(key)));
        for (const auto& [name, text] : stored) {
            // Flags are stored as integers, the rest as text. CrewUpgradeTime is excepted by name
            // because "-5" would parse as a number, while ticks are kept as text; its message
            // accordingly shows "-5" in quotes.
            if (const auto number = Text::ParseInt(text); number && name != "CrewUpgradeTime") {
                Preferences::SetInt(name, *number);
            } else {
                Preferences::SetString(name, text);
            }
        }
        const std::string aboutKey = fmt::format(R"(The saved "{}")", key);
        // CrewUpgradeTime stands in two rows and the log is not emptied between them, so the lines
        // from earlier rows are subtracted below.
        const int toldBefore = world.Logged(aboutKey);
        Restart();
        EXPECT_EQ(read(), expected);
        EXPECT_EQ(read(), expected);
        EXPECT_EQ(world.Logged(fmt::format("{} {}", aboutKey, told)), 1);
        EXPECT_EQ(world.Logged(aboutKey) - toldBefore, 1) << "told once";
        // Clears the row's values. A CrewUpgradeTime or CrewUpgradeType left behind would
        // otherwise take part in the next crew row.
        for (const auto& [name, text] : stored) Preferences::DeleteKey(name);
    }

    // The promotion is read when the shop starts.
    for (const std::string damaged : {"?", R"({"CannonID":"x"})"}) {
        SCOPED_TRACE(damaged);
        StartWith({{"CannonsPromo", damaged}});
        ASSERT_TRUE(Testing::StartShop(world));
        EXPECT_FALSE(CannonsPromoManager::Instance()->HasAnyPromo());
    }
    EXPECT_EQ(world.Logged(R"(The saved "CannonsPromo" holds "?", not a cannon promotion; it reads as none.)"), 1);
    // The second text is valid JSON with a wrong member, and its message goes on with a reason in
    // brackets, so the pattern stops at the opening bracket.
    EXPECT_EQ(world.Logged(R"(The saved "CannonsPromo" holds "{"CannonID":"x"}", not a cannon promotion ()"), 1);
    // The total of 2 is one line for each text, so neither start repeated its message.
    EXPECT_EQ(world.Logged(R"(The saved "CannonsPromo")"), 2);
}

TEST_F(DamagedSave, AnUnknownABGroupReadsAsUnsetAndIsLoggedOnlyInPart) {
    // Held by a shared pointer that the listener copies, so the list stays alive for as long as a
    // listener may write to it, even past the end of the test.
    const auto lines = std::make_shared<std::vector<std::string>>();
    // The group given before any damage is the one that both bad values have to fall back to.
    const std::string assigned = ABTestGroup::AssignPlayerGroup();
    // A short unknown name is logged in full; ten million letters show that a long one is cut
    // before it reaches the log.
    for (const std::string& group : {std::string("GROUP_Z"), std::string(10'000'000, 'A')}) {
        SCOPED_TRACE(group.substr(0, 10));
        Preferences::SetString("AB_GROUP", group);
        Preferences::SetInt("ABTest", 7);
        Restart();
        // Added anew in each round. A line caught twice does no harm, since just the longest
        // length is looked at.
        Log::AddListener([lines](Log::Level, const std::string& text) { lines->push_back(text); });
        EXPECT_EQ(ABTestGroup::GetUserGroupString(), assigned);
        ABTestGroup::Initialize();
        EXPECT_EQ(Preferences::GetString("AB_GROUP"), assigned);
        EXPECT_EQ(ABTest::Instance()->Current(), ABType::A) << "by the unknown install id, counted as odd";
        EXPECT_EQ(Preferences::GetInt("ABTest"), 1);
    }
    EXPECT_EQ(world.Logged(R"(The saved "AB_GROUP" holds "GROUP_Z", not a known group; it reads as unset)"), 1);
    EXPECT_EQ(world.Logged(R"(The saved "AB_GROUP" holds "AAAA)"), 1);
    // The maximum of an empty range is undefined, so the test stops here if the listener caught
    // nothing.
    ASSERT_FALSE(lines->empty());
    EXPECT_LE(std::ranges::max(*lines, {}, &std::string::size).size(), 1'000u);
}

TEST_F(DamagedSave, AChoiceThatIsNoneOfItsOwnReadsAsUnsetAndIsToldOnce) {
    using Vuroza::Shop::ShopInitializationData;
    using Force = ShopInitializationData::AdminForcePurchasing;
    using Admin::AdminLODController;
    // Worked out before a quality is stored, as both QualityLevel rows must fall back to it.
    const auto deviceLevel = GraphicSettings::GetOptimalGraphicsQualityForCurrentDevice();
    struct Case {
        const char* key;
        // Either type, because a value can be wrong by its number or by being text where a number
        // belongs, as "Low" is for QualityLevel.
        std::variant<int, std::string> stored;
        std::function<int()> read;
        int expected;
    };
    for (const auto& [key, stored, read, expected] : {
             Case{"AdminForcePurchasing", 5, [] { return int(ShopInitializationData::AdminPurchasing()); },
                  int(Force::DontForce)},
             {"AdminForcePurchasing", 2, [] { return int(ShopInitializationData::AdminPurchasing()); },
              int(Force::Yoomoney)},
             {"QualityLevel", 7, [] { return int(GraphicSettings::GetPlayerGraphicsQuality()); }, int(deviceLevel)},
             {"QualityLevel", std::string("Low"), [] { return int(GraphicSettings::GetPlayerGraphicsQuality()); },
              int(deviceLevel)},
             {"AdminLODMode", -7, [] { return int(AdminLODController::CurrentLODMode()); },
              int(AdminLODController::LODMode::Auto)},
             {"ABTest", 0, [] { return int(ABTest::Instance()->Current()); }, int(ABType::A)},
         }) {
        const std::string shown = std::visit([](const auto& held) { return fmt::format("{}", held); }, stored);
        SCOPED_TRACE(fmt::format("{} = {}", key, shown));
        if (const int* number = std::get_if<int>(&stored)) Preferences::SetInt(key, *number);
        if (const auto* text = std::get_if<std::string>(&stored)) Preferences::SetString(key, *text);
        Restart();
        EXPECT_EQ(read(), expected);
        EXPECT_EQ(read(), expected);
        const bool isText = std::holds_alternative<std::string>(stored);
        // The row with 2 is the counterexample: a valid choice must be read as it is and leave no
        // line in the log.
        const bool known = key == std::string_view("AdminForcePurchasing") && expected == int(Force::Yoomoney);
        EXPECT_EQ(world.Logged(fmt::format(R"(The saved "{}" holds {}, not one of )", key,
                                           isText ? "\"" + shown + "\"" : shown)),
                  known ? 0 : 1);
    }
    // The loop compares just the start of the message; here one is checked in full, with its list
    // of choices.
    EXPECT_EQ(world.Logged(R"(The saved "AdminForcePurchasing" holds 5, not one of 0 (DontForce), 1 (Google), )"
                           R"(2 (Yoomoney); it reads as unset.)"),
              1);
}

TEST_F(DamagedSave, ADateRecordThatIsNoDateIsToldOnceAsNone) {
    Preferences::SetString(BaseSubscriptionController::finishSubscriptionDateKey, "?");
    Preferences::SetString(RouletteButton::timerKey, "soon");
    Restart();
    // Both dates are asked for twice, yet the log must hold one line for each.
    for (int read = 0; read < 2; ++read) {
        EXPECT_FALSE(BaseSubscriptionController::HasSubscriptionByTime());
        EXPECT_EQ(RouletteButton::UnlockTime(), std::nullopt);
    }
    EXPECT_EQ(world.Logged(R"(The saved "finishSubscriptionDate" holds "?", not a date; it reads as none)"), 1);
    EXPECT_EQ(world.Logged(R"(The saved "rouletteTimer" holds "soon", not a date; it reads as now)"), 1);
}

TEST_F(DamagedSave, ProgressAndWinCountersRestoreEachOther) {
    Testing::Win(MissionMode::Main, 3);
    // Each record is lost in turn and has to be rebuilt from the other: three wins put the next
    // mission at 4. StartWith replaces one key, so the second round also needs the first to have
    // written the rebuilt progress back; otherwise both records would be damaged at once.
    for (const char* lost : {"CampaignProgress", "ProgressionLinear"}) {
        StartWith({{lost, "?"}});
        EXPECT_EQ(CampaignManager::GetMissionLevel(MissionMode::Main), 4) << lost;
        EXPECT_EQ(CampaignManager::IsModeMissionAvailable(1, MissionMode::Spec_Ops, 1),
                  CampaignManager::MissionModeAvailabilityStatus::Available)
            << lost;
    }

    StartWith({{"ProgressionLinear", R"({"Main":"0,900000","Spec":""})"}});
    // A finished mode counts one past its last mission, so 5 means four missions played through.
    // The 900000 recorded wins must neither push the index further nor keep the sync running.
    EXPECT_EQ(CampaignManager::GetTotalLevelCount(1, MissionMode::Main), 5) << "the sync stops at a complete mode";
}

// Marked complete with missions still ahead, as only an edit can, the story is brought back to where the wins put it
// rather than skipping the missions it has left.
TEST_F(DamagedSave, AModeMarkedCompleteBeforeItsLastMissionIsReadFromTheWins) {
    Testing::Win(MissionMode::Main, 3);
    ASSERT_EQ(CampaignManager::GetMissionLevel(MissionMode::Main), 4);
    std::string progress = Preferences::GetString("CampaignProgress");
    const size_t flag = progress.find(R"("IsComplete":false)");
    // Without this check a missing flag would pass npos to replace, which throws.
    ASSERT_NE(flag, std::string::npos) << progress;
    progress.replace(flag, std::string_view(R"("IsComplete":false)").size(), R"("IsComplete":true)");
    // The win counters are left alone, so the two records now contradict each other: the progress
    // says complete, the counters say three wins. The counters must decide, which gives level 4
    // again.
    StartWith({{"CampaignProgress", progress}});
    EXPECT_FALSE(CampaignManager::IsComplete(1, MissionMode::Main));
    EXPECT_EQ(CampaignManager::GetMissionLevel(MissionMode::Main), 4);
    EXPECT_EQ(world.Logged("it is complete before its last mission"), 1);
}

// A mode finished in play is saved complete with its index past the sequence, and a restart, as after a kill on the
// last win's result, finds it complete.
TEST_F(DamagedSave, AModeWonToItsEndIsStillCompleteAfterARestart) {
    for (const MissionMode mode : {MissionMode::Main, MissionMode::Spec_Ops}) {
        const int count = CampaignManager::GetMissionCountInCampaign(1, mode);
        // With no missions the mode could not be won to its end, and the checks below would prove
        // nothing.
        ASSERT_GT(count, 0) << EnumName(mode);
        Testing::Win(mode, count);
        ASSERT_TRUE(CampaignManager::IsComplete(1, mode)) << EnumName(mode);
        Restart();
        EXPECT_TRUE(CampaignManager::IsComplete(1, mode)) << EnumName(mode);
        // The index has to survive the restart at one past the last mission, the place that marks
        // a finished mode; cut back to count, it would offer the last mission again.
        EXPECT_EQ(CampaignManager::GetTotalLevelCount(1, mode), count + 1) << EnumName(mode);
    }
    // Main and Spec_Ops are enough to complete the campaign; Hot_Spot was not played here.
    EXPECT_TRUE(CampaignManager::IsCompleteCampaign(1));
    // The counterpart of the test above: a flag earned in play must not be taken for an edited
    // one.
    EXPECT_EQ(world.Logged("it is complete before its last mission"), 0);
}

}  // namespace
}  // namespace GameCore
