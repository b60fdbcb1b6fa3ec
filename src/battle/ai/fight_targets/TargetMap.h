#pragma once

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "battle/ai/targeting/FightTarget.h"

namespace Template::FightTargets {

using TargetRef = Engine::Ref<IFightTarget>;

/// A map from targets that keeps its entries in the order they were added, except that a new entry takes the place
/// that was vacated last. This order decides ties between targets, so it is part of the behaviour.
template <class Value>
class TargetMap {
public:
    using Entry = std::pair<TargetRef, Value>;

    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    bool contains(const TargetRef& target) const { return Find(target) >= 0; }

    /// Throws `std::invalid_argument` if the target is there already.
    void Add(const TargetRef& target, Value value) {
        if (contains(target)) throw std::invalid_argument("The target is already in the map");
        if (_vacated.empty()) {
            _slots.emplace_back(Entry{target, std::move(value)});
        } else {
            _slots[_vacated.back()].emplace(target, std::move(value));
            _vacated.pop_back();
        }
        ++_count;
    }

    bool Remove(const TargetRef& target) {
        const int slot = Find(target);
        if (slot < 0) return false;
        _slots[slot].reset();
        _vacated.push_back(slot);
        --_count;
        return true;
    }

    void Clear() {
        _slots.clear();
        _vacated.clear();
        _count = 0;
    }

    Value* TryGet(const TargetRef& target) {
        const int slot = Find(target);
        return slot < 0 ? nullptr : &_slots[slot]->second;
    }
    const Value* TryGet(const TargetRef& target) const { return const_cast<TargetMap*>(this)->TryGet(target); }

    /// Throws `std::out_of_range` if the target is not there.
    const Value& At(const TargetRef& target) const {
        const Value* value = TryGet(target);
        if (!value) throw std::out_of_range("The target is not in the map");
        return *value;
    }
    Value& At(const TargetRef& target) { return const_cast<Value&>(std::as_const(*this).At(target)); }

    /// The entry at that position in map order; null past the end.
    Entry* EntryAt(size_t position) {
        for (auto& slot : _slots) {
            if (slot && position-- == 0) return &*slot;
        }
        return nullptr;
    }

    /// A copy of the entries in map order, for walks whose steps may change the map.
    std::vector<Entry> Entries() const {
        std::vector<Entry> entries;
        for (const auto& slot : _slots) {
            if (slot) entries.push_back(*slot);
        }
        return entries;
    }

    std::vector<TargetRef> Keys() const {
        std::vector<TargetRef> keys;
        for (const auto& slot : _slots) {
            if (slot) keys.push_back(slot->first);
        }
        return keys;
    }

private:
    int Find(const TargetRef& target) const {
        for (size_t i = 0; i < _slots.size(); i++) {
            if (_slots[i] && _slots[i]->first == target) return static_cast<int>(i);
        }
        return -1;
    }

    std::vector<std::optional<Entry>> _slots;
    std::vector<int> _vacated;
    size_t _count = 0;
};

}  // namespace Template::FightTargets
