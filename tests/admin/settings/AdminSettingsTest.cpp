/*
 * Runs a sample settings page through the collection, the saver and the settings screen. A changed
 * property calls its listener, which writes the value to the scenery, and the saver stores the
 * settings as one JSON text in the preferences. A load goes the other way, from that text through
 * the properties to the scenery. With discarding on, the first load of a run deletes the stored
 * text instead of applying it, so the number of loads since the start matters in these tests.
 */
#include <gtest/gtest.h>

#include "admin/settings/AdminSettingsCollection.h"
#include "admin/settings/AdminSettingsPrefsSaving.h"
#include "admin/settings/UIAdminSettings.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/storage/Preferences.h"
#include "support/World.h"
#include "ui/observable/Properties.h"

using namespace Engine;
using namespace Template::AdminSettings;
using namespace Template::ObservableProperties;

namespace {

/// What the sample page stands for in the game.
struct Scenery {
    bool fog = true;
    float lodBias = 1.0f;
    int applied = 0;
};
// The test that leaves fog off, restarts and then expects it on relies on this going back to its
// initial values with the restart.
Static<Scenery> scenery;

/// Two settings in two groups, and a third back in the first.
class SamplePage : public AdminSettingsBase {
public:
    static void Describe(Fields<SamplePage>& fields) {}

protected:
    // Each property starts from the scenery as it is at this moment, so a page built after a
    // reload shows the game's current state and not the defaults.
    std::vector<PropertyActionsPtr> GetAdminSettings() override {
        auto fog = std::make_shared<PropertyBool>(
            "fog", scenery->fog, ViewData{NamePropertyViewData{"Fog"}, GroupPropertyViewData{"Camera"}});
        // The bounds are 0 to 4: a stored 9.0 is refused later on, while 2.5 is taken.
        auto lod = std::make_shared<PropertyFloat>(
            "lodBias", scenery->lodBias, 0.0f, 4.0f,
            ViewData{NamePropertyViewData{"LOD Bias"}, GroupPropertyViewData{"Quality"}});
        // Comes after a "Quality" setting but belongs to "Camera", so the list has to gather
        // settings by group. Starting a header whenever the group changes would give three headers
        // instead of two.
        auto shadows = std::make_shared<PropertyBool>(
            "shadows", true, ViewData{NamePropertyViewData{"Shadows"}, GroupPropertyViewData{"Camera"}});
        // The first two listeners copy the property's value into the scenery, which is how the
        // tests see that a change was applied. The third property has no listener, so a null one
        // must be accepted.
        return {std::make_shared<Template::ObservableProperties::PropertyActions<PropertyBool>>(fog,
                                                                                                [](auto& p) {
                                                                                                    scenery->fog =
                                                                                                        p.Value();
                                                                                                    scenery->applied++;
                                                                                                }),
                std::make_shared<Template::ObservableProperties::PropertyActions<PropertyFloat>>(lod,
                                                                                                 [](auto& p) {
                                                                                                     scenery->lodBias =
                                                                                                         p.Value();
                                                                                                     scenery->applied++;
                                                                                                 }),
                std::make_shared<Template::ObservableProperties::PropertyActions<PropertyBool>>(shadows, nullptr)};
    }
};
REGISTER_TYPE(SamplePage, AdminSettingsBase);

// All settings share this one entry. It is a JSON object with a member for each property, which
// again holds the value under the property's key, as in {"fog":{"fog":false}}.
constexpr const char* Key = "Template.AdminSettings";

struct AdminSettings : testing::Test {
    /// A rig as a battle scene carries it.
    void Place(bool discardOnRestart = true) {
        // Doubled braces come out of fmt as single ones, and the lone pair takes discardOnRestart.
        // The saver and the page both name the collection, so its name has to stay the same in all
        // three places.
        rig =
            world.Place(fmt::format("{{name: Rig, children: [{{name: Collection, AdminSettingsCollection: {{}}}},"
                                    " {{name: Saver, AdminSettingsPrefsSaving: {{adminSettingsCollection: Collection, "
                                    "discardSettingsOnRestart: {}}}}},"
                                    " {{name: Page, SamplePage: {{adminSettingsCollection: Collection}}}}]}}",
                                    discardOnRestart));
        world.RunFrames();
    }

    Ref<AdminSettingsPrefsSaving> Saver() const { return Scenes::Find<AdminSettingsPrefsSaving>(); }

    IProperty& Property(const std::string& key) const {
        for (const auto& actions : Scenes::Find<AdminSettingsCollection>()->PropertyActions()) {
            if (actions->GetProperty().Key() == key) return actions->GetProperty();
        }
        throw std::logic_error("no property " + key);
    }

    // Drops the answer, so a refused value shows just in what the test checks afterwards.
    void Set(const std::string& key, std::any value) const { Property(key).TrySetUntypedValue(value); }

    /// A scene load: the old rig goes, and the new one reads the game as it is now.
    void Reload(bool discardOnRestart = true) {
        // The old rig must be gone at once. If it lasted until the end of the frame, the searches
        // by type could still find its collection or saver.
        DestroyNow(rig);
        Place(discardOnRestart);
        Saver()->LoadFromPrefs();
    }

