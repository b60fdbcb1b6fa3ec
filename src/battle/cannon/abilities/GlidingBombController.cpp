/*
 * Drives the gliding-bomb run as a coroutine that moves through approach, drop, steered flight and
 * blast view, switching on the camera that belongs to each stage. The plane's two legs share one
 * tweened flight routine, and the second runs beside the bomb's own flight. While the bomb flies,
 * the stick's state is copied to it once a frame. The bomb reference is kept in a member, from
 * which the blast view takes its position and heading.
 */
#include "battle/cannon/abilities/GlidingBombController.h"

#include "battle/cannon/abilities/GlidingBomb.h"
#include "engine/canvas/controls/Joystick.h"
#include "engine/content/Fields.h"
#include "game/GameTagsAndLayers.h"
#include "toolkit/tweens/SimpleTween.h"

namespace GameCore {

using namespace Engine;

namespace {

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
    // A quaternion and its negation are the same rotation, so flipping one when the dot product is
    // negative makes the blend take the shorter way round. Without it, blending w = 1 with w = -1
    // at t = 0.5 would add up to zero, which has no direction to normalise.
    if (glm::dot(a, b) < 0) b = -b;
    return Normalized(a * (1 - t) + b * t);
}

}  // namespace

REGISTER_TYPE(UIGlidingBomb, Component);

void UIGlidingBomb::Describe(Fields<UIGlidingBomb>& fields) { fields.Required("joystick", &UIGlidingBomb::_joystick); }

std::optional<Vector2> UIGlidingBomb::Input() const {
    // An empty result means that the stick is let go, which the bomb can tell apart from a stick
    // held at its centre.
    if (!_joystick->IsHeld()) return std::nullopt;
    return _joystick->Direction();
}

REGISTER_TYPE(GlidingBombController, Component);

void GlidingBombController::Describe(Fields<GlidingBombController>& fields) {
    using Self = GlidingBombController;
    fields.Required("uiGlidingBomb", &Self::_uiGlidingBomb)
        .Required("plane", &Self::_plane)
        .Required("flyPlaneFrom", &Self::_flyPlaneFrom)
        .Required("flyPlaneDropPoint", &Self::_flyPlaneDropPoint)
        .Required("flyAway", &Self::_flyAway)
        .Required("planeCamera", &Self::_planeCamera)
        .Required("bombRoot", &Self::_bombRoot)
        .Add("flySpeed", &Self::_flySpeed)
        .Required("bombTemplate", &Self::_bombTemplate)
        .Add("damageData", &Self::_damageData)
        .Required("explosionCamera", &Self::_explosionCamera)
        .Add("explosionShowTimeSec", &Self::_explosionShowTimeSec);
}

Routine GlidingBombController::Run(StopCondition stopCondition) {
    _bomb = Instantiate(_bombTemplate, _bombRoot);
    _bomb->GetObject()->SetActive(true);
    _bomb->SetAttached();
    _bomb->Camera()->SetActive(false);
    _planeCamera->SetActive(true);
    _plane->GetObject()->SetActive(true);

    // The stop condition covers this leg only; the drop follows however the approach ends.
    co_await Fly(_flyPlaneFrom, _flyPlaneDropPoint, std::move(stopCondition));

    _planeCamera->SetActive(false);
    // Started without being awaited, so the plane leaves while the bomb is already being steered.
    StartRoutine(FlyAway());
    _bomb->GetTransform()->SetParent(GetTransform(), true);
    _bomb->GetObject()->SetLayer(GameTagsAndLayers::PLAYER_BULLET_LAYER);
    // The player's mark goes on a copy, leaving the authored damage data as it was. Kill counting
    // and the battle calls read this mark from a unit's last damage.
    const DamagePtr damage = _damageData.Clone();
    damage->IsPlayer = true;
    _bomb->Shot(damage, {.velocity = _plane->Forward() * _flySpeed});
    _bomb->Camera()->SetActive(true);
    _uiGlidingBomb->Show();

    const Ref<GlidingBomb> bomb = _bomb;
    // The reference is tested ahead of IsFlying in every pass, so the loop also ends when the bomb
    // is gone.
    while (bomb && bomb->IsFlying()) {
        bomb->Input = _uiGlidingBomb->Input();
        co_await NextFrame;
    }

    _uiGlidingBomb->Hide();
    if (bomb) bomb->Camera()->SetActive(false);
    ShowExplosion();
    co_await Seconds(_explosionShowTimeSec);
    _explosionCamera->SetActive(false);
    // Each run makes its own bomb.
    if (bomb) Destroy(bomb->GetObject());
}

void GlidingBombController::ShowExplosion() {
    const Ref<Transform> bomb = _bomb->GetTransform();
    Vector3 heading = bomb->Forward();
    // Dropping the vertical part keeps the camera level however steeply the bomb dives: a forward
    // of (0.6, -0.8, 0) becomes (0.6, 0, 0) and, normalised, (1, 0, 0).
    heading.y = 0;
    _explosionCamera->GetTransform()->SetPose(bomb->Position(), LookRotation(Normalized(heading), Up));
    _explosionCamera->SetActive(true);
}

Routine GlidingBombController::FlyAway() {
    co_await Fly(_flyPlaneDropPoint, _flyAway, {});
    _plane->GetObject()->SetActive(false);
}

Routine GlidingBombController::Fly(Ref<Transform> from, Ref<Transform> to, StopCondition stop) {
    // Both poses are read once, so moving the markers during the flight does not bend the path.
    const Vector3 start = from->Position();
    const Vector3 end = to->Position();
    const Quaternion startRotation = from->Rotation();
    const Quaternion endRotation = to->Rotation();
    const Ref<Transform> plane = _plane;
    // Duration is distance over speed: 200 m at the default 40 m/s takes 5 s.
    co_await Template::Tools::SimpleTween::Tween(
        Distance(start, end) / _flySpeed,
        [=](float progress) {
            const float p = Clamp01(progress);
            plane->SetPose(Lerp(start, end, p), Nlerp(startRotation, endRotation, p));
        },
        std::move(stop));
}

}  // namespace GameCore
