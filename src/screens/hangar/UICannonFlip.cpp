/*
 * Keeps a list of guns and the current one, and turns an arrow tap into a call to the owner's
 * callback. Change does not move the current gun itself: the owner has to answer the callback with
 * SetCurrentCannon, which refreshes the arrows and, in the view subclass, the picture.
 */
#include "screens/hangar/UICannonFlip.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/content/Fields.h"
#include "engine/scene/SceneObject.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UICannonFlip, UIElement);
REGISTER_TYPE(UICannonFlipView, UICannonFlip);

void UICannonFlip::Describe(Fields<UICannonFlip>& fields) {
    fields.Required("leftButton", &UICannonFlip::leftButton)
        .Required("rightButton", &UICannonFlip::rightButton)
        .Operation("Change", &UICannonFlip::Change);
}

// The arrows keep their old look until SetCurrentCannon follows.
void UICannonFlip::Set(std::vector<CannonInfo> list, std::function<void(const CannonInfo&)> onSelect) {
    cannons = std::move(list);
    OnSelect = std::move(onSelect);
}

void UICannonFlip::SetCurrentCannon(const CannonInfo& info) {
    cannonInfo = info;
    UpdateArrows();
}

int UICannonFlip::GetIndex() const {
    if (!cannonInfo) return -1;
    for (int index = 0; index < static_cast<int>(cannons.size()); index++)
        if (cannons[index].Key() == cannonInfo->Key()) return index;
    return -1;
}

std::optional<CannonInfo> UICannonFlip::GetInfo(int index) const {
    if (index < 0 || index >= static_cast<int>(cannons.size())) return std::nullopt;
    return cannons[index];
}

void UICannonFlip::UpdateArrows() {
    const int index = GetIndex();
    leftButton->SetActive(index > 0);
    // A locked gun ends the way to the right, while the left arrow asks only for an earlier entry.
    const std::optional<CannonInfo> next = GetInfo(index + 1);
    rightButton->SetActive(next && !next->IsLocked());
}

void UICannonFlip::Change(int offset) {
    // With the current gun not in the list, -1 + 1 leads to entry 0.
    const std::optional<CannonInfo> target = GetInfo(GetIndex() + offset);
    if (target && OnSelect) OnSelect(*target);
}

void UICannonFlipView::Describe(Fields<UICannonFlipView>& fields) {
    fields.Required("cannonIco", &UICannonFlipView::cannonIco);
}

void UICannonFlipView::SetCurrentCannon(const CannonInfo& info) {
    UICannonFlip::SetCurrentCannon(info);
    cannonIco->SetSprite(info.Ico());
}

}  // namespace GameCore
