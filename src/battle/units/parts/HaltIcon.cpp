/*
 * Creates one icon instance from the template on the first show and keeps it for later ones,
 * switching its object on and off; `Hide` before any `Show` does nothing.
 */
#include "battle/units/parts/HaltIcon.h"

#include "battle/cannon/hud/bars/HealthBar.h"
#include "battle/cannon/hud/conditions/RepairingIco.h"
#include "battle/units/Unit.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"

using namespace Engine;

namespace GameCore {

void HaltIcon::Describe(Fields<HaltIcon>& fields) {
    fields.Add("icoTemplate", &HaltIcon::icoTemplate).Add("rectOffset", &HaltIcon::rectOffset);
}

void HaltIcon::Show(const Ref<Unit>& unit, bool animate) {
    if (!icoTemplate) return;
    if (!_ico) {
        if (!unit) return;
        const auto bar = unit->GetHPBar();
        _ico = Instantiate(icoTemplate, bar ? bar->GetTransform() : unit->HUDPoint());
        _ico->GetTransform()->SetLocalPosition(Zero);
        _ico->GetTransform()->SetLocalRotation(Identity);
    }
    if (const auto rect = _ico->RepairIcoRect()) rect->SetAnchoredPosition({rectOffset.x, rectOffset.y});
    _ico->GetObject()->SetActive(true);
    _ico->Show(animate);
}

void HaltIcon::Hide(bool animate) {
    if (!_ico || !icoTemplate) return;
    if (!animate) {
        _ico->GetObject()->SetActive(false);
        return;
    }
    // The object goes inactive only when the animation reports its end. The callback holds its own
    // reference and tests it, since the icon may be gone by then.
    _ico->Hide(true, [ico = _ico] {
        if (ico) ico->GetObject()->SetActive(false);
    });
}

}  // namespace GameCore
