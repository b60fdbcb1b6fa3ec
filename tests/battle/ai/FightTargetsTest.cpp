/*
 * Checks how fight targets are detected, seen and chosen. Sources list candidates, visibility
 * features hide or show them, a detector combines the two and reports gains and losses, and a
 * selector picks the current target from what its features recommend, forbid and score. The tests
 * build such chains from scene text, change the units, and compare the event log or the current
 * target. Some changes are reported within the call, while others need frames or a period of time
 * to pass, so the frames run between steps are part of what is checked. Hunters, guard areas and
 * the drawn view cones are covered as well.
 */
#include <gtest/gtest.h>

#include "battle/ai/fight_targets/BeingTargetedDetector_Static.h"
#include "battle/ai/fight_targets/DebugViews.h"
#include "battle/ai/fight_targets/DetectionSources.h"
#include "battle/ai/fight_targets/GuardArea.h"
#include "battle/ai/fight_targets/ListFeatures.h"
#include "battle/ai/fight_targets/SelectionFeatures.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DynamicMesh.h"
#include "engine/scene/SceneObject.h"
#include "support/Range.h"

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using namespace Template::FightTargets;
using Selector = Template::FightTargets::FightTargetSelector;

namespace {

// Derives from Receiver so that it can stand as the owner of its event subscriptions.
class FightTargets : public testing::Test, public Receiver {
protected:
    /// A target that stays where it is put and has colliders of its own: Zones/Hull and Zones/Track among them.
    Ref<Unit> Dummy(Vector3 at, int team = 1, std::string_view name = "Dummy") {
        // Doubled braces come out of fmt as single literal ones; only the two plain pairs take the
        // name and the team.
        return range.Place("range/dummy",
                           {.at = at, .with = fmt::format("name: {}, Unit: {{team: {{id: {}}}}}", name, team)});
    }

    /// An object that knows the targets it is given, sees them all, and chooses by the features written after it.
    Ref<SceneObject> Chooser(std::string_view features, std::string_view featureList, Vector3 at = {}) {
        // The features text creates the components, while featureList holds references to them for
        // the selector. A single feature is given as "."; where there are several, each is named,
        // as in ".:BlackListFeature".
        return range.Place(
            fmt::format("{{name: Chooser, position: [{}, {}, {}], FightTargetDetection_PreDefined: {{}}, "
                        "FightTargetDetector: {{detectionFeaturesInitial: [.]}}, {}, "
                        "Template::FightTargets::FightTargetSelector: {{Detector: ., features: [{}]}}}}",
                        at.x, at.y, at.z, features, featureList));
    }

    /// Counts the detector's news as "+Name" and "-Name".
    std::string& Listen(const Ref<IFightTargetDetector>& detector) {
        // Only news from this point on is noted. A target detected before the call leaves no "+",
        // so its loss is then the first entry.
        detector->TargetDetectedEvent.Subscribe(this, [this](TargetRef target) { heard += "+" + NameOf(target); });
        detector->TargetLostEvent.Subscribe(this, [this](TargetRef target) { heard += "-" + NameOf(target); });
        // Returns the fixture's one string, which tests clear between phases when they want to
        // start afresh.
        return heard;
    }

    // Changes the transform at once, without running a frame; callers run the range when something
    // has to notice the move.
    static void Move(const Ref<Unit>& unit, Vector3 to) { unit->GetTransform()->SetPosition(to); }

