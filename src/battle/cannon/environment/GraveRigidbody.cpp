/*
 * Each time it is enabled, starts one tween sequence that waits, makes the body kinematic, lowers
 * the object with a sine ease-in and then deactivates it. Both callbacks hold a reference to the
 * object and test it before use.
 */
#include "battle/cannon/environment/GraveRigidbody.h"

#include "engine/content/Fields.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scenes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(GraveRigidbody, Component);

void GraveRigidbody::Describe(Fields<GraveRigidbody>& fields) {
    fields.Add("delay", &GraveRigidbody::delay)
        .Add("hideDuration", &GraveRigidbody::hideDuration)
        .Add("hideHeight", &GraveRigidbody::hideHeight);
}

void GraveRigidbody::OnEnabled() {
    const Ref<SceneObject> object = GetObject();
    TweenSequence(this)
        .AppendInterval(delay)
        .AppendCallback([object] {
            // A kinematic body no longer answers to gravity or contacts, so the ground cannot stop
            // the tween from sinking it. An object without a Rigidbody still sinks.
            if (const auto body = object ? object->Get<Rigidbody>() : nullptr) body->SetKinematic(true);
        })
        .Append(TweenMoveBy(GetTransform(), Down * hideHeight, hideDuration).SetEase(Ease::InSine))
        .AppendCallback([object] {
            if (object) object->SetActive(false);
        });
}

}  // namespace GameCore
