#pragma once

#include <functional>
#include <vector>

#include "battle/cannon/hud/pointers/PointerHandlerBase.h"
#include "battle/units/UnitInterfaces.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Color.h"
#include "engine/core/OrderedMap.h"
#include "toolkit/pools/ObjectPool.h"

namespace GameCore {

class PlayerUnit;
class Unit;
class UITargetPointer;

/// How a target wants its pointer: asked again every frame.
struct TargetPointerRule {
    std::function<bool()> IsShown;
    std::function<bool()> IsNeedToHideInSight;
    std::function<bool()> IsNeedToRemove;
    std::function<Engine::Color()> Color;
    /// The unique icon, or none.
    std::function<Engine::Sprite()> Sprite;
    std::function<Engine::Ref<Engine::Transform>()> TargetTransform;
    /// May be absent: such a target is never struck from the air.
    std::function<bool()> IsVisibleForAirStrike;
};

/// The pointers at the targets that the player should know of, on the scene layer; it flashes the one whose unit hits
/// the gun, and tells the air strike what it may strike.
class UITargetPointerHandler : public PointerHandlerBase {
public:
    static void Describe(Engine::Fields<UITargetPointerHandler>& fields);

    /// The gun's unit, whose hits flash pointers.
    void Set(const Engine::Ref<PlayerUnit>& player);

    /// Replaces the rule of a registered target; its pointer keeps its colour and icon.
    void RegisterPointerTarget(const Engine::Ref<Engine::SceneObject>& target, TargetPointerRule rule);
    void RemovePointerTarget(const Engine::Ref<Engine::SceneObject>& target);
    void ClearIndicators() override;

    /// The units, none of them friendly, that may be struck now. In no particular order.
    std::vector<Engine::Ref<Unit>> GetVisibleForAirStrikeUnits() const;

    /// For tests and the driver: the pointer of a target, or none.
    Engine::Ref<UITargetPointer> PointerOf(const Engine::Ref<Engine::SceneObject>& target) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    using Target = Engine::Ref<Engine::SceneObject>;

    void OnFrame() override;
    void UpdateTargetIndicator(const Target& target, const Engine::Ref<UITargetPointer>& pointer, bool isUnique);
    void OnPlayerDamaged(const Engine::Ref<PlayerUnit>& player, const DamagePtr& damage);
    void Release(const Engine::Ref<UITargetPointer>& pointer);
    static DunmarTools::ObjectPool<UITargetPointer>& Pool();

    Engine::Ref<UITargetPointer> targetIndicatorTemplate;
    Engine::OrderedMap<Target, Engine::Ref<UITargetPointer>> _indicatorPointers;
    Engine::OrderedMap<Target, TargetPointerRule> _indicatorRules;
    std::vector<Target> indicatorsToRemove;
    Engine::Ref<PlayerUnit> _player;
};

}  // namespace GameCore
