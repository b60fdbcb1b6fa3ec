#pragma once

#include "battle/cannon/gun/CannonCamera.h"
#include "ui/elements/UIElement.h"

namespace Engine {
class Image;
class Joystick;
}  // namespace Engine
namespace Template::Tools {
class UIHoldButton;
}

namespace GameCore {

class CameraDrag;
class CannonController;
class PlayerUnit;
class UIAdsBackground;
class UIAirStrike;
class UICannonBullet;
class UICannonHP;
class UIFireButton;
class UIRotationBorders;
class UISpecialAbilities;

/// The battle screen of the field gun: the stick, the fire button, the zoom, the camera drag and the gun's widgets.
/// templates/screens/battle/cannon.yaml.
class UICannon : public UIElement {
public:
    static void Describe(Engine::Fields<UICannon>& fields);

    /// Binds the HUD to the gun; a second call moves it to another gun. The air strike shows only from its level on.
    void Set(const Engine::Ref<CannonController>& controller, bool canShowAirStrike, bool isRestart);
    void SetAmmunition(const Engine::Ref<CannonController>& controller);
    /// Shown only with a unit.
    void SetCannonHP(const Engine::Ref<PlayerUnit>& playerUnit);
    /// Ends the air strike's cooldown, as after a restart.
    void ResetAirStrikeTimer();

    void OnPressFire();
    void OnZoom();

    const Engine::Ref<CannonController>& GetCannonController() const { return _cannonController; }
    /// The strip of the mission's special abilities, which a `SpecialAbilityController` fills.
    const Engine::Ref<UISpecialAbilities>& GetUISpecialAbilities() const { return _uiSpecialAbilities; }
    /// The controls that the tutorials point at.
    const Engine::Ref<Engine::Joystick>& Joystick() const { return joystick; }
    const Engine::Ref<UIFireButton>& FireButton() const { return fireButton; }
    const Engine::Ref<Engine::Image>& ZoomButtonImage() const { return zoomButtonImage; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void OnFrame() override;
    void AnswerDeveloperKeys();
    void OnAmmoReloadingTick(float secondsLeft, float progress);
    void BindHold(bool bind);
    void ShowView(CannonViewType view);
    void ShowAirStrike(bool canShowAirStrike, bool isRestart);
    void UpdateAirStrike();
    void OnDoAirStrike();

    Engine::Ref<Engine::Joystick> joystick;
    Engine::Ref<CameraDrag> cameraDrag;
    Engine::Ref<UIRotationBorders> rotationBorders;
    Engine::Ref<UIFireButton> fireButton;
    Engine::Ref<UICannonBullet> bulletInfo;
    Engine::Ref<UIAirStrike> uIAirStrike;
    bool _isTutorial = false;
    Engine::Ref<UICannonHP> cannonHP;
    Engine::Ref<UIAdsBackground> bannerBackground;
    Engine::Ref<Template::Tools::UIHoldButton> _cannonFireButton;
    Engine::Ref<Engine::Image> zoomButtonImage;  ///< lit while zoomed in
    Engine::Ref<UISpecialAbilities> _uiSpecialAbilities;
    Engine::Ref<CannonController> _cannonController;
};

}  // namespace GameCore