    Range range;
    // Handlers may still run while the range shuts down, so what they write lives as long as it does.
    std::string heard;
    // Counts events where only their number matters; a test subscribes just before the step it
    // wants to measure.
    int changes = 0;
};

TEST_F(FightTargets, DetectionIsTheUnionOfTheSourcesAndVisibilityNeedsEveryFeature) {
    const auto a = Dummy({0, 0, 10}, 1, "A");
    // The names after # tell two components of the same type apart so that the detector can refer
    // to both. OnDemand features are evaluated in this test by calling UpdateImpl(), so the test
    // decides when visibility changes.
    const auto eye = range.Place(
        "{name: Eye, FightTargetDetection_PreDefined#one: {}, FightTargetDetection_PreDefined#two: {}, "
        "FightTargetVisibility_Distance#near: {updateMode: OnDemand}, FightTargetVisibility_Distance#far: {updateMode: "
        "OnDemand}, FightTargetDetector: {detectionFeaturesInitial: [.:FightTargetDetection_PreDefined#one, "
        ".:FightTargetDetection_PreDefined#two], visibilityFeaturesInitial: [.:FightTargetVisibility_Distance#near, "
        ".:FightTargetVisibility_Distance#far]}}");
    const auto detector = eye->Get<FightTargetDetector>();
    const auto sources = eye->GetAll<FightTargetDetection_PreDefined>();
    const auto features = eye->GetAll<FightTargetVisibility_Distance>();
    Listen(detector);

    sources[0]->RegisterPossibleTarget(a);
    // The second source lists the same target, which must not be announced twice.
    sources[1]->RegisterPossibleTarget(a);
    EXPECT_EQ(heard, "+A");
    sources[0]->UnregisterPossibleTarget(a);
    EXPECT_EQ(heard, "+A") << "the other source still lists it";
    sources[1]->UnregisterPossibleTarget(a);
    EXPECT_EQ(heard, "+A-A");

    heard.clear();
    sources[0]->RegisterPossibleTarget(a);
    // The target is 10 m away, so a range of 5 hides it and 20 shows it. The first feature to hide
    // it causes the one "-A"; the second finds it hidden already.
    features[0]->SetRange(5);
    features[0]->UpdateImpl();
    features[1]->SetRange(5);
    features[1]->UpdateImpl();
    features[0]->SetRange(20);
    features[0]->UpdateImpl();
    EXPECT_EQ(heard, "+A-A") << "one feature hides it at once, showing it needs both";
    features[1]->SetRange(20);
    features[1]->UpdateImpl();
    EXPECT_EQ(heard, "+A-A+A");

    // Death loses the target and revival finds it again, both within the calls, while the source
    // goes on listing it.
    a->Die();
    a->Revive();
    EXPECT_EQ(heard, "+A-A+A-A+A");
    // The target has been on this source's list since the registration above, and a duplicate is
    // refused with an exception.
    EXPECT_THROW(sources[0]->RegisterPossibleTarget(a), std::invalid_argument);
}

TEST_F(FightTargets, SwitchingTheDetectorOffLosesEveryTargetAndOnFindsThemAgain) {
    const auto eye = Chooser("BlackListFeature: {}", ".");
    const auto source = eye->Get<FightTargetDetection_PreDefined>();
    // The order of registration matters, because the event strings below depend on it.
    for (const char* name : {"A", "B", "C"}) source->RegisterPossibleTarget(Dummy({0, 0, 10}, 1, name));
    const auto detector = eye->Get<FightTargetDetector>();
    Listen(detector);
    detector->SetEnabled(false);
    // Switching off reports the losses in the order of registration, unlike clearing the source
    // further down, which starts from the last.
    EXPECT_EQ(heard, "-A-B-C");
    EXPECT_TRUE(detector->KnownTargets().empty());
    detector->SetEnabled(true);
    // The source kept its list while the detector was off, so nothing has to be registered again.
    EXPECT_EQ(heard, "-A-B-C+A+B+C");

    heard.clear();
    source->ClearPossibleTargets();
    EXPECT_EQ(heard, "-C-B-A") << "last registered first";
}

TEST_F(FightTargets, APredefinedCandidateCountsWhileItsObjectIsActive) {
    const auto eye = Chooser("BlackListFeature: {}", ".");
    const auto source = eye->Get<FightTargetDetection_PreDefined>();
    Listen(eye->Get<FightTargetDetector>());
    const auto sleeper = Dummy({0, 0, 10}, 1, "Sleeper");
    // Switched off before it is registered, so the source accepts the target but does not yet
    // count it as detected.
    sleeper->GetObject()->SetActive(false);
    source->RegisterPossibleTarget(sleeper);
    range.RunFrames(2);
    EXPECT_EQ(heard, "");
    sleeper->GetObject()->SetActive(true);
    EXPECT_EQ(heard, "") << "it is noticed at the next frame";
    // The source looks at the object's state once a frame, so one frame is enough to notice either
    // change.
    range.RunFrames(1);
    EXPECT_EQ(heard, "+Sleeper");
    sleeper->GetObject()->SetActive(false);
    range.RunFrames(1);
    EXPECT_EQ(heard, "+Sleeper-Sleeper");
}

TEST_F(FightTargets, TheUnitsSourceListsTheOwnersEnemiesAsTheyComeAndGo) {
    const auto owner = Dummy({0, 0, 0}, 2, "Owner");
    const auto eye = range.Place(
        "{name: Eye, FightTargetDetection_CannonUnits: {owner: /Owner}, FightTargetDetector: "
        "{detectionFeaturesInitial: "
        "[.]}}");
    const auto detector = eye->Get<FightTargetDetector>();
    Listen(detector);
    Dummy({0, 0, 20}, 2, "Friend");
    // Neither the arrival nor the switching off is followed by a run of frames before its check,
    // in contrast to the predefined source above.
    const auto enemy = Dummy({0, 0, 30}, 1, "Enemy");
    EXPECT_EQ(heard, "+Enemy");
    enemy->GetObject()->SetActive(false);
    EXPECT_EQ(heard, "+Enemy-Enemy");
    // Owner was there before listening began, so the event string could not show it. The empty
    // list proves that neither it nor Friend is held as a target.
    EXPECT_TRUE(detector->Targets().empty());
}

TEST_F(FightTargets, ATargetLeavingTheRangeIsLostWithinAPeriodOnce) {
    const auto a = Dummy({0, 0, 55}, 1, "A");
    const auto eye = range.Place(
        "{name: Eye, FightTargetDetection_PreDefined: {}, FightTargetVisibility_Distance: {range: 60}, "
        "FightTargetDetector: {detectionFeaturesInitial: [.], visibilityFeaturesInitial: [.]}}");
    // Registered before listening, and 55 m lies inside the range of 60, so the loss is the first
    // thing heard.
    eye->Get<FightTargetDetection_PreDefined>()->RegisterPossibleTarget(a);
    Listen(eye->Get<FightTargetDetector>());
    // Lets part of a period go by, so that the move does not coincide with the start of one.
    range.Run(0.4f);
    Move(a, {0, 0, 65});
    const float left = Time::Now();
    ASSERT_TRUE(range.RunUntil([&] { return heard == "-A"; }, 2));
    // The feature works in periods and not on every move, so the loss may come late, but by no
    // more than 1.1 s.
    EXPECT_LE(Time::Now() - left, 1.1f);
    // Staying outside for further periods must not report the same loss again.
    range.Run(3);
    EXPECT_EQ(heard, "-A");
}

TEST_F(FightTargets, TheViewConeNarrowsByBandAndRaysStopShortOfTheTarget) {
    // The eye is at height 1, and so are the points tested below, which leaves only the sideways
    // angle to decide.
    const auto eye = range.Place(
        "{name: Eye, position: [0, 1, 0], FightTargetVisibility_FOV: {updateMode: OnDemand, UseCustomFovByDistance: "
        "true, fovByDistance: [{MaxDistance: 10, Fov: 90}, {MaxDistance: 30, Fov: 40}]}, "
        "FightTargetVisibility_Raycast: "
        "{updateMode: OnDemand, obstaclesLayerMask: [Ground]}}");
    const auto fov = eye->Get<FightTargetVisibility_FOV>();
    struct Case {
        float distance;
        float off;
        bool seen;
    };
    // 30 degrees off the axis is inside 90 and outside 40; the last band holds beyond it.
    for (auto [distance, off, seen] : {Case{9.99f, 30, true}, {10, 30, false}, {100, 30, false}, {100, 0, true}}) {
        SCOPED_TRACE(fmt::format("{} m, {} degrees", distance, off));
        const auto point = SceneObject::Create("Point");
        const float angle = glm::radians(off);
        // Places the point at the given angle from the forward axis z. The cone is halved on each
        // side: 30 degrees is within 45 but beyond 20. At exactly 10 m the second band already
        // applies, so MaxDistance is not part of its own band.
        point->GetTransform()->SetPosition({std::sin(angle) * distance, 1, std::cos(angle) * distance});
        EXPECT_EQ(fov->IsLookingAt(point->GetTransform()), seen);
    }
    fov->FovByDistance().clear();
    // With no band left there is no angle to choose, which is treated as a mistake in the setup
    // and not as "not seen".
    EXPECT_THROW(fov->IsLookingAt(eye->GetTransform()), std::logic_error);

    // The wall spans heights 0 to 4 at 5 m ahead. It covers the target at 9 m but not the one at
    // the side, whose ray never reaches it.
    range.Place("{layer: Ground, position: [0, 0, 5], BoxCollider: {size: [4, 4, 0.2], center: [0, 2, 0]}}");
    const auto ray = eye->Get<FightTargetVisibility_Raycast>();
    EXPECT_FALSE(ray->HaveLineOfSight(Dummy({0, 0, 9}, 1, "Behind")));
    EXPECT_TRUE(ray->HaveLineOfSight(Dummy({3, 0, 0}, 1, "Aside")));
    // This obstacle stands at 0.2 m, between the eye and a target 0.4 m away, yet the target must
    // count as seen.
    range.Place("{layer: Ground, position: [0, 1, 0.2], BoxCollider: {size: [1, 1, 0.05]}}");
    EXPECT_TRUE(ray->HaveLineOfSight(Dummy({0, 1, 0.4f}, 1, "Near"))) << "nearer than half a metre is always in sight";
}

/// A target with a body, as no unit of the game has.
class Humanoid : public Component, public FightTargetVisibility_Humanoid::IFightTargetHumanoid {
public:
    int TeamId() const override { return 1; }
    bool IsEnemy(const IHaveTeam& another) const override { return another.TeamId() != 1; }
    // The qualification is needed: a plain GetTransform() here would call this override again
    // without end.
    Ref<Transform> GetTransform() const override { return Component::GetTransform(); }
    bool IsAlive() const override { return true; }
    bool IsSceneObjectDestroyed() const override { return false; }
    // Looked up on the same object, so the scene text has to give the body its HumanoidBodyparts.
    Ref<IHumanoidBodyparts> Bodyparts() const override { return Get<HumanoidBodyparts>(); }
};

TEST_F(FightTargets, ABodyIsSeenWhenMorePartsAreClearThanItsBandAsks) {
    const auto eye = range.Place(
        "{name: Eye, position: [0, 1, 0], FightTargetVisibility_Humanoid: {updateMode: OnDemand, "
        "obstaclesLayerMask: [Ground]}}");
    const auto feature = eye->Get<FightTargetVisibility_Humanoid>();
    // Seven parts one above the other; a wall covers those below its top.
    const auto body = range.Place(
        "{name: Body, position: [0, 0, 12], HumanoidBodyparts: {head: P6, leftHand: P5, rightHand: P4, upperChest: P3, "
        "lowerChest: P2, leftLeg: P1, rightLeg: P0}, children: [{name: P0, position: [0, 0.2, 0]}, {name: P1, "
        "position: "
        "[0, 0.4, 0]}, {name: P2, position: [0, 0.6, 0]}, {name: P3, position: [0, 0.8, 0]}, {name: P4, position: [0, "
        "1.0, 0]}, {name: P5, position: [0, 1.2, 0]}, {name: P6, position: [0, 1.4, 0]}]}");
    const auto humanoid = body->Add<Humanoid>();
    // The box is 1 high and rests on its object's position, so its top is at y + 1. That is why a
    // wanted top is set below as wallTop - 1.
    const auto wall =
        range.Place("{layer: Ground, position: [0, 0, 6], BoxCollider: {size: [4, 1, 0.2], center: [0, 0.5, 0]}}");
    struct Case {
        float wallTop;
        float distance;
        bool seen;
    };
    // Rays from 1 m up cross the wall, half-way, at the mean of 1 and the part's height: parts above 2 × top − 1 are
    // clear. Nearer than 13 m, three clear parts are needed, not two.
    for (auto [wallTop, distance, seen] : {Case{0.95f, 12, true}, {1.05f, 12, false}, {0.5f, 25, false}}) {
        SCOPED_TRACE(fmt::format("wall {} at {}", wallTop, distance));
        wall->GetTransform()->SetPosition({0, wallTop - 1, 6});
        body->GetTransform()->SetPosition({0, 0, distance});
        range.RunFrames(1);
        EXPECT_EQ(feature->HaveLineOfSight(TargetRef(humanoid)), seen);
    }
    // A plain unit has no body parts to count. The feature then falls back to one simple ray and
    // says so in the log.
    EXPECT_TRUE(feature->HaveLineOfSight(Dummy({3, 0, 0}, 1, "Plain")));
    EXPECT_GE(range.Logged("Target is not IFightTargetHumanoid, using simple raycast."), 1);
}

TEST_F(FightTargets, TheSelectorChoosesOnlyWhatAFeatureRecommendsAndHonoursAForcedTarget) {
    // A black list can only forbid, so this chooser has nothing that would recommend a target.
    const auto idle = Chooser("BlackListFeature: {}", ".");
    const auto a = Dummy({0, 0, 10}, 1, "A");
    idle->Get<FightTargetDetection_PreDefined>()->RegisterPossibleTarget(a);
    const auto selector = idle->Get<Selector>();
    range.RunFrames(3);
    EXPECT_FALSE(selector->CurrentTarget()) << "nothing recommends";
    const auto stranger = Dummy({50, 0, 50}, 1, "Stranger");
    // The stranger was never registered with the source; forcing passes over both detection and
    // recommendation.
    selector->ForceTarget(stranger);
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(stranger)) << "detected or not";
    stranger->GetObject()->SetActive(false);
    // Asks the selector to choose again at the next frame. Without it a forced target is held
    // unexamined, as the death below shows.
    selector->CheckBetterTargetRequired = true;
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(stranger)) << "switched off, yet alive";
    stranger->GetObject()->SetActive(true);
    stranger->Die();
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(stranger)) << "held until something asks for a new choice";
    // Only this request makes the selector look again, find the target dead and drop it; no
    // feature recommends another.
    selector->CheckBetterTargetRequired = true;
    range.RunFrames(1);
    EXPECT_FALSE(selector->CurrentTarget());
}

