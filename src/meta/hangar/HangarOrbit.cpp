/*
 * Spins the pivot from `UIDrag`'s events, applying and fading the spin in the late frame, until
 * `AutoRotateToDefault` takes over and turns it back to the rotation noted at creation.
 */
#include "meta/hangar/HangarOrbit.h"

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "screens/widgets/input/UIDrag.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(HangarOrbit, Component);

void HangarOrbit::Describe(Fields<HangarOrbit>& fields) {
    fields.Required("target", &HangarOrbit::target)
        .Add("speed", &HangarOrbit::speed)
        .Add("inertiaDamping", &HangarOrbit::inertiaDamping);
}

void HangarOrbit::OnCreated() { baseRotation = target->LocalEulerAngles(); }

void HangarOrbit::OnEnabled() { UIDrag::OnDragging->Subscribe(this, &HangarOrbit::OnDrag); }

void HangarOrbit::OnDisabled() { UIDrag::OnDragging->Unsubscribe(this, &HangarOrbit::OnDrag); }

void HangarOrbit::OnDrag(Vector2 delta) { deltaX = delta.x; }

void HangarOrbit::OnLateFrame() {
    if (!_canDrag) return;
    const float seconds = Time::Delta();
    target->Rotate({0.0f, deltaX * speed * seconds, 0.0f});
    // Takes off a share of the spin: damping 5 over 0.02 s removes a tenth, so 40 becomes 36.
    deltaX += (0.0f - deltaX) * (inertiaDamping * seconds);
}

void HangarOrbit::AutoRotateToDefault(float duration, Ease ease) {
    deltaX = 0;
    if (duration <= 0) {
        target->SetLocalEulerAngles(baseRotation);
        return;
    }
    // `OnLateFrame` returns early while this is false, so the spin does not work against the
    // tween.
    _canDrag = false;
    TweenLocalRotate(target, Euler(baseRotation), duration).SetEase(ease).OnComplete(this, [this] { _canDrag = true; });
}

}  // namespace GameCore
