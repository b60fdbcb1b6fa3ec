#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class CannonFire;
class DunmarTweener;

/// A shell count: a dash for none and for more than 200, coloured as the shells run low. It pulses at each change.
/// Shown again after it was hidden, it shows the count of the gun it was set for, whatever it missed meanwhile.
class UIAmmoCount : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAmmoCount>& fields);

    /// Counts that gun's shells.
    void Set(const Engine::Ref<CannonFire>& cannonFire);
    void SetAmmoCount(int count);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnBulletChange(int count);

    Engine::Ref<Engine::Label> ammoCount;
    int lowAmmoCount = 5;
    int criticalAmmoCount = 2;
    Engine::Color normalCountColor = Engine::Color::White;
    Engine::Color lowCountColor = Engine::Color::White;
    Engine::Color criticalCountColor = Engine::Color::White;
    Engine::Color emptyCountColor = Engine::Color::White;
    Engine::Ref<DunmarTweener> ammoCountTweener;
    Engine::Ref<CannonFire> _cannonFire;
};

/// The fire button's look: the reload countdown over it and the shells left.
class UIFireButton : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIFireButton>& fields);

    void Initialize(const Engine::Ref<CannonFire>& cannonFire);
    /// The first mission shows no shell count.
    void InitializeTutorialSettings();
    void CooldownTick(float secondsLeft, float progress);
    void SetView(bool isReloading);
    const Engine::Ref<Engine::Image>& IconImage() const { return iconImage; }

private:
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Image> backgroundCooldown;
    Engine::Ref<Engine::Image> iconImage;
    Engine::Ref<Engine::Image> cooldownImage;  ///< filled
    Engine::Ref<Engine::Image> cooldownBackground;
    Engine::Ref<Engine::Label> cooldownText;
    Engine::Ref<UIAmmoCount> ammoCountElement;
};

}  // namespace GameCore
