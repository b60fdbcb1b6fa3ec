/*
 * Reuses copies of templates by moving each between two maps: free copies listed by template, and
 * copies in use that point back to their template. Taking pops a free copy or instantiates one,
 * then records the loan; returning uses that record to find the right free list. References to
 * destroyed copies can stay in either map until a later step drops them.
 */
#include "toolkit/pools/ObjectPool.h"

#include "engine/content/Types.h"
#include "engine/scene/Scenes.h"

using namespace Engine;

namespace DunmarTools {
namespace {

constexpr const char* RootName = "Pools";

}  // namespace

Ref<Transform> ObjectPoolBase::BaseParent() {
    if (!_basePoolObject) _basePoolObject = Scenes::FindObject(RootName);
    if (!_basePoolObject) _basePoolObject = SceneObject::Create(RootName);
    if (!_baseParent) {
        _baseParent = SceneObject::Create(PlainTypeName(*_itemType), _basePoolObject->GetTransform())->GetTransform();
        // A new parent means a new scene, and nobody will return what was in use in the last one.
        std::erase_if(_usingObjects, [](const auto& entry) { return !entry.first; });
    }
    return _baseParent;
}

void ObjectPoolBase::Fill(const Item& template_, int count, Ref<Transform> parent,
                          const std::function<void(const Item&)>& setObject) {
    if (!parent) parent = BaseParent();
    // Only the shortfall is made: with 3 free and a count of 5, two are added, and with 5 or more
    // free, none.
    for (auto free = std::ssize(_pool[template_]); free < count; ++free) {
        const Item item = Instantiate(template_, parent);
        // The callback runs before the item is listed as free, so a take from inside it cannot
        // hand out this same item.
        setObject(item);
        _pool[template_].push_back(item);
    }
}

ObjectPoolBase::Item ObjectPoolBase::Take(const Item& template_, Ref<Transform> parent) {
    if (!parent) parent = BaseParent();
    Item item = PopFree(template_);
    if (item) {
        item->GetTransform()->SetParent(parent, false);
    } else {
        item = Instantiate(template_, parent);
    }
    _usingObjects[item] = template_;
    return item;
}

ObjectPoolBase::Item ObjectPoolBase::PopFree(const Item& template_) {
    std::vector<Item>& free = _pool[template_];
    // Copies destroyed while they lay in the pool are dropped on the way. If nothing else is left,
    // the null result makes `Take` instantiate.
    while (!free.empty()) {
        const Item item = std::move(free.back());
        free.pop_back();
        if (item) return item;
    }
    return nullptr;
}

void ObjectPoolBase::Return(const Ref<Component>& instance) {
    // Extracting removes the record, so returning the same instance twice lists it as free only
    // once. If its template is gone, the instance is forgotten instead of pooled.
    const auto record = _usingObjects.extract(instance);
    if (record && record.mapped()) _pool[record.mapped()].push_back(record.key());
}

void ObjectPoolBase::ReturnAll(bool deactivate) {
    // The records go first, because an instance may return itself when it is deactivated.
    for (const auto& [item, template_] : std::exchange(_usingObjects, {})) {
        if (!item) continue;
        if (deactivate) item->GetObject()->SetActive(false);
        _pool[template_].push_back(item);
    }
}

void ObjectPoolBase::Clear() {
    _pool.clear();
    _usingObjects.clear();
}

}  // namespace DunmarTools