TEST_F(FightTargets, ABlackListedTargetIsLetGoAtTheNextFrameAndAWhiteListForbidsTheRest) {
    // The distance feature is there to recommend: both targets, at 20 and 30 m, are closer than
    // 60. The two lists can then only take away.
    const auto eye = Chooser(
        "BlackListFeature: {}, WhiteListFeature: {}, DistanceFeature: {RecommendAttackIfCloseEnough: "
        "true, minAttackDistance: 60, maxAttackDistance: 90}",
        ".:BlackListFeature, .:WhiteListFeature, .:DistanceFeature");
    const auto source = eye->Get<FightTargetDetection_PreDefined>();
    const auto first = Dummy({0, 0, 20}, 1, "First");
    const auto second = Dummy({0, 0, 30}, 1, "Second");
    source->RegisterPossibleTarget(first);
    source->RegisterPossibleTarget(second);
    const auto selector = eye->Get<Selector>();
    range.RunFrames(2);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(first)) << "equal scores: the earlier one";

    const auto black = eye->Get<BlackListFeature>();
    black->Add(first);
    // Entries are counted, so two additions need two removals before the target is allowed again.
    black->Add(first);
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(second));
    black->Remove(first);
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(second)) << "listed twice, removed once";

    const auto white = eye->Get<WhiteListFeature>();
    // The white list allows only First and the black list forbids it, so Second is lost as well
    // and nothing remains.
    white->SetWhiteList({first});
    range.RunFrames(1);
    EXPECT_FALSE(selector->CurrentTarget()) << "the only allowed one is black-listed";
    // The second removal uses up the last entry, and First is free again.
    black->Remove(first);
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(first));

    selector->TargetChangedEvent.Subscribe(this, [&] { ++changes; });
    // Takes effect within the call: the target is dropped and the white list emptied. An empty
    // white list allows any target, so the next frame chooses by order again.
    selector->Clear();
    EXPECT_FALSE(selector->CurrentTarget());
    EXPECT_TRUE(white->List().empty());
    range.RunFrames(1);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(first));
    // One change for dropping the target in Clear() and one for choosing it again.
    EXPECT_EQ(changes, 2);
}