    Testing::World world;
    Ref<SceneObject> rig;
};

TEST_F(AdminSettings, TheFirstLoadOfARunDiscardsWhatAnEarlierRunStored) {
    // Written before the rig exists, as if left over from an earlier run.
    Preferences::SetString(Key, R"({"fog": {"fog": false}})");
    Place();
    Saver()->LoadFromPrefs();
    EXPECT_FALSE(Preferences::HasKey(Key));
    EXPECT_TRUE(scenery->fog);

    // The first load is over, so this change is stored and the reload below may apply it.
    Set("fog", false);
    Reload();
    EXPECT_FALSE(scenery->fog) << "the second load of the run applies";
    EXPECT_FALSE(std::any_cast<bool>(Property("fog").UntypedValue()));
}

TEST_F(AdminSettings, AFirstLoadThatFindsNothingStillEndsTheFirstLoad) {
    Place();
    // Nothing is stored yet, but this must count as the run's first load. Otherwise the reload
    // below would be the first and would discard the change to fog.
    Saver()->LoadFromPrefs();
    Set("fog", false);
    // Set by hand behind the property's back, so that the new rig starts with fog on and a false
    // afterwards can come from the stored settings alone.
    scenery->fog = true;
    Reload();
    EXPECT_FALSE(scenery->fog) << "this run's own change is kept across the scene load";
    EXPECT_TRUE(Preferences::HasKey(Key));

    world.Restart();
    Place();
    Saver()->LoadFromPrefs();
    EXPECT_TRUE(scenery->fog) << "and forgotten after a restart";
    EXPECT_FALSE(Preferences::HasKey(Key));
}

TEST_F(AdminSettings, WithoutDiscardingEveryLoadAppliesAndWritesNothingBack) {
    // One value that fits, one outside the bounds of 0 to 4, and one for a property that does not
    // exist.
    const std::string stored = R"({"fog":{"fog":false},"lodBias":{"lodBias":9.0},"gone":{"gone":3}})";
    Preferences::SetString(Key, stored);
    Place(false);
    Saver()->LoadFromPrefs();
    EXPECT_FALSE(scenery->fog);
    EXPECT_EQ(scenery->lodBias, 1.0f) << "a stored value out of bounds is ignored";
    // Compares the raw text. Applying fog calls listeners like any other change, and a save in
    // answer to that would already have altered the 9.0.
    EXPECT_EQ(Preferences::GetString(Key), stored) << "the load's own changes are not written";

    // The whole object is written again: fog stays false, 9.0 becomes 2.5, and "gone" is carried
    // along so that the setting of an absent page is not lost.
    Set("lodBias", 2.5f);
    const auto written = JSONObject::Parse(Preferences::GetString(Key));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->ToString(),
              JSONObject::Parse(R"({"fog":{"fog":false},"lodBias":{"lodBias":2.5},"gone":{"gone":3}})")->ToString())
        << "a change writes the whole image, members of no property included";
    world.RunFrames();
    EXPECT_NE(world.OnDisk(Key).find("2.5"), std::string::npos) << "and reaches the disk at the end of its frame";
}

TEST_F(AdminSettings, ListenersActOnlyWhileTheCollectionIsEnabled) {
    rig = world.Place(
        "{name: Rig, children: [{name: Collection, AdminSettingsCollection: {enabled: false}},"
        " {name: Page, SamplePage: {adminSettingsCollection: Collection}}]}");
    // The collection is disabled, so the listener does not run and the scenery keeps its fog.
    Set("fog", false);
    EXPECT_TRUE(scenery->fog);
    Scenes::Find<AdminSettingsCollection>()->SetEnabled(true);
    Set("fog", false);
    EXPECT_FALSE(scenery->fog);

    // Switching the page off takes its three properties out of the collection.
    Scenes::FindObject("Page")->SetActive(false);
    EXPECT_EQ(Scenes::Find<AdminSettingsCollection>()->PropertyActions().Count(), 0);
}

TEST_F(AdminSettings, TheListHasOneHeaderAGroup) {
    Place();
    world.Place(
        "{name: Screen, rect: {}, UIAdminSettings: {adminSettings: /Rig/Collection, propertyViewTemplates: "
        "PropertyViewCollection,"
        " groupHeaderTemplate: templates/admin/settings-header, propertyViewsContainer: .}}");
    world.RunFrames();
    std::vector<std::string> rows;
    for (const Ref<Transform>& child : Scenes::FindObject("Screen")->GetTransform()->Children()) {
        const auto label = child->GetObject()->Get<Label>();
        // A child without a label of its own is listed by its object's name, so every child gives
        // one row.
        rows.push_back(label ? label->Text() : child->GetObject()->Name());
    }
    // Two headers and three settings make five rows: "Camera" at 0 with its two settings at 1 and
    // 2, then "Quality" at 3 with one at 4. The assertion guards the indexing below.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "Camera");
    EXPECT_EQ(rows[3], "Quality");
}

}  // namespace
