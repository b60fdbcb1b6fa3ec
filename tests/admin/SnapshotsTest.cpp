/*
 * Takes snapshots of the preferences, changes the entries, loads the snapshots back and checks
 * memory, the snapshot's text and the disk. A snapshot is one JSON string stored under its key's
 * text, beside the entries it describes, so tests can read it with GetString or overwrite it to
 * provoke a failure. A successful load stops saving until a restart, whereas a refused one must
 * leave entries and saving as they were. The test at the end stands apart: it reads entry names
 * from an XML map file in a temporary folder.
 */
#include <gmock/gmock.h>

#include <fstream>
#include <limits>

#include "admin/snapshots/SaveLoadPlayerState.h"
#include "admin/snapshots/SaveLoadPlayerStateData.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferanceStorageAccessor.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/TemporaryFolder.h"
#include "platform/Device.h"
#include "support/World.h"

using namespace Engine;
using namespace GameCore;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

struct Snapshots : testing::Test {
    Testing::World world;
    SaveLoadPlayerStateInPrefs store;

    /// The snapshot's key as the list in the store holds it.
    SaveLoadPlayerStateKey Taken(const std::string& name) {
        // A new key joins the end of the list, so back() is the one just saved.
        store.Save(name);
        return store.Keys().back();
    }

    // Gives back the failure's text for the tests to compare. The word "loaded" contains none of
    // the reasons they expect, so a load that wrongly succeeds fails the comparison as well.
    std::string LoadFailure(const SaveLoadPlayerStateKey& key) {
        try {
            store.Load(&key);
        } catch (const std::exception& failure) {
            return failure.what();
        }
        return "loaded";
    }
};

}  // namespace

TEST_F(Snapshots, LoadingPutsBackEveryEntryOfTheGameAndLeavesThePlatformsOwn) {
    Preferences::SetString("Gold", "{\"value\": 500}");
    Preferences::SetInt("Level", 3);
    Preferences::SetFloat("Volume", 0.5f);
    // An int at the lowest value and a string equal to errorValueString are both set here, yet the
    // snapshot is expected to leave them out, like the TestStore entry and the list of snapshot
    // keys.
    Preferences::SetInt("Missing", std::numeric_limits<int>::min());
    Preferences::SetString("Unset", SaveLoadPlayerStateDataPrefs::errorValueString);
    Preferences::SetString("TestStore.Owned", "gun");
    const SaveLoadPlayerStateKey key = Taken("before the shop");

    const auto snapshot = JSONObject::Parse(Preferences::GetString(key.Key()));
    // Stops the test here if the text does not parse, because the lines below dereference the
    // result.
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetObject("Level")->ToString(), R"({"type":"Int","value":3})");
    EXPECT_EQ(snapshot->GetObject("Volume")->GetString("type"), "Float");
    for (const char* left : {"Missing", "Unset", "TestStore.Owned", "SaveLoadPlayerStateKeys"}) {
        EXPECT_FALSE(snapshot->ContainsKey(left)) << left;
    }

    // One change of each kind since the snapshot: two altered entries, a new one and one of the
    // platform's. The load must turn Gold back from 20 to 500 and Level from 4 to 3, remove
    // "Later", and leave "gun;tank" alone.
    Preferences::SetString("Gold", "{\"value\": 20}");
    Preferences::SetInt("Level", 4);
    Preferences::SetInt("Later", 1);
    Preferences::SetString("TestStore.Owned", "gun;tank");
    world.AllowError("Please restart");
    store.Load(&key);

    EXPECT_EQ(Preferences::GetString("Gold"), "{\"value\": 500}");
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(Preferences::HasKey("Later"));
    EXPECT_EQ(Preferences::GetString("TestStore.Owned"), "gun;tank");
    // The load removes "Later" because the snapshot does not hold it, but it must spare the
    // snapshot's own entry.
    EXPECT_TRUE(Preferences::HasKey(key.Key()));
    // No frame has run and nothing was committed since the load, so the load itself must have
    // brought the disk up to date. An entry that is not on the disk reads as an empty string.
    EXPECT_EQ(world.OnDisk("Later"), "");
    EXPECT_EQ(world.OnDisk("Level"), "3");
}

