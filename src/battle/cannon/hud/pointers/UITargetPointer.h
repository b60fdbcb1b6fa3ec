#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace GameCore {

/// One pointer: a marker over its target in sight, an arrow towards it out of sight, and a flash when it hits the gun.
class UITargetPointer : public Engine::Component {
public:
    static void Describe(Engine::Fields<UITargetPointer>& fields);

    /// Screen pixels; the rotation turns the arrow only.
    void Set(Engine::Vector3 position, Engine::Quaternion rotation, bool outOfSight);
    void SetColor(Engine::Color color);
    void ShowPlayerHitEffect(bool isUniqueUnit);
    void ShowDamageEffect(const Engine::Ref<Engine::Image>& image);
    void EnableUniquePreset();
    /// Also clears the unique icon.
    void ResetToDefaultPreset();

    const Engine::Ref<Engine::Image>& UniqueIcon() const { return uniqueIcon; }
    Engine::Ref<Engine::RectTransform> Rect();

protected:
    void OnDisabled() override;

private:
    Engine::Tween _damageIndicatorTween;
    Engine::Ref<Engine::Image> targetIndicator;
    Engine::Ref<Engine::Image> _commonDamageIndicator;
    Engine::Ref<Engine::Image> offscreenTargetIndicator;
    Engine::Ref<Engine::Image> uniqueIndicator;
    Engine::Ref<Engine::Image> _uniqueDamageIndicator;
    Engine::Ref<Engine::Transform> pointerHolder;
    Engine::Ref<Engine::Image> uniqueIcon;
    Engine::Ref<Engine::SceneObject> commonPresetHolder;
    Engine::Ref<Engine::SceneObject> uniquePresetHolder;
    Engine::Ref<Engine::RectTransform> rectTransform;
};

}  // namespace GameCore
