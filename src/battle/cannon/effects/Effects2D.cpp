/*
 * Sends resource particles from a screen point to a target, and moves a single transform along a
 * curved path as a coroutine.
 */
#include "battle/cannon/effects/Effects2D.h"

#include "game/economy/ResourceHelper.h"
#include "screens/mission/ResourcesFly.h"
#include "toolkit/sequences/Sequence.h"
#include "ui/elements/UIManager.h"

namespace GameCore::Effects2D {

using namespace Engine;

void ResourceParticlesTo(float x, float y, Ref<Transform> target, ResourceParticlesSettings settings) {
    const Ref<FlyingResourcesEffector> effect = ResourceHelper::FlyingResourcesEffector(settings.resourceType);
    // Without an effect for the type nothing flies, and none of the settings' callbacks is called.
    if (!effect) return;
    const Ref<FlyingResourcesEffector> flying =
        Instantiate(effect, Vector3(x, y, 0), Quaternion(), UIManager::UIVFXLayer()->GetTransform());
    settings.target = std::move(target);
    flying->Play(std::move(settings));
}

Routine CurvedFlying(Ref<Transform> transform, Vector2 targetPos, CurvedFlyingSettings settings) {
    const Vector2 start(transform->Position());
    const Vector2 bulge = settings.sinOffset * Distance(start, targetPos);
    co_await Sq_Tween(settings.duration, [&](float progress) {
        const Vector2 share(settings.xCurve.Evaluate(progress), settings.yCurve.Evaluate(progress));
        // The sine is 0 at both ends and 1 halfway, so the bulge does not shift the end points:
        // from (0, 0) to (100, 0) with a `sinOffset` of (0, 0.2) and linear curves the middle is
        // (50, 20).
        transform->SetPosition(Vector3(start + share * (targetPos - start) + glm::sin(share * Pi) * bulge, 0));
        if (settings.processAction) settings.processAction(transform, progress);
    });
    if (settings.finishAction) settings.finishAction();
}

}  // namespace GameCore::Effects2D
