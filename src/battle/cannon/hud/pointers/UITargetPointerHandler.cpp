/*
 * Keeps a rule for each registered target and a pooled pointer for those that have been shown.
 * Registering only stores the rule; OnFrame makes the pointer once the rule says it is shown,
 * drops targets that ask to be removed, then places the remaining pointers with the base class's
 * geometry. Both maps share the target's scene object as key, and removal clears both, so a
 * pointer never exists without its rule. The player's damage event uses the same key to find the
 * dealer's pointer and flash it.
 */
#include "battle/cannon/hud/pointers/UITargetPointerHandler.h"

#include "battle/cannon/hud/pointers/UITargetPointer.h"
#include "battle/units/PlayerUnit.h"
#include "battle/units/Unit.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/core/Static.h"
#include "engine/render/Camera.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UITargetPointerHandler, PointerHandlerBase);

void UITargetPointerHandler::Describe(Fields<UITargetPointerHandler>& fields) {
    fields.Required("targetIndicatorTemplate", &UITargetPointerHandler::targetIndicatorTemplate);
}

DunmarTools::ObjectPool<UITargetPointer>& UITargetPointerHandler::Pool() {
    // One pool serves all handlers, so a returned pointer may next appear under another one.
    static Static<DunmarTools::ObjectPool<UITargetPointer>> pool;
    return *pool;
}

void UITargetPointerHandler::Set(const Ref<PlayerUnit>& player) {
    // The old player is let go before the field is replaced. The new one is subscribed to here
    // only while the handler is enabled; otherwise OnEnabled does it, which keeps it to one
    // subscription.
    Unsubscribe(_player, &PlayerUnit::DamagedEvent, this, &UITargetPointerHandler::OnPlayerDamaged);
    _player = player;
    if (_player && IsActiveAndEnabled())
        _player->DamagedEvent.Subscribe(this, &UITargetPointerHandler::OnPlayerDamaged);
}

void UITargetPointerHandler::OnEnabled() {
    PointerHandlerBase::OnEnabled();
    if (_player) _player->DamagedEvent.Subscribe(this, &UITargetPointerHandler::OnPlayerDamaged);
}

void UITargetPointerHandler::OnDisabled() {
    Unsubscribe(_player, &PlayerUnit::DamagedEvent, this, &UITargetPointerHandler::OnPlayerDamaged);
    PointerHandlerBase::OnDisabled();
}

void UITargetPointerHandler::RegisterPointerTarget(const Target& target, TargetPointerRule rule) {
    if (!target) return;
    _indicatorRules.insert_or_assign(target, std::move(rule));
}

void UITargetPointerHandler::Release(const Ref<UITargetPointer>& pointer) {
    if (!pointer) return;
    // Resetting before the return hands the next target a common preset without an icon.
    pointer->ResetToDefaultPreset();
    pointer->GetObject()->SetActive(false);
    Pool().Return(pointer);
}

void UITargetPointerHandler::RemovePointerTarget(const Target& target) {
    _indicatorRules.erase(target);
    if (const Ref<UITargetPointer>* pointer = _indicatorPointers.TryGet(target)) {
        // The found pointer lives inside the map, so it must be released before its entry is
        // erased.
        Release(*pointer);
        _indicatorPointers.erase(target);
    }
}

void UITargetPointerHandler::ClearIndicators() {
    _indicatorRules.clear();
    for (const auto& [target, pointer] : _indicatorPointers) Release(pointer);
    _indicatorPointers.clear();
}

Ref<UITargetPointer> UITargetPointerHandler::PointerOf(const Target& target) const {
    return _indicatorPointers.ValueOr(target);
}

std::vector<Ref<Unit>> UITargetPointerHandler::GetVisibleForAirStrikeUnits() const {
    std::vector<Ref<Unit>> units;
    for (const auto& [target, rule] : _indicatorRules) {
        // The function is tested before it is called, because calling an empty std::function
        // throws.
        if (!rule.IsVisibleForAirStrike || !rule.IsVisibleForAirStrike() || !target) continue;
        const Ref<Unit> unit = target->Get<Unit>();
        if (unit && !unit->IsFriendly()) units.push_back(unit);
    }
    return units;
}

