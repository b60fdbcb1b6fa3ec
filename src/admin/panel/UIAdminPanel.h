#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Static.h"
#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class Label;
class Slider;
class TextField;
class Toggle;
}  // namespace Engine

namespace GameCore {
class AAGunController;
class CannonController;
struct AAGunRecoilData;
struct CannonProjectileData;
struct CannonRecoilData;
struct CannonRotationData;
class DamageData;
struct FireRateData;
struct HeatGunData;
struct ReloadData;
class UnitMovementConfig;
}  // namespace GameCore

namespace Vuroza::UI {

/// For testers, from the pause menu: tunes the gun of the battle as it is fought (damage, reload or fire rate, range,
/// recoil, heat, turning, zoom), how fast the tanks and trucks drive and turn, and the render scale; ends the mission
/// with a win or a loss; skips stretches of the first campaign. Every change is to what is in memory, and is logged
/// with "[Admin]".
class UIAdminPanel : public GameCore::UIElementAnimated {
public:
    static void Describe(Engine::Fields<UIAdminPanel>& fields);

    /// Raised after the heat capacity has changed.
    static inline Engine::Static<Engine::Event<>> OnUpdateHeatCapacity;

    /// A record is absent where the gun has none. The pointers are into the gun's live configuration.
    void Set(GameCore::DamageData* damage, GameCore::FireRateData* fireRate, GameCore::ReloadData* reloading,
             GameCore::CannonProjectileData* projectileData, GameCore::CannonRotationData* rotation,
             GameCore::HeatGunData* heatData, GameCore::CannonRecoilData* recoil, GameCore::AAGunRecoilData* aaRecoil);

    void OnSetDamage();
    void OnSetFireRate();
    void OnSetReloadSpeed();
    void OnSetMaxDistance();
    void OnSetRecoilDuration();
    void OnSetRecoilBottomAngle();
    void OnSetRecoilTopAngle();
    void OnSetRecoilLeftAngle();
    void OnSetRecoilRightAngle();
    void OnSetAARecoilMaxAngle();
    void OnSetAARecoilRate();
    void OnSetAAFocusRate();
    void OnSetHeatCapacity();
    void OnSetHeatRate();
    void OnSeCoolingRate();
    void OnSetCoolingRateAfterOverheat();
    void OnSetTurnSpeed();
    void OnSetTiltSpeed();
    void OnSetTankMovementSpeed();
    void OnSetTankRotationSpeed();
    void OnSetTruckMovementSpeed();
    void OnSetTruckRotationSpeed();

    void OnToggleTrajectory();
    void OnZoomChange();
    void OnSetZoom();
    void OnSetRenderScale();
    void WinLevel();
    void LoseLevel();
    void SkipTutorial();
    void SkipToSpecOps();
    void SkipToPolygon();
    void DisableZoomScope();
    void ShowRicochetChance(bool isOn);
    void AllowPlayerAoeDamagingFriendly(bool isOn);
    void OnClose();

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
public:
    /// Where one editable value is shown and typed.
    struct Row {
        static void Describe(Engine::Fields<Row>& fields);

        Engine::Ref<Engine::Label> current;
        Engine::Ref<Engine::TextField> input;
    };

private:
    /// The input as a number: its absolute value, or `fallback` when it is not one.
    static float ReadInput(const Row& row, float fallback);
    static int ReadWholeInput(const Row& row, int fallback);
    static void Show(const Row& row, const std::string& text);

    void ShowHeat();
    void ShowRecoil();
    void ShowRotation();
    void ShowZoom();
    void ShowRenderScale(float scale);
    static void ShowMovement(const Row& row, float value);
    /// Writes the row's input into one speed of the shared movement record.
    static void SetMovement(const Row& row, GameCore::UnitMovementConfig& movement,
                            float GameCore::UnitMovementConfig::* speed, const char* what);
    /// Counts every enemy with a reward as killed, then meets every win condition.
    void Win();
    void Skip(int threshold, int targetLevel, int targetCount);

    Engine::Ref<Engine::SceneObject> damageBox, reloadBox, fireRateBox, projectileBox, heatBox, aaRecoilBox, recoilBox,
        rotationBox, trajectoryBox, zoomBox;
    Row damage, reload, fireRate, maxDistance;
    Row recoilDuration, recoilBottom, recoilTop, recoilLeft, recoilRight;
    Row aaRecoilMaxAngle, aaRecoilRate, aaFocusRate;
    Row heatCapacity, heatRate, coolingRate, overheatedCoolingRate;
    Row turnSpeed, tiltSpeed;
    Row tankSpeed, tankRotation, truckSpeed, truckRotation;
    Engine::Ref<Engine::Label> heatSummary, recoilSummary, rotationSummary;
    Engine::Ref<Engine::Toggle> trajectoryToggle;
    Engine::Ref<Engine::Toggle> ricochetToggle;  ///< the unit logs of the ricochet chance
    Engine::Ref<Engine::Toggle> aoeToggle;       ///< the player's blasts hurt allies
    Engine::Ref<Engine::Slider> zoomSlider, renderScaleSlider;
    Engine::Ref<Engine::Label> zoomCurrent, zoomSliderLabel, renderScaleCurrent, renderScaleSliderLabel;
    Engine::Ref<Engine::Label> _missionInfo;
    /// What every tank and every truck without a record of its own drives by.
    Engine::Ref<GameCore::UnitMovementConfig> tankMovement, truckMovement;

    Engine::Ref<GameCore::CannonController> cannonController;
    Engine::Ref<GameCore::AAGunController> aaGunController;
    GameCore::DamageData* Damage = nullptr;
    GameCore::FireRateData* FireRate = nullptr;
    GameCore::ReloadData* ReloadingData = nullptr;
    GameCore::CannonProjectileData* ProjectileData = nullptr;
    GameCore::CannonRotationData* RotationData = nullptr;
    GameCore::HeatGunData* HeatData = nullptr;
    GameCore::CannonRecoilData* RecoilData = nullptr;
    GameCore::AAGunRecoilData* AARecoilData = nullptr;
    /// Keeps the gun's configuration, which the pointers above are into, while the panel holds them.
    std::shared_ptr<const void> _configuration;
};

}  // namespace Vuroza::UI
