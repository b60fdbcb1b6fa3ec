#include "battle/cannon/effects/Effects2D.h"

#include "toolkit/sequences/Sequence.h"

namespace GameCore::Effects2D {

using namespace Engine;

Routine CurvedFlying(Ref<Transform> transform, Vector2 targetPos, CurvedFlyingSettings settings) {
    const Vector2 start(transform->Position());
    const Vector2 bulge = settings.sinOffset * Distance(start, targetPos);
    co_await Sq_Tween(settings.duration, [&](float progress) {
        const Vector2 share(settings.xCurve.Evaluate(progress), settings.yCurve.Evaluate(progress));
        transform->SetPosition(Vector3(start + share * (targetPos - start) + glm::sin(share * Pi) * bulge, 0));
        if (settings.processAction) settings.processAction(transform, progress);
    });
    if (settings.finishAction) settings.finishAction();
}

}  // namespace GameCore::Effects2D
