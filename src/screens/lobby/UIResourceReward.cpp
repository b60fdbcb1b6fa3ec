/*
 * Shows resources as a row of icons with amounts, using pooled cells. Setting a pack first
 * switches off the cells in use, while setting a single resource adds a cell to those already
 * shown.
 */
#include "screens/lobby/UIResourceReward.h"

#include <algorithm>

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "engine/core/Text.h"
#include "game/economy/ResourceHelper.h"
#include "ui/switchers/Switchers.h"

using namespace Engine;

namespace GameCore {

REGISTER_TYPE(UIResource, Component);
REGISTER_TYPE(UIResourceReward, Component);

void UIResource::Describe(Fields<UIResource>& fields) {
    fields.Required("text", &UIResource::text).Required("spriteSwitcher", &UIResource::spriteSwitcher);
}

void UIResource::Set(const Resource& resource) {
    // The icon is chosen by the enum value's name, so renaming a value breaks the match with the
    // prefab's switcher states.
    spriteSwitcher->Switch(std::string(EnumName(resource.Key())));
    text->SetText(Text::Format("{0:N0}", resource.Value()));
}

void UIResourceReward::Describe(Fields<UIResourceReward>& fields) {
    fields.Required("resourcePrefab", &UIResourceReward::resourcePrefab).Required("holder", &UIResourceReward::holder);
}

void UIResourceReward::Set(const ResourcePack& pack) {
    resourcesPool.DeactivateAll();
    std::vector<Resource> ordered;
    for (const Resource& resource : pack) ordered.push_back(resource);
    // Stable, so resources of equal order keep the pack's own order.
    std::ranges::stable_sort(ordered, {},
                             [](const Resource& resource) { return ResourceHelper::GetSortingOrder(resource.Key()); });
    for (const Resource& resource : ordered) Set(resource);
}

void UIResourceReward::Set(const Resource& resource) {
    const Ref<UIResource> cell = resourcesPool.Get(resourcePrefab, holder);
    cell->GetObject()->SetActive(true);
    // A reused cell may sit anywhere among its siblings; moving it last makes the row follow the
    // order of the calls.
    cell->GetTransform()->SetAsLastSibling();
    cell->Set(resource);
}

}  // namespace GameCore
