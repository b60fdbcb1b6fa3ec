#pragma once

#include <functional>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace DunmarTools {

/// The part of `ObjectPool` that does not depend on the class.
class ObjectPoolBase {
public:
    /// Where instances go when no parent is given: this pool's own child of the scene's "Pools" object.
    Engine::Ref<Engine::Transform> BaseParent();

    /// Neither deactivates nor moves the instance. One that is not out on loan from this pool is ignored.
    void Return(const Engine::Ref<Engine::Component>& instance);
    void ReturnAll(bool deactivate);
    /// Forgets every instance, free or in use, and leaves them as they are.
    void Clear();

protected:
    using Item = Engine::Ref<Engine::Component>;

    explicit ObjectPoolBase(const std::type_info& itemType) : _itemType(&itemType) {}

    void Fill(const Item& template_, int count, Engine::Ref<Engine::Transform> parent,
              const std::function<void(const Item&)>& setObject);
    Item Take(const Item& template_, Engine::Ref<Engine::Transform> parent);

private:
    Item PopFree(const Item& template_);

    const std::type_info* _itemType;
    Engine::Ref<Engine::SceneObject> _basePoolObject;
    Engine::Ref<Engine::Transform> _baseParent;
    std::map<Item, std::vector<Item>> _pool;  ///< the free instances of each template
    std::map<Item, Item> _usingObjects;       ///< the template of each instance in use
};

/// Reuses copies of templates, reached through their `T` component. The scene owns them, and the pool copes with their
/// destruction. It never activates one: the caller shows what it gets and hides what it returns.
template <class T>
class ObjectPool : public ObjectPoolBase {
public:
    ObjectPool() : ObjectPoolBase(typeid(T)) {}

    /// Makes instances until `objectsCount` are free, passing each new one to `setObject`.
    void FillPool(const Engine::Ref<T>& template_, int objectsCount,
                  const Engine::Ref<Engine::Transform>& parent = nullptr,
                  const std::function<void(const Engine::Ref<T>&)>& setObject = {}) {
        Fill(template_, objectsCount, parent, [&](const Item& item) {
            if (setObject) setObject(item.As<T>());
        });
    }

    /// The instance returned last, moved under the parent with its local pose kept, or a new one.
    Engine::Ref<T> Get(const Engine::Ref<T>& template_, const Engine::Ref<Engine::Transform>& parent = nullptr) {
        return Take(template_, parent).template As<T>();
    }
};

}  // namespace DunmarTools