TEST_F(Snapshots, AfterALoadTheRunningGameSavesNothingMoreUntilTheRestart) {
    Preferences::SetInt("Level", 3);
    const SaveLoadPlayerStateKey key = Taken("start");
    Preferences::SetInt("Level", 9);
    store.Load(&key);

    // The running game still holds level 9 in memory and writes it back, as its blocks do after every change.
    Preferences::SetInt("Level", 9);
    // Tries both ways to the disk, a requested commit and the passing of frames. If either wrote,
    // the 9 in memory would replace the loaded 3 and the load would be lost.
    Preferences::CommitThisFrame();
    world.RunFrames(3);
    EXPECT_EQ(world.OnDisk("Level"), "3");

    // The new run starts from the disk, so Level is 3 and not 9, and saving works again: the
    // commit succeeds and 4 arrives.
    world.Restart();
    EXPECT_EQ(Preferences::GetInt("Level"), 3);
    Preferences::SetInt("Level", 4);
    EXPECT_TRUE(Preferences::Commit());
    EXPECT_EQ(world.OnDisk("Level"), "4");
}

TEST_F(Snapshots, ASnapshotThatIsMissingOrOfAnotherVersionFailsWithItsReasonAndChangesNothing) {
    Preferences::SetInt("Level", 3);
    const SaveLoadPlayerStateKey key = Taken("start");
    Preferences::SetInt("Level", 5);

    // Differs from the good key in its version alone. The same snapshot text is stored under it,
    // so the refusal must come from the version and not from a missing entry.
    SaveLoadPlayerStateKey older = key;
    older.version = "0.0.1";
    Preferences::SetString(older.Key(), Preferences::GetString(key.Key()));
    // Nothing is stored under this key, so the lookup itself fails.
    SaveLoadPlayerStateKey gone = key;
    gone.name = "deleted";
    // Key and version are in order here, but "Long" is none of the types String, Int and Float
    // that snapshots are seen to hold, so the failure comes from parsing.
    SaveLoadPlayerStateKey damaged = key;
    damaged.name = "damaged";
    Preferences::SetString(damaged.Key(), R"({"Level": {"type": "Long", "value": 1}})");

    world.AllowError("different game version");
    world.AllowError("Can't find saved player data");
    EXPECT_EQ(LoadFailure(older), "You're trying to load player with different game version");
    EXPECT_EQ(LoadFailure(gone), "Can't find saved player data with key: " + gone.Key());
    EXPECT_THAT(LoadFailure(damaged), HasSubstr("Can't parse player state data. "));
    // Level keeps the 5 set after the snapshot was taken, where a load would have given 3, and the
    // game can go on saving.
    EXPECT_EQ(Preferences::GetInt("Level"), 5);
    EXPECT_FALSE(Preferences::IsSavingStopped());
}

TEST_F(Snapshots, ASnapshotWithoutEntriesOrWithOneItCannotReadIsRefusedBeforeAnythingIsDeleted) {
    Preferences::SetString("CampaignProgress", "{\"Main\": 12}");
    Preferences::SetInt("Level", 5);
    // One valid key serves all cases. Version and lookup pass each time, which leaves the text put
    // under the key as the reason for the refusal.
    SaveLoadPlayerStateKey key = Taken("start");
    struct Case {
        const char* snapshot;
        const char* reason;
    };
    // The first element names Case so that the list's element type can be deduced; the plain
    // braced ones after it convert to that type.
    for (const auto [snapshot, reason] : {
             Case{"{}", "it holds no entry"},
             {R"({"Level": {"type": "Int", "value": 3}, "Gold": 500, "Wallet": {"value": 1}})",
              R"(the entry "Gold" is not a {type, value} object)"},
             {R"({"Gold": "500"})", R"(the entry "Gold" is not a {type, value} object)"},
             {R"({"Level": {"type": "Int"}})", R"(the entry "Level" is not a {type, value} object)"},
             {R"({"Level": {"type": "Int", "value": 1.5}})", R"(the entry "Level" is unreadable)"},
             {R"({"Level": {"type": "String", "value": 3}})", R"(the entry "Level" is unreadable)"},
             {R"({"Level": {"type": "Int", "value": null}})", R"(the entry "Level" is unreadable: the value is null)"},
             {R"({"Level": {"type": "Int", "value": 3}, "CampaignProgress": {"type": "String", "value": null}})",
              R"(the entry "CampaignProgress" is unreadable)"},
         }) {
        SCOPED_TRACE(snapshot);
        Preferences::SetString(key.Key(), snapshot);
        EXPECT_THAT(LoadFailure(key), AllOf(HasSubstr("Can't parse player state data. "), HasSubstr(reason)));
        // Some cases put a good Level of 3 ahead of the bad entry. Applying entries while reading
        // them would leave 3 behind, so the 5 shows that the whole snapshot is checked before the
        // first change.
        EXPECT_EQ(Preferences::GetString("CampaignProgress"), "{\"Main\": 12}");
        EXPECT_EQ(Preferences::GetInt("Level"), 5);
        EXPECT_FALSE(Preferences::IsSavingStopped());
    }
}