TEST_F(FightTargets, TheDistanceFeatureEngagesNearLetsGoFarAndScoresByDistance) {
    const auto eye = Chooser(
        "DistanceFeature: {calculateThreat: true, RecommendAttackIfCloseEnough: true, "
        "minAttackDistance: 60, maxAttackDistance: 90}",
        ".");
    const auto feature = eye->Get<DistanceFeature>();
    const auto ally = Dummy({0, 0, 120}, 1, "Ally");
    eye->Get<FightTargetDetection_PreDefined>()->RegisterPossibleTarget(ally);
    const auto selector = eye->Get<Selector>();
    struct Step {
        float at;
        bool chosen;
    };
    // The steps share one selector, so their order matters. 61 m is too far to start, 59 starts
    // the engagement, 89 keeps it and 91 ends it. At 80 the target is taken again although 61 was
    // refused before: having once come closer than 60, it stays recommended, and only the limit of
    // 90 keeps it off.
    for (auto [at, chosen] : {Step{100, false}, {61, false}, {59, true}, {89, true}, {91, false}, {80, true}}) {
        SCOPED_TRACE(at);
        Move(ally, {0, 0, at});
        // The feature does not measure on every frame, so it gets some time to notice the new
        // distance.
        range.Run(0.6f);
        EXPECT_EQ(selector->CurrentTarget() == TargetRef(ally), chosen);
    }

    struct Score {
        float at;
        int threat;
    };
    // The score is 100 minus the distance, and not below 0. The halves fix the rounding: 69.5
    // becomes 70 and 68.5 becomes 68, so a half goes to the even number.
    for (auto [at, threat] : {Score{0, 100}, {30.5f, 70}, {31.5f, 68}, {100, 0}, {150, 0}}) {
        Move(ally, {0, 0, at});
        EXPECT_EQ(feature->CalculateThreat(ally, nullptr), threat) << at;
    }
}

