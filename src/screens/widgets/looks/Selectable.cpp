/*
 * Switches a page dot between two backs and, on selection, grows the dot from nothing to full
 * size.
 */
#include "screens/widgets/looks/Selectable.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/tween/TransformTweens.h"

using namespace Engine;

namespace GameCore {
namespace {

constexpr float DotGrowthSeconds = 0.25f;

}  // namespace

REGISTER_TYPE(Selectable, Component);
REGISTER_TYPE(Selectable_Dot, Selectable);

void Selectable_Dot::Describe(Fields<Selectable_Dot>& fields) {
    fields.Required("selectedBack", &Selectable_Dot::selectedBack)
        .Required("deselectedBack", &Selectable_Dot::deselectedBack)
        .Required("dot", &Selectable_Dot::dot);
}

void Selectable_Dot::Select() {
    Show(true);
    // An earlier growth may still be running on this transform; it is stopped before the scale is
    // reset, or both tweens would write the scale.
    KillTweens(dot->GetTransform());
    dot->GetTransform()->SetLocalScale(Zero);
    TweenScale(dot->GetTransform(), One, DotGrowthSeconds).SetUnscaled();
}

void Selectable_Dot::Show(bool selected) {
    selectedBack->GetObject()->SetActive(selected);
    dot->GetObject()->SetActive(selected);
    // The two backs are exact opposites, so one is always active.
    deselectedBack->GetObject()->SetActive(!selected);
}

}  // namespace GameCore