TEST_F(Snapshots, TakingOneReadsEachEntryByItsOwnTypeAndWarnsOfNothing) {
    // The listener is not removed in this test, so it shares ownership of the vector. A line
    // logged after the test body has ended then still has a place to go.
    const auto lines = std::make_shared<std::vector<std::string>>();
    Log::AddListener([lines](Log::Level level, const std::string& text) {
        if (level != Log::Level::Info) lines->push_back(text);
    });
    Preferences::SetString("CampaignProgress", "{}");
    Preferences::SetInt("Level", 5);
    Preferences::SetFloat("Volume", 0.25f);
    const SaveLoadPlayerStateKey key = Taken("start");
    // One entry of each type has been read by now. Trying an entry as a type it does not have,
    // with a warning for the miss, would show up here.
    EXPECT_THAT(*lines, IsEmpty());

    const auto snapshot = JSONObject::Parse(Preferences::GetString(key.Key()));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->GetObject("CampaignProgress")->ToString(), R"({"type":"String","value":"{}"})");
    EXPECT_EQ(snapshot->GetObject("Level")->ToString(), R"({"type":"Int","value":5})");
    EXPECT_EQ(snapshot->GetObject("Volume")->ToString(), R"({"type":"Float","value":0.25})");
}

TEST_F(Snapshots, TheListKeepsSavingOrderAndADeleteRemovesTheSnapshot) {
    const SaveLoadPlayerStateKey first = Taken("first");
    // Moves the clock on so that the two snapshots are not taken at the same moment.
    world.MoveClock(60);
    const SaveLoadPlayerStateKey second = Taken("second");
    store.Delete(&first);
    EXPECT_FALSE(Preferences::HasKey(first.Key()));

    // A second store knows the list just from what Init reads, so this checks the stored list and
    // not the one that the fixture's store has in memory.
    SaveLoadPlayerStateInPrefs reopened;
    reopened.Init();
    ASSERT_EQ(reopened.Keys().size(), 1u);
    EXPECT_EQ(reopened.Keys()[0], second);
    EXPECT_EQ(second.version, Platform::Device::ApplicationVersion());
    EXPECT_THAT(second.Key(), HasSubstr("Save second " + second.version + " "));
}

TEST(AndroidPrefStorage, ListsTheNamesUnderTheMapInDocumentOrder) {
    // A folder of its own: a fixed name in the shared temporary folder may be another user's, or another run's.
    const TemporaryFolder folder;
    const auto path = folder.Path() / "prefs-sample.xml";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before it is read. The same holds for the later writes.
    std::ofstream(path) << R"(<?xml version='1.0' encoding='utf-8' standalone='yes' ?>
<map>
    <string name="PlayerProfile">{&quot;gold&quot;:5}</string>
    <int name="Level" value="3" />
    <float name="Volume" value="0.5" />
    <!-- not an entry -->
    <boolean name="Sound" value="true" />
</map>
)";
    AndroidPrefStorage storage(path.string());
    EXPECT_THAT(storage.GetKeys(false), ElementsAre("PlayerProfile", "Level", "Volume", "Sound"));

    std::ofstream(path) << "<map><int name=\"Other\" value=\"1\" /></map>";
    // The file now holds "Other", but false allows the names from the first read to be used again;
    // true forces a new read.
    EXPECT_THAT(storage.GetKeys(false), ElementsAre("PlayerProfile", "Level", "Volume", "Sound"));
    EXPECT_THAT(storage.GetKeys(true), ElementsAre("Other"));

    // A file that does not parse gives an empty list, while a file that is gone throws, so callers
    // can tell the two apart.
    std::ofstream(path) << "not xml";
    EXPECT_THAT(storage.GetKeys(true), IsEmpty());

    std::filesystem::remove(path);
    try {
        (void)storage.GetKeys(true);
        ADD_FAILURE() << "a missing file gave keys";
    } catch (const std::runtime_error& failure) {
        EXPECT_EQ(std::string(failure.what()), "can't find file " + path.string());
    }
}
