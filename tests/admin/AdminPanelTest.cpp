/*
 * Drives the admin panel's handlers over a running battle and checks what they write to the gun's
 * record, the shared vehicle records, the camera and the panel's own labels. The fixture opens the
 * panel; each test then puts a value into a row, calls the matching handler itself and reads the
 * result back. Rows are found by their path in the panel's tree, so renaming an object there
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include "admin/panel/UIAdminPanel.h"
#include "battle/cannon/records/CannonConfig.h"
#include "battle/units/movement/driving/VehicleBody.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/canvas/controls/Slider.h"
#include "engine/canvas/controls/TextField.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/configs/UnitConfigs.h"
#include "support/Battery.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"

using namespace Engine;
using namespace GameCore;

namespace {

using Vuroza::UI::UIAdminPanel;
using Vuroza::UnitComponents::Car;
using Vuroza::UnitComponents::Tank;

/// The panel opened over a battle, as the wrench beside the pause button opens it.
class AdminPanel : public testing::Test {
protected:
    // The battery is a member, so the battle already exists when this body adds the panel to the
    // main layer. The tests look the panel up only after the two frames have run.
    AdminPanel() {
        UIManager::MainLayer()->AddState(UIState::Of({UIKey<UIAdminPanel>()}));
        battery.RunFrames(2);
    }

    static Ref<UIAdminPanel> Panel() { return UIManager::MainLayer()->GetElement<UIAdminPanel>(); }
    static Ref<Transform> Row(const std::string& path) {
        return Panel()->GetTransform()->Find("Panel/List/Content/" + path);
    }
    // A row is expected to have a child "Current" with the label of the value in force, and a
    // child "Input" that Type fills.
    static std::string Current(const std::string& row) { return Row(row)->Find("Current")->Get<Label>()->Text(); }
    static void Type(const std::string& row, const std::string& text) {
        Row(row)->Find("Input")->Get<TextField>()->SetText(text);
    }

    Testing::Battery battery;
};

// The gun of this battle shows the boxes of its own kind of records, while those for fire rate,
// heat and the other recoil stay hidden.
TEST_F(AdminPanel, WithTheFieldGunOnlyItsRecordsShowAndTheZoomIsClampedButTheCamerasViewIsNot) {
    for (const char* shown : {"DamageBox", "ReloadBox", "ProjectileBox", "RecoilBox", "RotationBox", "TrajectoryBox",
                              "ZoomBox", "Vehicles"})
        EXPECT_TRUE(Row(shown)->GetObject()->IsActiveSelf()) << shown;
    for (const char* hidden : {"FireRateBox", "HeatBox", "AARecoilBox"})
        EXPECT_FALSE(Row(hidden)->GetObject()->IsActiveSelf()) << hidden;

    // 25 lies above the record's upper bound, so the two results differ: the record takes 20,
    // while the camera and the label take 25.
    Row("ZoomBox/Zoom/Slider")->Get<Slider>()->SetValue(25);
    Panel()->OnSetZoom();
    EXPECT_FLOAT_EQ(battery.gun->Data()->zoomData.multiplicity, 20);
    // Inactive cameras are included because the zoom camera need not be active while the panel is
    // open.
    const auto cameras = Scenes::FindAll<VirtualCamera>(Inactive::Include);
    const auto zoom = std::ranges::find(cameras, "vcam Zoom", [](const auto& c) { return c->GetObject()->Name(); });
    // An assertion rather than an expectation, since the next line dereferences the iterator.
    ASSERT_NE(zoom, cameras.end());
    EXPECT_FLOAT_EQ((*zoom)->FieldOfView(), 25);
    EXPECT_EQ(Row("ZoomBox/Zoom/Current")->Get<Label>()->Text(), "25");
}

// The sign of a typed number is dropped, and text that is no number gives a default that differs
// by row: 0 for the damage, 1 for the recoil duration.
TEST_F(AdminPanel, InputsTakeTheirAbsoluteValueAndTheRowsDefaultWhenTheyAreNoNumber) {
    struct Case {
        const char* row;
        const char* typed;
        void (UIAdminPanel::*set)();
        float expected;
        float (*read)(const CannonConfig&);
    };
    // The cases share one gun and run in order. "-150" first sets the damage to 150, so the 0
    // after "lots" is a real change and not a value left from the start.
    const Case cases[] = {
        {"DamageBox/Damage", "-150", &UIAdminPanel::OnSetDamage, 150,
         [](const CannonConfig& c) { return static_cast<float>(c.damageData.baseDamage); }},
        {"DamageBox/Damage", "lots", &UIAdminPanel::OnSetDamage, 0,
         [](const CannonConfig& c) { return static_cast<float>(c.damageData.baseDamage); }},
        {"ReloadBox/Reload", "-2.5", &UIAdminPanel::OnSetReloadSpeed, 2.5f,
         [](const CannonConfig& c) { return c.reloadData.baseReloadTime; }},
        {"RecoilBox/Duration", "soon", &UIAdminPanel::OnSetRecoilDuration, 1,
         [](const CannonConfig& c) { return c.recoilData.recoilDuration; }},
    };
    for (const Case& c : cases) {
        // Names the row and the typed text in a failure, as all cases share the same expectation.
        SCOPED_TRACE(std::string(c.row) + " " + c.typed);
        Type(c.row, c.typed);
        (Panel().Get()->*c.set)();
        EXPECT_FLOAT_EQ(c.read(*battery.gun->Data()), c.expected);
    }
}

// A handler changes a movement record, not a vehicle. The lorry and the medium tank read the
// shared records and follow; the armoured car and the light tank must keep their values.
TEST_F(AdminPanel, TankAndTruckSpeedsChangeEveryVehicleThatDrivesByTheSharedRecordAndNoOther) {
    const auto tankMovement = Resources::Load<UnitMovementConfig>("units/tank-movement");
    const auto truckMovement = Resources::Load<UnitMovementConfig>("units/truck-movement");
    // These starting values differ from each one set below, so the later checks cannot pass on an
    // unchanged record.
    EXPECT_EQ(Current("Vehicles/TankSpeed"), "4");
    EXPECT_EQ(Current("Vehicles/TankRotation"), "50");
    EXPECT_EQ(Current("Vehicles/TruckSpeed"), "6");
    EXPECT_EQ(Current("Vehicles/TruckRotation"), "6");

    const auto lorry = battery.Place("{use: units/lorry, position: [30, 0, 60]}")->Get<Car>();
    const auto armouredCar = battery.Place("{use: units/armoured-car, position: [-30, 0, 60]}")->Get<Car>();
    const auto mediumTank = battery.Place("{use: units/medium-tank, position: [30, 0, 90]}")->Get<Tank>();
    const auto lightTank = battery.Place("{use: units/light-tank, position: [-30, 0, 90]}")->Get<Tank>();
    // The vehicles are placed and have run before any speed is changed, which shows that the
    // change also reaches those already in the battle.
    battery.RunFrames();

    Type("Vehicles/TruckSpeed", "-9.5");
    Panel()->OnSetTruckMovementSpeed();
    Type("Vehicles/TankRotation", "20");
    Panel()->OnSetTankRotationSpeed();
    EXPECT_FLOAT_EQ(truckMovement->movementSpeed, 9.5f);
    EXPECT_EQ(Current("Vehicles/TruckSpeed"), "9.5");
    // The count is exact: the handler must log its line once, with the sign already dropped.
    EXPECT_EQ(battery.Logged("[Admin] set truck movement speed to: 9.5"), 1);
    EXPECT_FLOAT_EQ(lorry->MaxSpeed(), 9.5f);
    EXPECT_FLOAT_EQ(mediumTank->MaxTurnSpeedDegPerSec(), 20);
    // These two drive by records of their own.
    EXPECT_FLOAT_EQ(armouredCar->MaxSpeed(), 7);
    EXPECT_FLOAT_EQ(lightTank->MaxTurnSpeedDegPerSec(), 60);

    // No number here gives 1, not 0, so a mistyped speed does not bring the tanks to a halt.
    Type("Vehicles/TankSpeed", "fast");
    Panel()->OnSetTankMovementSpeed();
    EXPECT_FLOAT_EQ(tankMovement->movementSpeed, 1);
    EXPECT_FLOAT_EQ(mediumTank->MaxSpeed(), 1);
}

}  // namespace
