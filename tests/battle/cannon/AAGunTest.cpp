/*
 * Fires the anti-aircraft gun in a small scene with its HUD and checks rate, barrels, heat, aim
 * and the record that holds its settings. The fixture writes a gun template with the test's
 * overrides, lets a starter object build the gun from it and keeps handles to the gun, its firing
 * part and its HUD. Tests press the HUD's fire button or call Shot() directly, then compare the
 * shells in flight and the gun's state. Changes go through the gun's data record, which the firing
 * code, the heat gauge and the admin panel share.
 */
#include "admin/panel/UIAdminPanel.h"
#include "battle/cannon/bullets/BallisticBullet.h"
#include "battle/cannon/gun/AAFire.h"
#include "battle/cannon/gun/AAGunController.h"
#include "battle/cannon/gun/CannonRotation.h"
#include "battle/cannon/gun/CannonTestStarter.h"
#include "battle/cannon/gun/Sleeve.h"
#include "battle/cannon/hud/UIAAGun.h"
#include "battle/cannon/records/CannonConfig.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/core/Time.h"
#include "support/Near.h"
#include "support/Range.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

namespace {

using namespace Engine;
using namespace GameCore;
using namespace Testing;
using testing::ElementsAre;

/// The anti-aircraft gun as the test scene sets it up, with its HUD, on level ground.
struct AntiAircraft : Range {
    /// `overrides` are laid over the gun's template, as in a scene.
    explicit AntiAircraft(Vector3 at = {0, 0, 0}, std::string_view overrides = "") {
        // Written anew for each fixture, so one test can build guns with different overrides in
        // turn. It must exist before the starter below, which names this template as its cannon.
        WriteContent("templates/tests/aa-gun.yaml", fmt::format("extends: guns/aa-gun\n{}\n", overrides));
        Place("{use: managers/ui}");
        Place("{use: cameras/battle}");
        // An empty object whose tag marks where the gun is to stand. It is placed ahead of the
        // starter, like the UI and the camera.
        Place(fmt::format("{{tag: CannonPosition, position: [{}, {}, {}]}}", at.x, at.y, at.z));
        Place(
            "{CannonTestStarter: {cannon: templates/tests/aa-gun, cannonData: {cannonID: 7, localizationKeyName: x, "
            "campaignsBinding: [1], baseDamage: 30, baseRange: 400, baseReloadSpeed: 0, baseAmmunition: 0, "
            "baseArmor: 1}}}");
        RunFrames();
        // The gun is read from the starter after a frame has run, and the other two handles come
        // from the gun, so this order has to stay.
        gun = Scenes::Find<CannonTestStarter>()->Cannon().As<AAGunController>();
        fire = gun->FireBehaviour();
        hud = gun->CannonUI();
    }

    /// The shells in the air, oldest first.
    static std::vector<Ref<BallisticBullet>> Flying() {
        // The scene also holds shells that are no longer in flight, and these are dropped from the
        // list.
        auto shells = Scenes::FindAll<BallisticBullet>();
        std::erase_if(shells, [](const auto& shell) { return !shell->IsFlying(); });
        return shells;
    }

