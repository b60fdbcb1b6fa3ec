/*
 * Checks how templates written in YAML become objects, and how CSV tables become rows. The fixture
 * writes a gun template and a heavier one extending it into a fresh world before each template
 * test. Tests then place or copy the objects, or look at the ObjectPlan, the merged description
 * read from the files. The sample types supply the fields, references and calls that the YAML
 * names. Several tests rewrite these files midway, so the order of writing and reading decides
 * what they see.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Bindings.h"
#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectPlan.h"
#include "support/World.h"

using namespace Engine;

namespace {

enum class Fuse { Impact, Timed };
ENUM_NAMES(Fuse, Impact, Timed);

struct SampleCharge {
    static void Describe(Fields<SampleCharge>& fields) { fields.Add("mass", &SampleCharge::mass); }
    // Makes the type polymorphic, which the dynamic_cast in the copy test needs to find the guided
    // charge behind a base pointer.
    virtual ~SampleCharge() = default;
    float mass = 0;
};

struct SampleGuidedCharge : SampleCharge {
    // Lists only what this class adds; the gun's YAML also gives a guided charge a mass, which the
    // base describes.
    static void Describe(Fields<SampleGuidedCharge>& fields) { fields.Add("aim", &SampleGuidedCharge::aim); }
    Ref<Transform> aim;
};

struct SampleGun : Component {
    static void Describe(Fields<SampleGun>& fields) {
        fields.Add("range", &SampleGun::range).Add("shells", &SampleGun::shells).Add("fuse", &SampleGun::fuse);
        fields.Add("muzzle", &SampleGun::muzzle).Add("charges", &SampleGun::charges).Add("twin", &SampleGun::twin);
        // Operation lets a binding in YAML call the method by name, as `SampleGun.Load` does with
        // 5 for its count.
        fields.Add("onEmpty", &SampleGun::onEmpty).Operation("Load", &SampleGun::Load);
    }

    // Adds rather than sets, so the count afterwards shows both which gun was reached and what it
    // held before.
    void Load(int count) { shells += count; }

    float range = 0;
    int shells = 0;
    Fuse fuse = Fuse::Impact;
    Ref<Transform> muzzle;
    // May point out of the gun's own object: the template gives it another template, while muzzle
    // names a child.
    Ref<SampleGun> twin;
    std::vector<std::shared_ptr<SampleCharge>> charges;
    Bindings onEmpty;
    // Left out of Describe, so no file can fill it; subscribers come from code alone.
    Event<> OnFired;
};

// The registered name is what `kind` picks in a list of charges; an entry without `kind`, such as
// {mass: 1}, is of the list's own element type.
REGISTER_TYPE(SampleGuidedCharge, SampleCharge);
REGISTER_TYPE(SampleGun, Component);

struct Templates : testing::Test {
    Templates() {
        world.WriteContent("templates/sample/gun.yaml", R"(
SampleGun:
  range: 100
  shells: 3
  muzzle: Muzzle
  twin: templates/sample/heavy
  charges: [{mass: 1}, {kind: SampleGuidedCharge, mass: 2, aim: Barrel}]
  onEmpty: [{call: SampleGun.Load, with: 5}, {target: Barrel, call: SetActive, with: false}]
children:
  - {name: Barrel, children: [{name: Muzzle, position: [0, 0, 1]}]}
  - {name: Shield}
)");
        // Changes one field at each depth: range and fuse on the gun, a position through the path
        // Barrel/Muzzle, and Shield, which `~` takes away. Shells is not mentioned, so 3 comes
        // through from the gun.
        world.WriteContent("templates/sample/heavy.yaml", R"(
extends: sample/gun
SampleGun: {range: 300, fuse: Timed}
Barrel/Muzzle: {position: [0, 0, 2]}
Shield: ~
)");
    }

    Testing::World world;
};

// Three layers meet here: range 300 and the fuse come from heavy, and shells 9 from the placing
// text, over the 3 in gun.
TEST_F(Templates, OverridesReachAnyFieldBelow) {
    const auto object = world.Place("{use: sample/heavy, SampleGun: {shells: 9}, Barrel: {position: [0, 1, 0]}}");
    const auto gun = object->Get<SampleGun>();
    EXPECT_EQ(std::tuple(gun->range, gun->shells, gun->fuse), std::tuple(300, 9, Fuse::Timed));
    // Barrel's override (0, 1, 0) plus heavy's Muzzle offset (0, 0, 2) gives (0, 1, 2), so both
    // overrides hold at once.
    EXPECT_EQ(gun->muzzle->Position(), Vector3(0, 1, 2));
    EXPECT_FALSE(object->GetTransform()->Find("Shield"));
    // A reference to a template stays on the template itself; no second gun is created for it.
    EXPECT_TRUE(gun->twin->GetObject()->IsTemplate());
}

TEST_F(Templates, ACopyPointsIntoItselfAndHasNoSubscribers) {
    const auto original = Instantiate(Resources::Load<SampleGun>("sample/gun"));
    original->OnFired.SubscribeStatic([] {});
    // Shells and the active state are changed after loading, so that the copy can be seen to start
    // from the original's present state and not from the template.
    original->shells = 1;
    original->GetObject()->SetActive(false);

    const auto copy = Instantiate(original, {5, 0, 0}, Identity);
    EXPECT_FALSE(copy->GetObject()->IsActiveSelf());
    EXPECT_FALSE(copy->OnFired.HasSubscribers());
    EXPECT_EQ(copy->muzzle->Position(), Vector3(5, 0, 1));
    // The twin lies outside the copied object, so both guns share it, while muzzle and aim are
    // turned to the copy's own children.
    EXPECT_EQ(copy->twin, original->twin);
    const auto barrel = copy->GetTransform()->Find("Barrel");
    // The cast to a reference throws if the copied charge has lost its derived class.
    EXPECT_EQ(dynamic_cast<SampleGuidedCharge&>(*copy->charges.at(1)).aim, barrel);

    // The copy's bindings must act on the copy: its shells go from 1 to 1 + 5 = 6 and its own
    // Barrel is switched off, while the original keeps 1.
    copy->onEmpty.Invoke();
    EXPECT_EQ(std::tuple(original->shells, copy->shells), std::tuple(1, 6));
    EXPECT_FALSE(barrel->GetObject()->IsActiveSelf());
    EXPECT_FALSE(Resources::Load<SampleGun>("sample/absent"));
}

TEST_F(Templates, ALookOverATemplateKeepsWhatItExtendsButNotItself) {
    const auto gunField = [](const ObjectPlan& plan, const char* name) {
        // Reads the first component of the plan, so a plan without components throws here; the
        // templates in this test hold just a SampleGun.
        return std::string(plan.components.at(0).fields[name].Text());
    };
    // Besides giving 300, this look makes the engine keep sample/gun, which heavy extends. The
    // rewrites that follow depend on that having happened first.
    EXPECT_EQ(gunField(ObjectPlan::ReadTemplate("sample/heavy"), "range"), "300");

    world.WriteContent("templates/sample/gun.yaml", "SampleGun: {range: 100, shells: 7}");
    world.WriteContent("templates/sample/heavy.yaml", "extends: sample/gun\nSampleGun: {range: 400}");
    // Range is the new 400, as the earlier look did not keep heavy; shells is still 3 and not 7,
    // as it did keep gun. OfTemplate now keeps heavy as well.
    const ObjectPlan& kept = ObjectPlan::OfTemplate("sample/heavy");
    EXPECT_EQ(std::tuple(gunField(kept, "range"), gunField(kept, "shells")), std::tuple("400", "3"));

    world.WriteContent("templates/sample/heavy.yaml", "extends: sample/gun\nSampleGun: {range: 500}");
    // The file says 500, but the plan kept by OfTemplate answers first.
    EXPECT_EQ(gunField(ObjectPlan::ReadTemplate("sample/heavy"), "range"), "400");

    // A template that extends itself must throw instead of reading without end. The same name then
    // reads well once its file is mended, so the failed attempt leaves nothing behind.
    world.WriteContent("templates/sample/loop.yaml", "extends: sample/loop\nSampleGun: {range: 1}");
    EXPECT_THROW(ObjectPlan::ReadTemplate("sample/loop"), ContentError);
    world.WriteContent("templates/sample/loop.yaml", "extends: sample/gun\nSampleGun: {range: 1}");
    EXPECT_EQ(gunField(ObjectPlan::ReadTemplate("sample/loop"), "range"), "1");
}

// Emptied, or cut down to its comments, a file would load as one that asks for nothing: what uses it would come out
// bare, with no word of why.
TEST_F(Templates, AFileThatHoldsNothingIsAMistakeNamingIt) {
    for (const char* text : {"", "# the gun\n\n", "~\n"}) {
        SCOPED_TRACE(text);
        world.WriteContent("templates/sample/gun.yaml", text);
        // Heavy is asked for, yet the message must name gun, the file it extends and the one that
        // is empty.
        EXPECT_THAT([] { ObjectPlan::ReadTemplate("sample/heavy"); },
                    testing::ThrowsMessage<ContentError>(
                        testing::HasSubstr("content/templates/sample/gun.yaml: holds nothing")));
    }
}

// A file cut short where a line or a key ends reads as whole, and loads without what followed: a gun that cannot fire,
// a list without its last items, a number without its last digits. A key or a list's item with nothing after it, or a
// last line without its end, damages the file; none is written `~`.
TEST_F(Templates, AFileCutShortWhereWhatIsLeftReadsAsWholeIsDamaged) {
    for (const auto& [text, message] : std::initializer_list<std::pair<const char*, const char*>>{
             {"extends: sample/gun\nactive:\n", "cut.yaml:2: 'active' has no value; ~ writes none"},
             {"extends: sample/gun\nSampleGun:\n  range:\n", "cut.yaml:3: 'range' has no value; ~ writes none"},
             {"extends: sample/gun\nSampleGun: {range: }\n", "cut.yaml:2: 'range' has no value; ~ writes none"},
             {"extends: sample/gun\nSampleGun:\n", "cut.yaml:2: 'SampleGun' has no value; ~ writes none"},
             {"SampleGun:\n  charges:\n    - {mass: 1}\n    -\n",
              "cut.yaml:4: an item of the list is empty; ~ writes none"},
         }) {
        SCOPED_TRACE(text);
        world.WriteContent("templates/sample/cut.yaml", text);
        EXPECT_THAT([] { ObjectPlan::ReadTemplate("sample/cut"); },
                    testing::ThrowsMessage<DamagedFile>(testing::EndsWith(message)));
    }
    // WriteCutContent is needed here: text without a final newline loads normally when
    // WriteContent writes it, as other tests do. The message is about the missing line end and not
    // about `fal`.
    world.WriteCutContent("templates/sample/cut.yaml", "extends: sample/gun\nSampleGun: {range: 1}\nactive: fal");
    EXPECT_THAT([] { ObjectPlan::ReadTemplate("sample/cut"); },
                testing::ThrowsMessage<DamagedFile>(testing::StrEq(
                    "content/templates/sample/cut.yaml:3: the last line has no end; is the file cut short?")));
    // The last row would pass as a price of 4, so only the missing line end can give the cut away.
    world.WriteCutContent("tables/cut.csv", "id,price\n1,40\n2,4");
    EXPECT_THAT([] { Content::ReadCsv("tables/cut.csv"); },
                testing::ThrowsMessage<DamagedFile>(
                    testing::StrEq("content/tables/cut.csv:3: the last line has no end; is the file cut short?")));

    // None written as such stays none: a reference, and an inherited child taken away.
    world.WriteContent("templates/sample/none.yaml", "extends: sample/gun\nSampleGun: {twin: ~}\nShield: ~\n");
    const ObjectPlan none = ObjectPlan::ReadTemplate("sample/none");
    // Gun has two children, Barrel and Shield; with Shield taken away one is left.
    EXPECT_EQ(none.children.size(), 1u);
    EXPECT_TRUE(none.components.at(0).fields["twin"].IsNull());
}

TEST_F(Templates, AMistakeNamesFileLineAndTheNearestWord) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Matches every file of the loop, bad1, bad2 and so on. LoadTemplate logs these mistakes,
    // where ReadTemplate throws.
    world.AllowError("content/templates/bad");
    int number = 0;
    for (const auto [line, message] : {
             Case{"SampleGun: {rnage: 1}", "unknown SampleGun field 'rnage'; did you mean 'range'?"},
             {"SampelGun: {}", "unknown component or child 'SampelGun'; did you mean 'SampleGun'?"},
             {"SampleGun: {fuse: Timer}", "unknown Fuse 'Timer'; did you mean 'Timed'?"},
             {"SampleGun: {muzzle: Muzle}", "unknown object 'Muzle'; did you mean 'Muzzle'?"},
             {"SampleGun: {twin: Shield}", "has no SampleGun"},
             {"SampleGun: {shells: 1.5}", "'1.5' is not a whole number"},
             {"SampleGun: {onEmpty: [{call: SampleGun.Lod}]}", "did you mean 'Load'?"},
             {"Barel/Muzzle: {scale: 2}", "unknown child 'Barel'; did you mean 'Barrel'?"},
             {"children: [{use: sample/gnu}]", "did you mean 'sample/gun'?"},
         }) {
        SCOPED_TRACE(line);
        // A name of its own for each case lets the count of one below belong to that case alone.
        const std::string name = fmt::format("bad{}", ++number);
        world.WriteContent("templates/" + name + ".yaml", fmt::format("extends: sample/gun\n{}", line));
        Resources::LoadTemplate(name);
        EXPECT_EQ(world.Logged(name + ".yaml:2: "), 1);
        EXPECT_EQ(world.Logged(message), 1);
    }
}

TEST(Tables, QuotesListsAndEmptyCellsAreRead) {
    Testing::World world;
    // The quoted cell holds a comma, doubled quotes that stand for single ones, and a line break;
    // `4; 5` is a list in one cell.
    world.WriteContent("tables/sample.csv", "id,text,levels\n# a comment\n1,\"a, \"\"b\"\"\nc\",4; 5\n\n2,,\n");
    const auto rows = Content::ReadCsv("tables/sample.csv");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["text"].Text(), "a, \"b\"\nc");
    EXPECT_EQ(rows[0]["levels"].As<std::vector<int>>(), std::vector({4, 5}));
    EXPECT_TRUE(rows[1]["text"].IsNull());
    EXPECT_EQ(rows[1].Where(), "content/tables/sample.csv:6");

    // A row with fewer cells than the header is refused, whereas the empty cells of `2,,` above
    // are read as null.
    world.WriteContent("tables/short.csv", "id,text\n1\n");
    EXPECT_THROW(Content::ReadCsv("tables/short.csv"), ContentError);
    // Emptied, or cut back to its header, it would offer nothing in silence.
    for (const char* text : {"", "id,text\n", "id,text\n# a comment\n\n"}) {
        SCOPED_TRACE(text);
        world.WriteContent("tables/emptied.csv", text);
        EXPECT_THAT(
            [] { Content::ReadCsv("tables/emptied.csv"); },
            testing::ThrowsMessage<ContentError>(testing::HasSubstr("content/tables/emptied.csv: holds no rows")));
    }
}

}  // namespace