TEST_F(FightTargets, AnAllyStayingWithinTheProximityRadiusBecomesTheTargetAfterItsTime) {
    const auto eye = Chooser("ProximityFeature: {ProximityDistance: 30, ProximityTimerSec: 4}", ".");
    const auto ally = Dummy({0, 0, 50}, 1, "Ally");
    eye->Get<FightTargetDetection_PreDefined>()->RegisterPossibleTarget(ally);
    const auto selector = eye->Get<Selector>();
    // Time spent outside the radius of 30 must not count towards the 4 seconds.
    range.Run(1.1f);
    Move(ally, {0, 0, 20});
    // The clock starts when the ally comes in, at 20 m, and not when it was detected.
    const float cameIn = Time::Now();
    ASSERT_TRUE(range.RunUntil([&] { return static_cast<bool>(selector->CurrentTarget()); }, 6));
    const float after = Time::Now() - cameIn;
    EXPECT_GE(after, 4.0f);
    // The time may be overrun a little, by the interval between checks, but must not be cut short,
    // as the lower limit shows.
    EXPECT_LE(after, 4.6f);

    ally->Die();
    // The death is acted on at the next frame, though the test does not set
    // CheckBetterTargetRequired as it had to for the forced target.
    range.RunFrames(1);
    EXPECT_FALSE(selector->CurrentTarget());
}