    // Set once, in the constructor. A test that destroys the gun has to fetch the next one from
    // its starter, as these handles are not renewed.
    Ref<AAGunController> gun;
    Ref<AAFire> fire;
    Ref<UIAAGun> hud;
};

TEST(AAGun, HoldingTheButtonFiresAtTheGunsRateAndThrowsOutCases) {
    AntiAircraft range;
    // The rate is per minute: 600 gives 60 / 600 = 0.1 seconds between volleys, which is the
    // spacing checked at the end.
    range.gun->Data()->fireRateData.fireRate = 600;
    std::vector<float> volleyTimes;

    range.hud->OnPressFireDown();
    for (int frame = 0; frame < 45; ++frame) {
        // Shells are counted on both sides of a single frame, so a rise marks a volley and its
        // time can be noted.
        const std::size_t before = AntiAircraft::Flying().size();
        range.RunFrames();
        const std::size_t after = AntiAircraft::Flying().size();
        ASSERT_LE(after, before + 1) << "one shell a volley and one volley a frame";
        if (after > before) volleyTimes.push_back(Time::Now());
    }
    EXPECT_GT(range.fire->CurrentRecoilAngle(), 0);
    range.hud->OnPressFireUp();
    range.Run(0.5f);

    ASSERT_GE(volleyTimes.size(), 6u);
    // The small slack takes up rounding in the clock's float times. There is no upper bound, since
    // a volley has to wait for the next frame.
    for (std::size_t i = 1; i < volleyTimes.size(); ++i) EXPECT_GE(volleyTimes[i] - volleyTimes[i - 1], 0.1f - 1e-4f);
    EXPECT_GE(Scenes::FindAll<Sleeve>().size(), 2u);
    EXPECT_FALSE(range.fire->Fire);
}

TEST(AAGun, VolleysComeFromOneBarrelInTurnOrFromAllAtOnce) {
    struct Case {
        const char* mode;
        std::vector<int> sides;  ///< of the shells of three volleys, -1 for the left barrel
    };
    // Three volleys give three shells when the barrels take turns, left first, and six when both
    // fire together.
    for (const auto& [mode, sides] :
         {Case{"Alternately", {-1, 1, -1}}, Case{"Simultaneously", {-1, 1, -1, 1, -1, 1}}}) {
        SCOPED_TRACE(mode);
        AntiAircraft range({}, fmt::format("AAFire: {{firingBehaviour: {}}}", mode));
        const Ref<Transform> sight = range.fire->ViewSource();
        std::vector<int> seen;
        for (int volley = 0; volley < 3; ++volley) {
            // No frame runs between the volleys, so earlier shells are still in the air. This copy
            // is what tells the new ones from them.
            const auto before = AntiAircraft::Flying();
            range.fire->Shot();
            std::vector<int> volleySides;
            for (const auto& shell : AntiAircraft::Flying()) {
                if (std::ranges::find(before, shell) != before.end()) continue;
                // The position is taken into the sight's own space, where a negative x is left of
                // the line of sight whichever way the gun stands or points.
                volleySides.push_back(sight->InverseTransformPoint(shell->GetTransform()->Position()).x < 0 ? -1 : 1);
            }
            // Two shells of one volley may be listed in either order. Sorting within the volley
            // puts the left one first, while the order of the volleys is kept.
            std::ranges::sort(volleySides);
            seen.insert(seen.end(), volleySides.begin(), volleySides.end());
        }
        EXPECT_EQ(seen, sides);
    }
    AntiAircraft range;
    range.AllowError("barrel with index: 5");
    // A barrel index that the gun does not have must give one error and no shell.
    range.fire->Shot(5);
    EXPECT_EQ(range.Logged("You are trying to shoot from barrel with index: 5 but it's not implemented"), 1);
    EXPECT_TRUE(AntiAircraft::Flying().empty());
}

TEST(AAGun, OverheatsAtItsCapacityAndFiresAgainOnlyOnceItHasCooledDown) {
    AntiAircraft range;
    // A reference into the gun's own record, so the assignment below changes the gun at once. With
    // these numbers, heat reaches 100 after 100 / 50 = 2 seconds of fire, just inside the limit of
    // 2.1.
    HeatGunData& heat = range.gun->Data()->heatData;
    heat = {.heatCapacity = 100, .heatRate = 50, .coolingRate = 40, .overheatedCoolingRate = 25};
    range.gun->Data()->fireRateData.fireRateOverheat = 0;
    std::vector<std::string> events;
    AAFire::OnOverheat->SubscribeStatic([&](bool overheat) { events.push_back(overheat ? "hot" : "cool"); });

    range.hud->OnPressFireDown();
    EXPECT_TRUE(range.RunUntil([&] { return range.fire->Overheat(); }, 2.1f));
    EXPECT_FLOAT_EQ(range.fire->CurrentHeat(), 100);
    // With the button still held, an overheated gun neither fires nor scatters more.
    const float scatter = range.fire->CurrentRecoilAngle();
    range.Run(0.3f);
    const std::size_t flying = AntiAircraft::Flying().size();
    range.Run(1);
    // The number may fall as shells finish their flight, but it may not rise, for that would take
    // a new shot.
    EXPECT_LE(AntiAircraft::Flying().size(), flying);
    EXPECT_LT(range.fire->CurrentRecoilAngle(), scatter);
    EXPECT_TRUE(range.fire->Overheat());

    // It cools at the overheated rate: 100 in 4 s, of which 1.3 have gone.
    range.hud->OnPressFireUp();
    // Brings the time to 1.3 + 2.4 = 3.7 seconds, short of the 4 needed. The next half second
    // passes it, at 4.2. At the ordinary rate of 40 the gun would have been ready after 2.5.
    range.Run(2.4f);
    EXPECT_TRUE(range.fire->Overheat());
    range.Run(0.5f);
    EXPECT_FALSE(range.fire->Overheat());
    // One event for each change, although the button was held on for over a second after the
    // overheating.
    EXPECT_THAT(events, ElementsAre("hot", "cool"));

    // The heat gauge follows, from blue to red.
    const auto gauge = PartOf(range.hud, "Heat")->Get<Slider>();
    EXPECT_FLOAT_EQ(gauge->MaxValue(), 100);
    EXPECT_FLOAT_EQ(gauge->Value(), range.fire->CurrentHeat());
}

TEST(AAGun, StandingFarFromTheOriginItHitsWhatIsInItsSightAtItsRange) {
    AntiAircraft range({500, 0, 0});
    const Ref<Transform> sight = range.fire->ViewSource();
    // The point straight ahead at the gun's full range. Standing at x 500 shows up aiming that
    // mixes local and world coordinates, which would go unnoticed at the origin.
    const Vector3 aim = sight->Position() + sight->Forward() * range.fire->MaxShotDistance();
    // A fighter seen from the side, its fuselage on the line of sight.
    const auto target =
        range.Place("units/aircraft", {.hp = 500, .at = aim - Vector3(0, 1.9f, 0), .with = "rotation: [0, 270, 0]"});

    // The first volley after a rest has no scatter, so both barrels meet the line of sight there.
    range.fire->Shot();
    range.fire->Shot();
    const auto shells = AntiAircraft::Flying();
    // Two calls give two shells, one from each barrel in turn. Both must be heading for the same
    // point, although they start on different sides.
    ASSERT_EQ(shells.size(), 2u);
    for (const auto& shell : shells) {
        EXPECT_THAT(shell->Data.Trajectory.Destination(), IsNear(aim, 0.25f));
        EXPECT_FLOAT_EQ(shell->Data.Trajectory.ETA(), AAFire::MaxFlightTime);
    }
    EXPECT_NE(shells[0]->Damage(), shells[1]->Damage()) << "each shell has its own record";
    range.Run(1);
    // Both shells hit for the base damage of 30: 500 - 2 * 30 = 440.
    EXPECT_EQ(target->HP(), 440);
}

TEST(AAGun, TheNextGunOfTheSameIdGoesOnWithTheWorkingRecord) {
    AntiAircraft range;
    // Holding the shared pointer keeps the record alive after the gun is gone, so it can be
    // compared with the next gun's.
    const std::shared_ptr<AAGunConfig> first = range.gun->Data();
    first->heatData.heatCapacityModifiers.AddModifier("test", 50);
    // Removed at once and not at the end of a frame, so the old gun is gone before the second
    // starter is placed.
    DestroyNow(range.gun->GetObject());

    const auto starter = range.Place(
        "{CannonTestStarter: {cannon: templates/tests/aa-gun, cannonData: {cannonID: 7, localizationKeyName: x, "
        "campaignsBinding: [1], baseDamage: 30, baseRange: 400, baseReloadSpeed: 0, baseAmmunition: 0, baseArmor: "
        "1}}}");
    range.RunFrames();
    // Asked of the new starter itself. The first one is still in the scene, so a search by type
    // could return that one.
    const auto again = starter->Get<CannonTestStarter>()->Cannon().As<AAGunController>();
    // Compares the pointers: the second gun must share the record, not hold an equal copy. The
    // modifier added through the first gun therefore shows in its heat capacity.
    EXPECT_EQ(again->Data(), first);
    EXPECT_FLOAT_EQ(again->FireBehaviour()->HeatCapacity(), 150);
}

TEST(AAGun, TheAdminPanelShowsOnlyItsRecordsAndANewHeatCapacityIsTheGaugesMaximumAtOnce) {
    AntiAircraft range;
    // Opens the panel through the UI's state stack, as the game's own screens are, and the two
    // frames after it let the panel come up before its boxes are looked at.
    UIManager::MainLayer()->AddState(UIState::Of({UIKey<Vuroza::UI::UIAdminPanel>()}));
    range.RunFrames(2);
    const Ref<Transform> content =
        UIManager::MainLayer()->GetElement<Vuroza::UI::UIAdminPanel>()->GetTransform()->Find("Panel/List/Content");
    for (const char* shown : {"DamageBox", "FireRateBox", "ProjectileBox", "RotationBox", "HeatBox", "AARecoilBox"})
        EXPECT_TRUE(content->Find(shown)->GetObject()->IsActiveSelf()) << shown;
    for (const char* hidden : {"ReloadBox", "RecoilBox", "TrajectoryBox", "ZoomBox"})
        EXPECT_FALSE(content->Find(hidden)->GetObject()->IsActiveSelf()) << hidden;

    // The minus sign is dropped on the way in: -150 is stored as 150.
    content->Find("HeatBox/Capacity/Input")->Get<TextField>()->SetText("-150");
    UIManager::MainLayer()->GetElement<Vuroza::UI::UIAdminPanel>()->OnSetHeatCapacity();
    EXPECT_FLOAT_EQ(range.gun->Data()->heatData.heatCapacity, 150);
    // No frame has run since the value was entered, so the gauge must have taken the new maximum
    // during the call and not on a later update.
    EXPECT_FLOAT_EQ(PartOf(range.hud, "Heat")->Get<Slider>()->MaxValue(), range.fire->HeatCapacity());
    EXPECT_FLOAT_EQ(range.fire->HeatCapacity(), 150);
}

}  // namespace
