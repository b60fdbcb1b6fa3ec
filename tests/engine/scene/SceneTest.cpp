/*
 * Builds objects from short YAML texts and checks their life in a scene: callback order, look-ups,
 * parenting, loads and their failures, the search revision and pausing. Components append to one
 * shared trace, which the tests take and empty between steps. Most effects of loading and
 * destroying come with a later frame, so tests run frames before they look; `DestroyNow` and
 * `LoadNow` act within the call.
 */
#include <gmock/gmock.h>

#include "engine/content/ContentNode.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "support/World.h"

using namespace Engine;

namespace {

Static<std::string> trace;

// Empties the trace as it reads it, so each expectation sees only what was called since the last
// one.
std::string TakeTrace() { return std::exchange(*trace, {}); }

struct IMarked {
    virtual ~IMarked() = default;
};
// Virtual inheritance here and in `IRight` gives a `CallbackTracer` a single `IMarked`; with two,
// the conversion to it would be ambiguous.
struct ILeft : virtual IMarked {};
struct IRight : virtual IMarked {};

struct CallbackTracer : Component, ILeft, IRight {
    // Lets YAML set the flag, so that it is already in place when `OnCreated` reads it.
    static void Describe(Fields<CallbackTracer>& fields) { fields.Add("shortLived", &CallbackTracer::shortLived); }

    void Note(const char* what) { *trace += GetObject()->Name() + what + " "; }

    void OnCreated() override {
        Note(".created");
        if (shortLived) Destroy(GetObject());
    }
    void OnEnabled() override { Note(".on"); }
    void OnStarted() override { Note(".started"); }
    void OnFrame() override { Note(".frame"); }
    void OnDisabled() override { Note(".off"); }
    void OnDestroyed() override { Note(".destroyed"); }
    void OnPaused(bool paused) override { Note(paused ? ".paused" : ".resumed"); }

    bool shortLived = false;
};

REGISTER_TYPE(CallbackTracer, Component);

// Covers the three ways of being off: the component of `b` is disabled on an active object, `c` is
// inactive itself, and `d` is active but stands below `c`.
constexpr const char* Family = R"(
name: a
CallbackTracer: {}
children:
  - {name: b, CallbackTracer: {enabled: false}}
  - {name: c, active: false, CallbackTracer: {}, children: [{name: d, CallbackTracer: {}}]}
)";

TEST(Scene, CallbacksFollowTheObjectsLife) {
    Testing::World world;
    const auto a = world.Place(Family);
    // A disabled component is still created, only not enabled. Below an inactive object nothing is
    // called, not even creation.
    EXPECT_EQ(TakeTrace(), "a.created a.on b.created ");
    world.RunFrames();
    EXPECT_EQ(TakeTrace(), "a.started a.frame ");

    Scenes::FindObject("c", Inactive::Include)->SetActive(true);
    // Activation calls back at once, without a frame, and each object is created and enabled
    // before its child.
    EXPECT_EQ(TakeTrace(), "c.created c.on d.created d.on ");
    a->SetActive(false);
    // `b` is missing as it was never enabled. `c` and `d` are disabled without ever having
    // started, as no frame ran in between.
    EXPECT_EQ(TakeTrace(), "a.off c.off d.off ");

    Destroy(a);
    // `Destroy` waits for the frame: until then the handle still counts as alive.
    EXPECT_TRUE(a);
    world.RunFrames();
    // No second `.off` comes, since all were disabled already; `b` is told of its end though it
    // was never enabled.
    EXPECT_EQ(TakeTrace(), "a.destroyed b.destroyed c.destroyed d.destroyed ");
    EXPECT_EQ(Scenes::ObjectCount(), 0);
}

TEST(Scene, WhatIsDestroyedAtCreationNeverStarts) {
    Testing::World world;
    world.Place("{name: a, CallbackTracer: {shortLived: true}}");
    world.RunFrames(2);
    // Neither `.on` nor `.off` appears: destroying the object while it is created keeps it from
    // being enabled at all.
    EXPECT_EQ(TakeTrace(), "a.created a.destroyed ");
}

