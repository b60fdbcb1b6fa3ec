#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace Engine {
class Camera;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

class StateSwitcher;
class UIStepProgressBar;

/// The reload gauge around the reticle; it glows after an instant reload.
class UIAimReload : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAimReload>& fields);

    float Progress() const { return reloadProgress; }
    /// 0 to 1; 1 is ready.
    void SetProgress(float progress);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Engine::Ref<Engine::SceneObject> ready;
    Engine::Ref<Engine::SceneObject> notReady;
    Engine::Ref<Engine::SceneObject> reloading;
    Engine::Ref<UIStepProgressBar> reloadingLeft;
    Engine::Ref<UIStepProgressBar> reloadingRight;
    std::string defaultState = "Default";
    std::string glowingState = "Glowing";
    Engine::Ref<StateSwitcher> reloadingSwitcher;
    float reloadProgress = 1;
};

/// The range under the reticle: "150m", "---m" when the barrel points at nothing, another colour beyond reach.
class UIAimDistance : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIAimDistance>& fields);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnDistanceUpdate(float distance, float maxDistance);

    Engine::Ref<Engine::Label> distanceText;
    Engine::Color optimalRangeColor = Engine::Color::Black;
    Engine::Color outOfRangeColor = Engine::Color::Black;
    std::string optimalRangeColorString;
    std::string outOfRangeColorString;
};

/// The reticle's ring, as wide on the screen as the gun's spread at its full range.
class AimAccuracy : public Engine::Component {
public:
    static void Describe(Engine::Fields<AimAccuracy>& fields);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnChangeAccuracy(float accuracyRadius, float maxDistance);

    Engine::Ref<Engine::Image> aim;
    Engine::Vector2 defaultRadius;
    Engine::Ref<Engine::Camera> mainCamera;
};

}  // namespace GameCore
