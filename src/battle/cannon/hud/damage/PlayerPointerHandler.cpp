/*
 * Turns damage to the player into a lit screen edge. While enabled, it listens to the player's
 * DamagedEvent; OnDamaged passes the hit to OnPlayerDamageTaken, which has
 * CalculateIncomingDamageSide choose the edge and sends it to the UIPlayerDamaged element looked
 * up in OnStarted.
 */
#include "battle/cannon/hud/damage/PlayerPointerHandler.h"

#include "battle/units/PlayerUnit.h"
#include "engine/content/Fields.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "ui/elements/UIManager.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float AtCenter = 0.00001f;  ///< px

}  // namespace

REGISTER_TYPE(PlayerPointerHandler, Component);

void PlayerPointerHandler::Describe(Fields<PlayerPointerHandler>& fields) {
    fields.Add("player", &PlayerPointerHandler::_player);
}

PlayerPointerHandler::PlayerPointerHandler() {
    const Vector2 size = Screen::Size();
    _screenCenter = {size.x / 2, size.y / 2, 0};
}

void PlayerPointerHandler::OnStarted() {
    _camera = Camera::Main();
    // With no UIManager the element stays empty, and OnPlayerDamageTaken then ignores hits.
    if (UIManager::Instance()) _uiPlayerDamaged = UIManager::MainLayer()->GetElement<UIPlayerDamaged>();
}

void PlayerPointerHandler::OnEnabled() {
    if (_player) _player->DamagedEvent.Subscribe(this, &PlayerPointerHandler::OnDamaged);
}

void PlayerPointerHandler::OnDisabled() {
    Unsubscribe(_player, &PlayerUnit::DamagedEvent, this, &PlayerPointerHandler::OnDamaged);
}

void PlayerPointerHandler::OnDamaged(const Ref<PlayerUnit>& unit, const DamagePtr& damage) {
    OnPlayerDamageTaken(unit.As<BaseUnit>(), damage);
}

void PlayerPointerHandler::OnPlayerDamageTaken(const Ref<BaseUnit>& unit, const DamagePtr& damageData) {
    if (!unit.As<PlayerUnit>() || !_uiPlayerDamaged) return;
    _uiPlayerDamaged->ShowHit(CalculateIncomingDamageSide(unit, damageData));
}

HitDirectory PlayerPointerHandler::CalculateIncomingDamageSide(const Ref<BaseUnit>&, const DamagePtr& damage) const {
    Vector3 source;
    if (damage && damage->DamageDealer) {
        source = damage->DamageDealer->GetTransform()->Position();
    } else if (damage && damage->ExplosionOrigin) {
        source = *damage->ExplosionOrigin;
    } else {
        return HitDirectory::Top;
    }
    // The fallback covers a call made while no camera is cached, such as one that comes before
    // OnStarted.
    const Ref<Camera> camera = _camera ? _camera : Camera::Main();
    const Vector3 d = camera->WorldToScreenPoint(source) - _screenCenter;
    if (Length(d) <= AtCenter) return HitDirectory::Bottom;
    // The larger offset from the centre picks the axis: (-300, 120) gives Left, since 300 exceeds
    // 120. Equal offsets fall to the vertical test, so (50, 50) gives Top.
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0 ? HitDirectory::Right : HitDirectory::Left;
    return d.y > 0 ? HitDirectory::Top : HitDirectory::Bottom;
}

}  // namespace GameCore