TEST(Scene, ADestroyedObjectStaysReadableUntilTheNextLoad) {
    Testing::World world;
    world.WriteContent("scenes/empty.yaml", "objects: []");
    const auto object = world.Place("{name: wreck, position: [1, 2, 3]}");
    const auto same = object;
    // Due after one second: still alive at 0.9, gone by 1.9.
    Destroy(object, 1);
    world.Run(0.9f);
    EXPECT_TRUE(object);
    world.Run(1);
    // The handle turns false although what it refers to can still be read.
    EXPECT_FALSE(object);
    EXPECT_EQ(object->GetTransform()->Position(), Vector3(1, 2, 3));

    Scenes::Load("empty");
    world.RunFrames();
    EXPECT_THROW(object->Name(), std::logic_error);
    // Comparing handles does not need the object, so two to the same one stay equal even when
    // reading throws.
    EXPECT_EQ(object, same);
}

TEST(Scene, LookUpsFindInterfacesAndMindInactiveObjects) {
    Testing::World world;
    const auto a = world.Place(Family);
    const auto d = Scenes::FindObject("/a/c/d", Inactive::Include);
    // Finds those of `a` and `b`: a disabled component counts, and only inactive objects are left
    // out. Including them adds `c` and `d`.
    EXPECT_EQ(a->GetAllInChildren<IMarked>().size(), 2u);
    EXPECT_EQ(a->GetAllInChildren<IMarked>(Inactive::Include).size(), 4u);
    // The search goes upwards, so the last one found is that of `a`. Handles to two different
    // interfaces are equal when they mean the same component.
    EXPECT_EQ(d->GetAllInParents<IRight>().back(), a->Get<ILeft>());
    EXPECT_FALSE(Scenes::FindObject("d"));

    // Destroyed at once, as the search below runs in the same frame and must already pass it over.
    DestroyNow(a->Get<CallbackTracer>());
    EXPECT_EQ(Scenes::Find<IMarked>().As<Component>()->GetObject()->Name(), "b");
}

struct IWeighed {
    virtual ~IWeighed() = default;
    virtual int Weight() const = 0;
};
struct Light : Component, IWeighed {
    int Weight() const override { return 1; }
};
/// Holds its `IWeighed` at another place than `Light` does.
struct Heavy : Component, ILeft, IWeighed {
    int Weight() const override { return 2; }
    double ballast[4] = {};
};

TEST(Scene, LookUpsCastEachClassToItsOwnPlace) {
    Testing::World world;
    const auto both = world.Place("name: both");
    both->Add<Light>();
    both->Add<Heavy>();
    const auto light = world.Place("name: light");
    light->Add<Light>();
    // The second round is answered from what the first has learnt.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> weights;
        for (const auto& weighed : both->GetAll<IWeighed>()) weights.push_back(weighed->Weight());
        EXPECT_EQ(weights, (std::vector{1, 2}));
        // The cast gives the true address of the interface within this class. An offset learnt
        // from `Light` and used on `Heavy`, or the other way round, would fail here or in the next
        // check.
        EXPECT_EQ(both->Get<IWeighed>().Get(), static_cast<IWeighed*>(both->Get<Light>().Get()));
        EXPECT_EQ(both->GetAll<IWeighed>().back().Get(), static_cast<IWeighed*>(both->Get<Heavy>().Get()));
        EXPECT_EQ(both->Get<ILeft>().Get(), static_cast<ILeft*>(both->Get<Heavy>().Get()));
        EXPECT_FALSE(light->Get<Heavy>());
        EXPECT_FALSE(light->Get<ILeft>());
        EXPECT_EQ(light->Get<IWeighed>()->Weight(), 1);
    }
}