TEST_F(FightTargets, ATankBusyWithALorryTurnsOnTheTankThatAimsAtIt) {
    // The distance feature brings the watcher its first target, and the other two features react
    // to who is aiming at it.
    const auto watcher =
        range.Place("units/scripted/light-tank", {.at = {0, 0, 0},
                                                  .with = "name: Watcher, Targeting: {DistanceFeature: "
                                                          "{minAttackDistance: 60, maxAttackDistance: 90}, "
                                                          "CoverAlliesFeature: {ownerFightTarget: .., "
                                                          "beingTargetedDetector: .}, BeingTargetedFeature: "
                                                          "{beingTargetedDetector: .}, "
                                                          "Template::FightTargets::FightTargetSelector: {features: "
                                                          "[.:DistanceFeature, .:CoverAlliesFeature, "
                                                          ".:BeingTargetedFeature]}}"});
    const auto lorry = range.Place("units/lorry", {.at = {0, 0, 30}, .with = "name: Lorry, Unit: {team: {id: 1}}"});
    const auto selector = watcher->GetInChildren<Selector>();
    ASSERT_TRUE(range.RunUntil([&] { return selector->CurrentTarget() == TargetRef(lorry); }, 3));

    const auto tank = range.Place("units/scripted/light-tank-ally", {.at = {20, 0, 50}, .with = "name: Ally"});
    // The ally is about 54 m away, inside the 60 m, so it is a valid choice and only the equal
    // score leaves the lorry in place.
    range.Run(0.2f);
    EXPECT_EQ(selector->CurrentTarget(), TargetRef(lorry)) << "equal scores: the lorry came first";
    // The ally has not moved, so being aimed at is the only thing that can tip the choice in its
    // favour.
    tank->GetInChildren<Selector>()->ForceTarget(watcher);
    const float aimed = Time::Now();
    ASSERT_TRUE(range.RunUntil([&] { return selector->CurrentTarget() == TargetRef(tank); }, 2));
    EXPECT_LE(Time::Now() - aimed, 1.0f);
}

TEST_F(FightTargets, ADetectorFollowsHuntersThatComeAfterItAndForgetsThoseThatLeave) {
    const auto watcher = range.Place("units/scripted/light-tank", {.at = {0, 0, 0}, .with = "name: Watcher"});
    const auto detector = watcher->GetInChildren<BeingTargetedDetector_Static>();
    // Another name for the fixture's string, since the handlers write to that member directly.
    std::string& hunters = heard;
    // The event carries two arguments; only the second, the hunter, is noted.
    detector->HunterAddedEvent.Subscribe(this, [this](auto, TargetRef hunter) { heard += "+" + NameOf(hunter); });
    detector->HunterRemovedEvent.Subscribe(this, [this](auto, TargetRef hunter) { heard += "-" + NameOf(hunter); });

    // This hunter is placed after the detector, so the detector has to learn of it while already
    // running.
    const auto early = range.Place("units/scripted/light-tank-ally", {.at = {0, 0, 40}, .with = "name: Early"});
    early->GetInChildren<Selector>()->ForceTarget(watcher);
    range.RunFrames(2);
    EXPECT_TRUE(detector->IsBeingTargetedBy(early));
    early->GetInChildren<Selector>()->ForceTarget(nullptr);
    // Ending the forced target is not enough: at 40 m the hunter could choose the watcher again by
    // distance. Limits of zero rule that out.
    early->GetInChildren<DistanceFeature>()->SetMinAttackDistance(0);
    early->GetInChildren<DistanceFeature>()->SetMaxAttackDistance(0);
    range.RunFrames(2);
    EXPECT_FALSE(detector->IsBeingTargeted());
    early->GetInChildren<Selector>()->ForceTarget(watcher);
    range.RunFrames(2);
    // Leaving the scene while still aiming must remove the hunter within the call; no frame is run
    // before the check.
    early->GetObject()->SetActive(false);
    EXPECT_EQ(hunters, "+Early-Early+Early-Early");
    EXPECT_FALSE(detector->IsBeingTargeted());
}

