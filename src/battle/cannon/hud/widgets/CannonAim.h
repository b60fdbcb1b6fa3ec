#pragma once

#include <vector>

#include "ui/elements/UIElementAnimated.h"

namespace Engine {
class RectTransform;
}

namespace GameCore {

class CannonController;
class CannonFire;
class UIAmmoCount;

/// The reticle of the zoom view, on the scene layer: one of several looks, and a shell count beside it.
/// The player's choices of both are saved.
class CannonAim : public UIElementAnimated {
public:
    static void Describe(Engine::Fields<CannonAim>& fields);

    static constexpr std::string_view aimIndexSaveKey = "Aim";
    static constexpr std::string_view ammoVisibleSaveKey = "AimAmmoVisible";

    /// None leaves the counter as it is.
    void Set(const Engine::Ref<CannonController>& controller);
    /// The scene layer's sight of the gun's own key, which its zoom shows, set for that gun.
    static Engine::Ref<CannonAim> SetFor(const Engine::Ref<CannonController>& controller);
    void SetAmmunition(const Engine::Ref<CannonFire>& cannonFire);
    void ShowHideAim(bool show, bool animate);
    /// The next look.
    void ChangeAim();
    void ChangeAmmoState();
    void SetAimVariant(int index);
    void SetAmmoPosition(int index);
    void SetAmmoActive(bool active);

    int CurrentAimIndex() const;
    bool IsAmmoVisible() const;

protected:
    void OnStarted() override;

private:
    Engine::Ref<DunmarTweener> aimTweener;
    Engine::Ref<Engine::RectTransform> ammoTransform;
    Engine::Ref<UIAmmoCount> ammoCountElement;
    std::vector<Engine::Ref<Engine::SceneObject>> aim_variants;
    std::vector<Engine::Vector2> ammoPositions;
    int startAimIndex = 0;
    bool isAmmoVisibleByDefault = true;
    bool _isAmmoCounted = true;  ///< false for endless shells and in the first battle
};

}  // namespace GameCore