TEST(Scene, ReparentingKeepsTheWorldOrTheLocalPose) {
    Testing::World world;
    const auto parent = world.Place("{position: [10, 0, 0], rotation: [0, 90, 0], scale: 2}")->GetTransform();
    const auto kept = world.Place("{position: [0, 0, 1]}")->GetTransform();
    const auto moved = world.Place("{position: [0, 0, 1]}")->GetTransform();
    // By default the world pose is kept, so the parent's scale of 2 must not show in the world
    // scale.
    kept->SetParent(parent);
    moved->SetParent(parent, false);
    EXPECT_LT(Distance(kept->Position(), {0, 0, 1}), 1e-4f);
    EXPECT_LT(Distance(kept->WorldScale(), One), 1e-4f);
    // The local pose is kept: (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0)
    // and moved by 10.
    EXPECT_LT(Distance(moved->Position(), {12, 0, 0}), 1e-4f);

    parent->SetPosition({20, 0, 0});
    moved->SetAsFirstSibling();
    // Reached through `Child(0)`, this checks the new order as well: `kept`, added first, would
    // stand elsewhere. 20 + 2 = 22.
    EXPECT_LT(Distance(parent->Child(0)->Position(), {22, 0, 0}), 1e-4f);
    // A parent cannot go below its own child, which would close a circle.
    EXPECT_THROW(parent->SetParent(moved), std::logic_error);
}

TEST(Scene, LoadsReplaceOrAddAndSpareSurvivors) {
    Testing::World world;
    world.WriteContent("scenes/level.yaml", "objects: [{name: ground}]");
    world.WriteContent("scenes/mission.yaml", "objects: [{name: tank, CallbackTracer: {}}]");
    const auto old = world.Place("{name: old}"), manager = world.Place("{name: manager}");
    manager->SurviveSceneLoads();

    Scenes::Load("level");
    const auto load = Scenes::Load("mission", LoadMode::Additive);
    ASSERT_TRUE(world.RunUntil([&] { return load->IsDone(); }));
    // The load counts as done once its objects are created and enabled; their first frame is still
    // to come.
    EXPECT_EQ(TakeTrace(), "tank.created tank.on ");
    EXPECT_EQ(Scenes::Active()->Name(), "level");
    EXPECT_TRUE(manager && !old);

    Scenes::Unload("mission");
    world.RunFrames();
    // What is left is `ground` and the surviving `manager`.
    EXPECT_EQ(Scenes::ObjectCount(), 2);
    EXPECT_THAT(
        [] { Scenes::Load("nowhere"); },
        testing::ThrowsMessage<DamagedFile>(testing::StrEq("content/scenes/nowhere.yaml: there is no such scene")));
}

TEST(Scene, ALoadThatMeetsADamagedFileEndsTheFramesNamingIt) {
    // Whatever waits for the load would wait for good: the frame throws the error on, for the game to end with it.
    Testing::World world;
    world.WriteContent("scenes/emptied.yaml", "");
    const auto load = Scenes::Load("emptied", LoadMode::Additive);
    EXPECT_THAT([&] { world.RunFrames(); },
                testing::ThrowsMessage<ContentError>(testing::StrEq("content/scenes/emptied.yaml: holds nothing")));
    // A failed load is done too, and the error is thrown only once: the frames below run on.
    EXPECT_TRUE(load->IsDone());
    world.RunFrames();
}