TEST_F(FightTargets, AGuardAreaRecommendsTrespassersOfTheAttackZoneOrOfTheWarningTime) {
    // The areas have no colliders of their own. The test calls their trigger methods directly and
    // so decides exactly who enters and when.
    const auto outpost = range.Place(
        "{name: Outpost, children: [{name: Warning, ObservableArea: {}}, {name: Attack, ObservableArea: {}}, {name: "
        "Guard, GuardArea: {warningArea: Warning, attackArea: Attack}}]}");
    const auto warning = PartOf(outpost, "Warning")->Get<ObservableArea>();
    const auto attack = PartOf(outpost, "Attack")->Get<ObservableArea>();
    const auto eye =
        Chooser("GuardAreaFeature: {guardArea: /Outpost/Guard, UseWarningTime: true, WarningTimeSec: 5}", ".");
    const auto feature = eye->Get<GuardAreaFeature>();
    const auto a = Dummy({0, 0, 10}, 1, "A");
    const auto b = Dummy({0, 0, 20}, 1, "B");
    eye->Get<FightTargetDetection_PreDefined>()->SetPossibleTargets({a, b});
    const auto collider = [](const Ref<Unit>& unit, const char* part) { return PartOf(unit, part)->Get<Collider>(); };
    // Asks the feature itself and not the selector, so the answer does not depend on which target
    // is chosen at the moment.
    const auto trespasses = [&](const Ref<Unit>& unit) { return feature->CheckAttackRecommended(unit, nullptr); };

    std::string& moves = heard;
    warning->EnterEvent.Subscribe(this, [this](TargetRef target) { heard += "+" + NameOf(target); });
    warning->ExitEvent.Subscribe(this, [this](TargetRef target) { heard += "-" + NameOf(target); });
    // A unit has several colliders but counts once: it enters with the first and leaves with the
    // last, so taking the hull out while the track is still inside reports nothing.
    warning->OnTriggerEnter(collider(a, "Hull"));
    warning->OnTriggerEnter(collider(a, "Track"));
    warning->OnTriggerExit(collider(a, "Hull"));
    EXPECT_EQ(moves, "+A");
    warning->OnTriggerExit(collider(a, "Track"));
    EXPECT_EQ(moves, "+A-A");

    warning->OnTriggerEnter(collider(a, "Hull"));
    // Just short of the 5 seconds of WarningTimeSec, so leaving now must not make it a trespasser.
    range.Run(4.9f);
    warning->OnTriggerExit(collider(a, "Hull"));
    range.RunFrames(2);
    EXPECT_FALSE(trespasses(a)) << "4.9 s in the warning zone";
    warning->OnTriggerEnter(collider(a, "Hull"));
    range.Run(5.1f);
    EXPECT_TRUE(trespasses(a));
    // Half of what the attack zone gives below, so an intruder there comes before one who has only
    // outstayed the warning.
    EXPECT_EQ(feature->CalculateThreat(a, nullptr), 5);

    // The attack zone needs no waiting time; entering it is enough.
    attack->OnTriggerEnter(collider(b, "Hull"));
    range.RunFrames(2);
    EXPECT_TRUE(trespasses(b));
    EXPECT_EQ(feature->CalculateThreat(b, nullptr), 10);
    // Both are recommended by now, and b wins with 10 against 5.
    EXPECT_EQ(eye->Get<Selector>()->CurrentTarget(), TargetRef(b));
    attack->OnTriggerExit(collider(b, "Hull"));
    // The score follows where the target is now, while the recommendation stays until the feature
    // is cleared. The two must not be derived from one another.
    EXPECT_EQ(feature->CalculateThreat(b, nullptr), 0);
    EXPECT_TRUE(trespasses(b)) << "a trespasser stays one";

    feature->UpdateRequestedEvent.Subscribe(this, [this] { ++changes; });
    feature->Clear();
    // Two trespassers, a and b, are on record when the feature is cleared, and two requests for an
    // update are counted.
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(trespasses(a) || trespasses(b));
}

