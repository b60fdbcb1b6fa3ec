#pragma once

#include <algorithm>

#include "engine/core/OrderedMap.h"
#include "toolkit/pools/ObjectPool.h"

namespace DunmarTools {

/// A list whose items come from its own pool, for rows that a screen rebuilds.
template <class T>
class ListPoolable : public ObjectPool<T> {
public:
    /// The item becomes the parent's last child, so that a layout shows the list in order. The caller activates it.
    Engine::Ref<T> Add(const Engine::Ref<T>& template_, const Engine::Ref<Engine::Transform>& parent) {
        const Engine::Ref<T> item = this->Get(template_, parent);
        item->GetTransform()->SetAsLastSibling();
        List.push_back(item);
        return item;
    }

    /// Returns the item to the pool without deactivating it. Tells whether it was in the list.
    bool Remove(Engine::Ref<T> item) {
        this->Return(item);
        const int index = IndexOf(item);
        if (index >= 0) List.erase(List.begin() + index);
        return index >= 0;
    }

    void RemoveAt(int index) {
        this->Return(List.at(index));
        List.erase(List.begin() + index);
    }

    /// Returns and deactivates every item.
    void Clear() {
        this->ReturnAll(true);
        List.clear();
    }

    int Count() const { return static_cast<int>(List.size()); }
    bool Contains(const Engine::Ref<T>& item) const { return IndexOf(item) >= 0; }
    /// -1 when absent.
    int IndexOf(const Engine::Ref<T>& item) const {
        const auto found = std::find(List.begin(), List.end(), item);
        return found == List.end() ? -1 : static_cast<int>(found - List.begin());
    }

    Engine::Ref<T>& operator[](int index) { return List.at(index); }
    const Engine::Ref<T>& operator[](int index) const { return List.at(index); }
    auto begin() const { return List.begin(); }
    auto end() const { return List.end(); }

    std::vector<Engine::Ref<T>> List;
};

/// A map, in order of adding, whose values come from its own pool.
template <class TKey, class TValue>
class DictionaryPoolable : public ObjectPool<TValue> {
public:
    /// A key that is present keeps its value.
    Engine::Ref<TValue> Add(const TKey& key, const Engine::Ref<TValue>& template_,
                            const Engine::Ref<Engine::Transform>& parent) {
        if (!ContainsKey(key)) Dictionary.insert_or_assign(key, this->Get(template_, parent));
        return Dictionary.at(key);
    }

    /// Returns the value to the pool without deactivating it. Tells whether the key was present.
    bool Remove(const TKey& key) {
        this->Return(TryGetValue(key));
        return Dictionary.erase(key);
    }

    /// Returns and deactivates every value.
    void Clear() {
        this->ReturnAll(true);
        Dictionary.clear();
    }

    bool ContainsKey(const TKey& key) const { return Dictionary.contains(key); }
    /// Empty for an absent key.
    Engine::Ref<TValue> TryGetValue(const TKey& key) const { return Dictionary.ValueOr(key); }

    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (const auto& entry : Dictionary) keys.push_back(entry.first);
        return keys;
    }

    std::vector<Engine::Ref<TValue>> Values() const {
        std::vector<Engine::Ref<TValue>> values;
        for (const auto& entry : Dictionary) values.push_back(entry.second);
        return values;
    }

    /// Throws for an absent key.
    Engine::Ref<TValue>& operator[](const TKey& key) { return Dictionary.at(key); }
    auto begin() const { return Dictionary.begin(); }
    auto end() const { return Dictionary.end(); }

    Engine::OrderedMap<TKey, Engine::Ref<TValue>> Dictionary;
};

}  // namespace DunmarTools