// A template or a model that cannot be read at all is met as the scene that uses it would be: the load ends naming
// it, rather than the scene playing on without what the file holds, and so it does on a mistake that is only logged in
// play.
TEST(Scene, ALoadEndsOnADamagedTemplateOrModelOrOnAMistakeInOne) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* scene;
        const char* message;  ///< the load's end
    };
    for (const Case& c : {
             Case{"a template's syntax", "templates/crate.yaml", "name: crate\nx: [unclosed\n",
                  "objects: [{use: crate}]", "content/templates/crate.yaml:3: did not find expected ',' or ']'"},
             Case{"a template emptied", "templates/crate.yaml", "", "objects: [{use: crate}]",
                  "content/templates/crate.yaml: holds nothing"},
             Case{"a model's syntax", "models/crate.yaml", "parts: {}\nx: [unclosed\n",
                  "objects: [{name: a, Mesh: {model: crate}}]",
                  "content/models/crate.yaml:3: did not find expected ',' or ']'"},
             Case{"a mistake in a template", "templates/crate.yaml", "Nonesuch: {}", "objects: [{use: crate}]",
                  "content/templates/crate.yaml:1: unknown component or child 'Nonesuch'"},
         }) {
        SCOPED_TRACE(c.what);
        Testing::World world;
        world.WriteContent(c.file, c.text);
        world.WriteContent("scenes/level.yaml", c.scene);
        world.AllowError(c.message);  // a mistake is logged where it is met, too
        // The call itself does not throw for a damaged file; the error comes out of the frames run
        // after it.
        Scenes::Load("level", LoadMode::Additive);
        EXPECT_THAT([&] { world.RunFrames(); }, testing::ThrowsMessage<ContentError>(testing::StartsWith(c.message)));
    }
    // Made in play, the object is made without what the mistake touched, and the mistake is logged.
    Testing::World world;
    world.WriteContent("templates/crate.yaml", "Nonesuch: {}");
    world.AllowError("content/templates/crate.yaml:1: unknown component or child 'Nonesuch'");
    EXPECT_TRUE(BuildObject(ContentNode::ParseYaml("use: crate", "scene.yaml")));
    EXPECT_NO_THROW(world.RunFrames());
}

TEST(Scene, TheRevisionMovesWithWhatASearchCanFindAndNotWithActivity) {
    Testing::World world;
    world.WriteContent("scenes/level.yaml", "objects: [{name: ground}]");
    const auto a = world.Place(Family);
    const auto b = Scenes::FindObject("b");
    const auto c = Scenes::FindObject("c", Inactive::Include);
    // The order matters, as each change works on what the ones before left. `c` comes after `b` at
    // first, so moving it to the front is a real change, and `b` is destroyed only after its last
    // use.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a new object", [] { SceneObject::Create("e"); }},
        {"a new name", [&] { b->SetName("f"); }},
        {"another order", [&] { c->GetTransform()->SetAsFirstSibling(); }},
        {"another parent", [&] { b->GetTransform()->SetParent(c->GetTransform()); }},
        {"a new component", [&] { b->Add<CallbackTracer>(); }},
        {"a component destroyed", [&] { DestroyNow(b->Get<CallbackTracer>()); }},
        {"an object destroyed", [&] { DestroyNow(b); }},
        {"a survivor", [&] { c->SurviveSceneLoads(); }},
        {"a load", [] { Scenes::LoadNow("level", LoadMode::Additive); }},
    };
    for (const auto& [change, make] : changes) {
        const std::uint64_t before = Scenes::Revision();
        make();
        EXPECT_NE(Scenes::Revision(), before) << change;
    }

    // Switching objects and components on or off, and frames passing, must leave the revision
    // alone.
    const std::uint64_t before = Scenes::Revision();
    a->SetActive(false);
    c->SetActive(true);
    a->Get<CallbackTracer>()->SetEnabled(false);
    world.RunFrames(3);
    EXPECT_EQ(Scenes::Revision(), before);
    TakeTrace();
}

TEST(Scene, NoClockRunsOverAPause) {
    Testing::World world;
    world.Place("{name: a, CallbackTracer: {}}");
    TakeTrace();
    // Not paused yet, so this changes nothing and calls nothing back.
    world.App().SetPaused(false);
    world.App().SetPaused(true);
    world.Run(1);
    world.App().SetPaused(false);
    // The pause began before the first frame, so a whole second of running brings neither
    // `.started` nor `.frame`.
    EXPECT_EQ(TakeTrace(), "a.paused a.resumed ");
    EXPECT_EQ(Time::UnscaledNow(), 0);
}

}  // namespace