TEST_F(FightTargets, TheConeStopsAtTheFirstObstacleOnEachRay) {
    const auto projector =
        range.Place("{name: Cone, position: [0, 1, 0], FovConeProjector: {}}")->Get<FovConeProjector>();
    projector->BuildCone();
    ASSERT_EQ(projector->Vertices().size(), 32u);
    // 180 indices make 60 triangles, and the range check below ensures that none of them points
    // past the 32 vertices.
    ASSERT_EQ(projector->Triangles().size(), 180u);
    EXPECT_TRUE(std::ranges::all_of(projector->Triangles(), [](int index) { return index >= 0 && index < 32; }));
    // Vertex 1 is the end of the ray along the axis, which has its full length of 3 with nothing
    // in the way.
    EXPECT_NEAR(projector->Vertices()[1].z, 3, 1e-4f);

    // The obstacle is centred on the axis at the projector's height. Its near face lies at 0.995,
    // within the tolerance of 0.02 around 1.
    range.Place("{layer: Ground, position: [0, 1, 1], BoxCollider: {size: [0.4, 0.4, 0.01]}}");
    projector->ObstaclesLayerMask = LayerMask{1u << 11};
    // The cone has to be built again for the obstacle and the new mask to show in the vertices.
    projector->BuildCone();
    EXPECT_NEAR(projector->Vertices()[1].z, 1, 0.02f) << "the axis ends at the obstacle";
    // Rays that miss both the small obstacle and the ground keep their length.
    const auto lengths =
        projector->Vertices() | std::views::drop(2) | std::views::transform([](Vector3 v) { return Length(v); });
    EXPECT_NEAR(std::ranges::max(lengths), 3, 1e-3f);
}

TEST_F(FightTargets, TheDebugConesFollowTheBandsAndTheDetectionAndOnlyWhileTheLinesShow) {
    // The cones exist only while debug lines are shown, so this comes before the first frame.
    DebugDraw::SetEnabled(true);
    const auto seen = Dummy({0, 0, 20}, 1, "Seen");
    const auto eye = range.Place(
        "{name: Eye, FightTargetDetection_PreDefined: {}, FightTargetVisibility_FOV: {UseCustomFovByDistance: true, "
        "fovByDistance: [{MaxDistance: 10, Fov: 120}, {MaxDistance: 30, Fov: 40}]}, FightTargetDetector: "
        "{detectionFeaturesInitial: [.], visibilityFeaturesInitial: [.]}, FightTargetDetectionDebug: {fovFeature: ., "
        "targetDetector: ., showIfTargetDetected: /Seen, notDetectedColor: [0, 1, 0, 0.5], detectedColor: [1, 0, 0, "
        "0.5], material: {glow: 1}}}");
    eye->Get<FightTargetDetection_PreDefined>()->RegisterPossibleTarget(seen);
    const auto view = eye->Get<FightTargetDetectionDebug>();
    range.RunFrames(2);
    // One cone for each of the two distance bands.
    ASSERT_EQ(view->Cones().size(), 2u);
    const auto colorOf = [](const Ref<FovConeProjector>& cone) { return cone->MeshRenderer()->color; };
    // Seen stands straight ahead at 20 m, inside the 40 degree band, and so the cones take the
    // detected colour.
    EXPECT_EQ(colorOf(view->Cones()[0]), Color(1, 0, 0, 0.5f));

    // Now 90 degrees to the side, outside both bands. Visibility is checked in periods, so the
    // colour is given a little over a second to change.
    Move(seen, {30, 0, 0});
    range.Run(1.1f);
    EXPECT_EQ(colorOf(view->Cones()[1]), Color(0, 1, 0, 0.5f));

    // Kept so that it can be shown below that the superfluous cone's object is destroyed; the Ref
    // then tests false.
    const auto first = view->Cones()[0]->GetObject();
    // Changes the bands of the feature itself; the view has to notice at the next frame that there
    // are fewer of them.
    eye->Get<FightTargetVisibility_FOV>()->FovByDistance().erase(
        eye->Get<FightTargetVisibility_FOV>()->FovByDistance().begin());
    range.RunFrames(1);
    EXPECT_EQ(view->Cones().size(), 1u);
    EXPECT_FALSE(first);

    // Switching the lines off must remove the remaining cones as well, not just stop drawing them.
    DebugDraw::SetEnabled(false);
    range.RunFrames(1);
    EXPECT_TRUE(view->Cones().empty());
}

}  // namespace
