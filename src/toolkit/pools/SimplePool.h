#pragma once

#include <map>
#include <vector>

#include "engine/scene/Component.h"

namespace DunmarTools {

/// The part of `SimplePool` that does not depend on the class.
class SimplePoolBase {
public:
    int ActiveCount(const Engine::Ref<Engine::Component>& template_) const;
    void DeactivateAll();

protected:
    using Item = Engine::Ref<Engine::Component>;

    Item Take(const Item& template_, const Engine::Ref<Engine::Transform>& parent);

private:
    std::map<Item, std::vector<Item>> _pool;  ///< the instances of each template, in order of creation
};

/// A pool for a few instances, where deactivating one is what gives it back.
template <class T>
class SimplePool : public SimplePoolBase {
public:
    /// The first inactive instance, still inactive, moved under the parent (if any) with its world pose kept; or a new
    /// one.
    Engine::Ref<T> Get(const Engine::Ref<T>& template_, const Engine::Ref<Engine::Transform>& parent = nullptr) {
        return Take(template_, parent).template As<T>();
    }
};

}  // namespace DunmarTools
