/*
 * Reuses template copies by reading an object's own active flag as its in-use state, so no loans
 * are recorded. Taking scans the template's list for an inactive copy and instantiates one if
 * there is none.
 */
#include "toolkit/pools/SimplePool.h"

#include <algorithm>

using namespace Engine;

namespace DunmarTools {
namespace {

bool IsInUse(const Ref<Component>& item) { return item && item->GetObject()->IsActiveSelf(); }

}  // namespace

SimplePoolBase::Item SimplePoolBase::Take(const Item& template_, const Ref<Transform>& parent) {
    std::vector<Item>& items = _pool[template_];
    // Destroyed copies must go first: `IsInUse` is false for them, so the search below would pick
    // one as free.
    std::erase_if(items, [](const Item& item) { return !item; });

    // The copy stays inactive here, so a second take before the caller activates it gives the same
    // one.
    const auto free = std::ranges::find_if_not(items, IsInUse);
    if (free == items.end()) return items.emplace_back(Instantiate(template_, parent));

    const Item item = *free;
    if (parent) item->GetTransform()->SetParent(parent);
    return item;
}

int SimplePoolBase::ActiveCount(const Ref<Component>& template_) const {
    const auto items = _pool.find(template_);
    return items == _pool.end() ? 0 : static_cast<int>(std::ranges::count_if(items->second, IsInUse));
}

void SimplePoolBase::DeactivateAll() {
    // A copy, because an instance's callbacks may use the pool.
    const auto pool = _pool;
    for (const auto& [template_, items] : pool) {
        for (const Item& item : items) {
            if (item) item->GetObject()->SetActive(false);
        }
    }
}

}  // namespace DunmarTools
