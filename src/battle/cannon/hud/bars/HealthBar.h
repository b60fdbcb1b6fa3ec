#pragma once

#include <string_view>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/configs/ColorCollection.h"
#include "toolkit/pools/ObjectPool.h"
#include "toolkit/pools/PoolableTemplateProvider.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine
namespace Template::Tools {
class ImageAnimation_Cycle;
}

namespace GameCore {

/// A bar over a unit's head: the front shows the health now, the back trails it, so that a hit leaves a strip that
/// drains after `delay` and a heal a strip that the front then fills. Pooled; templates/bars/.
class HealthBar : public Engine::Component, public IPoolableMark {
public:
    static void Describe(Engine::Fields<HealthBar>& fields);

    /// Of the template registered with the poolables under T's own name, under the parent, at its local origin and
    /// active. None in a scene without that template.
    template <class T>
    static Engine::Ref<T> CreateBar(const Engine::Ref<Engine::Transform>& parent) {
        const PoolableTemplateProvider* provider = Provider();
        return provider ? Take(provider->GetTemplate<T>(TypeName<T>()), parent).template As<T>() : nullptr;
    }

    /// At once, in the colours of that side.
    virtual void Set(int current, int max, HealthBarColorsType colorType);
    virtual void SetColors(const HealthBarColorsPreset& preset);
    /// Damage when the value did not rise.
    virtual void UpdateBar(int newValue, bool animate);

    int MaxValue() const { return maxValue; }
    int CurrentValue() const { return currentValue; }
    float FrontFill() const;
    float BackFill() const;

protected:
    virtual void UpdateDamage(float factor, bool animate);
    virtual void UpdateHeal(float factor, bool animate);
    virtual void ChangeBackColor(bool isDamage);

    Engine::Ref<Engine::Image> back;
    Engine::Ref<Engine::Image> front;
    float delay = 0.3f;     ///< s before the trailing strip moves
    float duration = 0.5f;  ///< s it moves
    Engine::Color damageColor;
    Engine::Color healColor;
    Engine::Tween _frontTween;
    Engine::Tween _backTween;

private:
    static DunmarTools::ObjectPool<HealthBar>& Pool();
    static const PoolableTemplateProvider* Provider();
    static Engine::Ref<HealthBar> Take(const Engine::Ref<HealthBar>& template_,
                                       const Engine::Ref<Engine::Transform>& parent);
    template <class T>
    static std::string_view TypeName();

    HealthBarColorsPreset defaultPreset;
    int currentValue = 0;
    int maxValue = 0;
};

/// A unit's bar: its icon, a heal icon, a jammed look and a size for each side.
class UnitHealthBar : public HealthBar {
public:
    static void Describe(Engine::Fields<UnitHealthBar>& fields);

    void Set(int current, int max, HealthBarColorsType colorType) override;

    void ShowHealIcon();
    void HideHealIcon();
    void SetJammed(bool isJammed);
    const Engine::Ref<Engine::RectTransform>& IconsHolder() const { return barHolder; }

protected:
    void UpdateHeal(float factor, bool animate) override;
    void ChangeBackColor(bool isDamage) override;

private:
    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Image> backImage;
    Engine::Ref<Engine::SceneObject> healIconHolder;
    Engine::Ref<Template::Tools::ImageAnimation_Cycle> jammedAnimation;  ///< keeps the frames of its template
    bool setSize = false;
    Engine::Ref<Engine::RectTransform> barHolder;
    Engine::Vector2 friendlySize;
    Engine::Vector2 enemySize;
    bool showHealIcon = false;
    bool isJammed = false;
};

/// The bar of a ship's gun.
class ShipGunHpBar : public UnitHealthBar {};

/// A ship's bar in segments.
class ShipSegmentHpBar : public UnitHealthBar {
public:
    static void Describe(Engine::Fields<ShipSegmentHpBar>& fields);

    /// Never more than it has.
    void Init(int count);

private:
    std::vector<Engine::Ref<Engine::SceneObject>> segments;  ///< inactive in the template
};

template <>
inline std::string_view HealthBar::TypeName<HealthBar>() {
    return "HealthBar";
}
template <>
inline std::string_view HealthBar::TypeName<UnitHealthBar>() {
    return "UnitHealthBar";
}
template <>
inline std::string_view HealthBar::TypeName<ShipGunHpBar>() {
    return "ShipGunHpBar";
}
template <>
inline std::string_view HealthBar::TypeName<ShipSegmentHpBar>() {
    return "ShipSegmentHpBar";
}

}  // namespace GameCore