void UITargetPointerHandler::OnFrame() {
    if (_indicatorRules.empty()) return;
    indicatorsToRemove.clear();
    for (const auto& [target, rule] : _indicatorRules) {
        const Ref<UITargetPointer>* pointer = _indicatorPointers.TryGet(target);
        // Removal is asked about only once a pointer exists; a target not shown yet just keeps its
        // rule.
        if (pointer) {
            if (rule.IsNeedToRemove()) indicatorsToRemove.push_back(target);
        } else if (rule.IsShown()) {
            const Ref<UITargetPointer> made = Pool().Get(targetIndicatorTemplate, GetTransform());
            // Colour and icon are read once, when the pointer is made, and not on later frames.
            made->SetColor(rule.Color());
            if (made->UniqueIcon()) made->UniqueIcon()->SetSprite(rule.Sprite ? rule.Sprite() : Sprite());
            _indicatorPointers.insert_or_assign(target, made);
            made->GetObject()->SetActive(true);
        }
    }
    // Removal waits until the loop above has ended, since it erases from the map being walked. The
    // list holds its own copies of the targets, which outlive the erased keys.
    for (const Target& target : indicatorsToRemove) RemovePointerTarget(target);
    // Pointers made in this frame are included, so they are placed before they are first seen.
    for (const auto& [target, pointer] : _indicatorPointers) {
        const bool isUnique = pointer->UniqueIcon() && static_cast<bool>(pointer->UniqueIcon()->GetSprite());
        UpdateTargetIndicator(target, pointer, isUnique);
    }
}

void UITargetPointerHandler::UpdateTargetIndicator(const Target& target, const Ref<UITargetPointer>& pointer,
                                                   bool isUnique) {
    // Dereferenced without a test: this relies on every pointer having a rule.
    const TargetPointerRule& rule = *_indicatorRules.TryGet(target);
    // A hidden pointer stays in the map, not in the pool, and returns with the same colour and
    // icon.
    if (!rule.IsShown()) return pointer->GetObject()->SetActive(false);
    if (isUnique) pointer->EnableUniquePreset();
    pointer->GetObject()->SetActive(true);

    const Ref<Camera> camera = MainCamera();
    const Ref<Transform> aimedAt = rule.TargetTransform();
    if (!camera || !aimedAt) return;
    const Vector3 screen = camera->WorldToScreenPoint(aimedAt->Position());
    // The offset is added before the sight test, so it shifts that test and the edge position too.
    Vector3 p(screen.x + offset.x, screen.y + offset.y, screen.z);
    bool outOfSight = false;
    if (InSight(p)) {
        if (rule.IsNeedToHideInSight()) return pointer->GetObject()->SetActive(false);
        p.z = 0;
    } else {
        outOfSight = true;
        const bool isBehind = screen.z < 0;
        if (InSightType() == TargetPointerInSightType::ScreenBorder) {
            p = OutOfRangeIndicatorPositionOffScreen(p, isBehind);
        } else if (isUnique) {
            p = OutOfRangeForUniqueIndicatiorPositionRadial(p, isBehind);
        } else {
            p = OutOfRangeIndicatorPositionRadial(p, isBehind);
        }
    }
    // The rotation is taken from the final position. For a target behind the camera that position
    // is already flipped to the other side, so the arrow agrees with it; the raw projection would
    // turn it the opposite way.
    pointer->Set(p, GetIndicatorRotation(p), outOfSight);
}

void UITargetPointerHandler::OnPlayerDamaged(const Ref<PlayerUnit>&, const DamagePtr& damage) {
    const Ref<BaseUnit> dealer = damage ? damage->DamageDealer : nullptr;
    // A dealer that is not a Unit, or has no pointer, causes no flash.
    if (!dealer || !dealer.As<Unit>()) return;
    const Ref<UITargetPointer> pointer = _indicatorPointers.ValueOr(dealer->GetObject());
    if (!pointer) return;
    pointer->ShowPlayerHitEffect(pointer->UniqueIcon() && static_cast<bool>(pointer->UniqueIcon()->GetSprite()));
}

}  // namespace GameCore
