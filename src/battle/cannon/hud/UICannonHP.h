#pragma once

#include "battle/units/UnitInterfaces.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/scene/Component.h"

namespace Engine {
class Image;
class Label;
class Slider;
}  // namespace Engine

namespace GameCore {

class PlayerUnit;

/// A health bar with its "120/300" text and an optional icon, coloured by how much is left.
/// The player's HP widget and the mission's main target show one.
class UIHealthProgress : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIHealthProgress>& fields);

    /// A maximum of 0 shows a full bar.
    void SetPogress(float current, float max);
    /// Hidden without a sprite.
    void SetIcon(const Engine::Sprite& sprite);

private:
    Engine::Ref<Engine::Label> progressText;
    Engine::Ref<Engine::Slider> progress;  ///< 0 to 1
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Image> icon;
};

/// The gun's hit points on the battle screen.
class UICannonHP : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICannonHP>& fields);

    /// None unbinds.
    void Set(const Engine::Ref<PlayerUnit>& playerUnit);
    void SetHPVisual(float current, float max);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Refresh();
    void OnDamaged(const Engine::Ref<PlayerUnit>& unit, const DamagePtr& damage);

    Engine::Ref<UIHealthProgress> healthProgress;
    Engine::Ref<PlayerUnit> _playerUnit;
};

}  // namespace GameCore
