#pragma once

#include "engine/content/Enum.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CannonFire;
class MaterialToImages;
class UIAmmoCount;

/// The shell panel: the shell's type, the shells in the box, the boxes left and the countdown of a box change. Shown
/// again after it was hidden, it shows the boxes of the gun it was set for.
class UICannonBullet : public Engine::Component {
public:
    enum class State { Normal, Empty, Cooldown };

    static void Describe(Engine::Fields<UICannonBullet>& fields);

    void Set(const Engine::Ref<CannonFire>& cannonFire);
    void SetAmmoBoxCount(int count);

    State CurrentState() const { return currentState; }
    /// Also shows it.
    void SetCurrentState(State state);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnAmmunitionEmpty() { SetCurrentState(State::Empty); }
    void OnAmmoBoxReloadingTick(float secondsLeft, float progress);
    void ShowCooldown(bool shown);

    Engine::Ref<UIAmmoCount> ammoCountElement;
    Engine::Ref<Engine::Label> bulletType;
    Engine::Ref<Engine::Label> ammoBoxCount;
    Engine::Ref<Engine::Label> cooldownText;
    Engine::Ref<Engine::Image> ico;
    Engine::Ref<MaterialToImages> grayscaleIco;
    Engine::Ref<Engine::Image> cooldownImage;  ///< filled
    State currentState = State::Normal;
    Engine::Ref<CannonFire> _cannonFire;
};

ENUM_NAMES(UICannonBullet::State, Normal, Empty, Cooldown);

}  // namespace GameCore
