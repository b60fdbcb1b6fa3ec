#pragma once

#include <memory>

#include "battle/cannon/gun/CannonBase.h"
#include "battle/cannon/gun/CannonCamera.h"

namespace GameCore {

class AirStrikeRocketLauncherController;
class CannonConfig;
class CannonFire;
class PlayerUnit;

enum class CannonControlType { SteeringWheel, Joystick, SeparatedAxisJoystick };
ENUM_NAMES(CannonControlType, SteeringWheel, Joystick, SeparatedAxisJoystick);

/// The player's field gun: builds its stats, hands them to its parts and relays the input to them.
///
/// After the factory has made it, give it its unit and turn it to the mission's first look; then bind the HUD.
class CannonController : public CannonBase {
public:
    static void Describe(Engine::Fields<CannonController>& fields);

    /// Saved in the preferences.
    static CannonControlType Controls();
    static void SetControls(CannonControlType controls);

    void Setup(const UpgradesLevels& upgrades, const CrewAbilityValues& crewAbilities) override;
    void SetupCannonAmmunition() override;
    /// Leaves the ammunition and the reload as they were.
    void Revive() override;

    /// The unit that takes the hits for the gun. With none the gun never dies. While a unit outside the gun stands
    /// for it, the gun's own units are switched off.
    void SetPlayerUnit(const Engine::Ref<PlayerUnit>& playerUnit);
    const Engine::Ref<PlayerUnit>& GetPlayerUnit() const { return _playerUnit; }

    void Fire();
    /// One shot, which the kill camera follows until `FireRelease`.
    void FireHold();
    void FireRelease() { IsHoldingFireInput = false; }

    CannonViewType CurrentViewState() const;
    void ToggleView();
    void SetNormalViewState(bool animate);
    void SetZoomViewState(bool animate);
    /// Degrees; it lasts until the next zoom.
    void SetZoom(float fov);

    /// A turn of a steering wheel, in degrees. Each gives whether its axis is locked.
    bool SteeringHorizontal_OnAngleChange(float deltaAngle);
    bool SteeringVertical_OnAngleChange(float deltaAngle);

    /// The working stats, which the parts share. None before the set-up.
    const std::shared_ptr<CannonConfig>& Data() const { return currentData; }
    const Engine::Ref<CannonFire>& FireBehaviour() const { return fireBehaviour; }
    /// May be none.
    const Engine::Ref<CannonCamera>& CameraBehaviour() const { return cameraBehaviour; }
    /// The rockets that the HUD's air-strike button calls in.
    const Engine::Ref<AirStrikeRocketLauncherController>& AirStrikeController() const { return airStrikeController; }

    Engine::Vector2 Input;  ///< the stick, -1 to 1: x turns right, y raises the barrel
    bool IsHoldingFireInput = false;
    int ShellsSpent = 0;
    /// At every press, before the shot is tried.
    Engine::Event<> FirePressedEvent;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void InitializeRotation();
    void TrySearchAmmoCondition();
    void OnCannonDeath();

    Engine::Ref<CannonFire> fireBehaviour;
    Engine::Ref<CannonCamera> cameraBehaviour;
    Engine::Ref<CannonConfig> templateData;
    Engine::Ref<AirStrikeRocketLauncherController> airStrikeController;
    Engine::Ref<PlayerUnit> _playerUnit;

    std::shared_ptr<CannonConfig> currentData;
};

}  // namespace GameCore
