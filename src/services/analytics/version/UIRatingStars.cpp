/*
 * Lights the stars up to the one pointed at by reading the state of the child controls anew in
 * each frame.
 */
#include "services/analytics/version/UIRatingStars.h"

#include "engine/canvas/controls/Control.h"
#include "engine/content/Fields.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace GameCore::UI::RateUs {

REGISTER_TYPE(UIRatingStars, Component);

int UIRatingStars::Lit() const {
    int lit = 0;
    int place = 0;
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        const Ref<Control> star = child->GetObject()->Get<Control>();
        // Children without a control take no place. Light skips them as well, so both count alike.
        if (!star) continue;
        ++place;
        const ControlState state = star->State();
        // The last match wins: with the third of five stars highlighted the result is 3, and Light
        // shows stars 1 to 3.
        if (state == ControlState::Highlighted || state == ControlState::Pressed) lit = place;
    }
    return lit;
}

void UIRatingStars::OnEnabled() { Light(0); }

void UIRatingStars::OnFrame() { Light(Lit()); }

void UIRatingStars::Light(int count) {
    int place = 0;
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        if (!child->GetObject()->Get<Control>()) continue;
        ++place;
        if (const Ref<Transform> lit = child->Find("Lit")) lit->GetObject()->SetActive(place <= count);
    }
}

}  // namespace GameCore::UI::RateUs
