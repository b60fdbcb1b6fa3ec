/*
 * Shows the gun's sight in the look the player chose and keeps that choice in the preferences. One
 * index selects both the look and the place of the shell count, so the two lists run in parallel.
 * Whether the count is seen depends on two things: the saved choice and _isAmmoCounted, which
 * SetAmmunition derives from the gun and SetAmmoActive combines with the choice. SetFor finds the
 * sight that belongs to a gun and hands it that gun.
 */
#include "battle/cannon/hud/widgets/CannonAim.h"

#include <limits>

#include "battle/cannon/gun/CannonCamera.h"
#include "battle/cannon/gun/CannonController.h"
#include "battle/cannon/gun/CannonFire.h"
#include "battle/cannon/hud/widgets/UIFireButton.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Fields.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "game/campaign/CampaignManager.h"
#include "ui/elements/UILayer.h"
#include "ui/elements/UIManager.h"
#include "ui/tweener/DunmarTweener.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(CannonAim, UIElementAnimated);

void CannonAim::Describe(Fields<CannonAim>& fields) {
    fields.Add("aimTweener", &CannonAim::aimTweener)
        .Add("ammoTransform", &CannonAim::ammoTransform)
        .Add("ammoCountElement", &CannonAim::ammoCountElement)
        .Add("aim_variants", &CannonAim::aim_variants)
        .Add("ammoPositions", &CannonAim::ammoPositions)
        .Add("startAimIndex", &CannonAim::startAimIndex)
        .Add("isAmmoVisibleByDefault", &CannonAim::isAmmoVisibleByDefault)
        .Operation("ChangeAim", &CannonAim::ChangeAim)
        .Operation("ChangeAmmoState", &CannonAim::ChangeAmmoState);
}

void CannonAim::OnStarted() {
    const int index = CurrentAimIndex();
    // This also saves the index, so a default look becomes the stored choice at the first start.
    SetAimVariant(index);
    SetAmmoPosition(index);
    SetAmmoActive(IsAmmoVisible());
}

int CannonAim::CurrentAimIndex() const {
    // With three variants, a start index of 5 falls back to 0.
    const int fallback = startAimIndex < static_cast<int>(aim_variants.size()) ? startAimIndex : 0;
    // An index past the variants is told when the sight starts; none below them can be meant.
    return Preferences::GetInt(aimIndexSaveKey, fallback, 0, std::numeric_limits<int>::max());
}

bool CannonAim::IsAmmoVisible() const {
    return Preferences::GetInt(ammoVisibleSaveKey, isAmmoVisibleByDefault ? 1 : 0, 0, 1) > 0;
}

void CannonAim::Set(const Ref<CannonController>& controller) {
    if (controller) SetAmmunition(controller->FireBehaviour());
}

Ref<CannonAim> CannonAim::SetFor(const Ref<CannonController>& controller) {
    const auto camera = controller ? controller->CameraBehaviour() : nullptr;
    const auto aim = UIManager::SceneLayer()->GetElement<CannonAim>(camera ? camera->CannonAimUIKey() : std::string());
    aim->Set(controller);
    return aim;
}

void CannonAim::SetAmmunition(const Ref<CannonFire>& cannonFire) {
    // Leaving early keeps the previous _isAmmoCounted and the counter as they were.
    if (!ammoCountElement || !cannonFire || !cannonFire->Data()) return;
    const bool shown = !cannonFire->Ammunition().ammoBoxData.IsEndless && !CampaignManager::IsTutorial();
    // Kept beyond this call, because a later start or toggle must still know whether there is a
    // count to show.
    _isAmmoCounted = shown;
    ammoCountElement->GetObject()->SetActive(shown);
    ammoCountElement->Set(cannonFire);
}

void CannonAim::ShowHideAim(bool show, bool animate) {
    if (!aimTweener) return;
    // Progress 1 is the shown end of the tween and 0 the hidden one, so this jumps straight there.
    if (!animate) return aimTweener->SetProgress(show ? 1.0f : 0.0f);
    if (show) {
        aimTweener->Play(false);
    } else {
        aimTweener->PlayReverse(false);
    }
}

void CannonAim::ChangeAim() {
    // Guards the remainder below against division by zero.
    if (aim_variants.empty()) return;
    // Wraps after the last look: with three variants, 2 leads to 0. A saved index past the end
    // also comes back into range, as 7 gives 8 % 3 = 2.
    const int index = (CurrentAimIndex() + 1) % static_cast<int>(aim_variants.size());
    SetAimVariant(index);
    SetAmmoPosition(index);
}

void CannonAim::ChangeAmmoState() {
    const bool visible = !IsAmmoVisible();
    // The choice is saved even while shells are not counted, and takes effect with a gun whose
    // shells are.
    Preferences::SetInt(ammoVisibleSaveKey, visible ? 1 : 0);
    SetAmmoActive(visible);
}

void CannonAim::SetAimVariant(int index) {
    // A bad index is neither saved nor applied, so the present look stays.
    if (index < 0 || index >= static_cast<int>(aim_variants.size())) {
        return Log::Error("Try to setup aim variant of index {0}, but it doesn't exist", index);
    }
    Preferences::SetInt(aimIndexSaveKey, index);
    // Goes through all the variants, so that the earlier look is switched off along with the new
    // one being switched on.
    for (int i = 0; i < static_cast<int>(aim_variants.size()); ++i) {
        if (aim_variants[i]) aim_variants[i]->SetActive(i == index);
    }
}

void CannonAim::SetAmmoPosition(int index) {
    // Checked against its own list: with fewer positions than looks, the look changes while the
    // count stays where it was.
    if (index < 0 || index >= static_cast<int>(ammoPositions.size())) {
        return Log::Error("Try to setup ammo position of index {0}, but it doesn't exist", index);
    }
    if (ammoTransform) ammoTransform->SetAnchoredPosition(ammoPositions[index]);
}

void CannonAim::SetAmmoActive(bool active) {
    // Without a count to show the player's choice shows nothing, also when the sight starts after it was set.
    if (ammoTransform) ammoTransform->GetObject()->SetActive(active && _isAmmoCounted);
}

}  // namespace GameCore
