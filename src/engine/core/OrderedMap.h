/*
 * Stores key and value pairs in a deque in order of arrival and finds them by scanning from the
 * front. Look-ups, insertions and removal by key all go through find, and each insertion checks
 * for the key first, which keeps keys unique. Missing keys are answered in different ways: a null
 * pointer, a fallback, an exception or a new entry.
 */
#pragma once

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace Engine {

/// A small map that keeps its entries in the order they were added, with the standard containers' interface. Keys need
/// only `==`, since look-up is linear. Adding leaves references to other entries valid; erasing does not.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::deque<value_type>::iterator;
    using const_iterator = typename std::deque<value_type>::const_iterator;

    OrderedMap() = default;
    // A repeated key keeps its first place and takes its last value: {a, 1}, {b, 2}, {a, 3} gives
    // a = 3, then b = 2.
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) insert_or_assign(key, value);
    }

    // Unlike in std::map, the key is not const here. Changing it through an iterator bypasses the
    // check for duplicates.
    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    // Any type that compares with Key will do, so that a string key can be found by a string view
    // without building a string.
    template <class K = Key>
    iterator find(const K& key) {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }

    template <class K = Key>
    const_iterator find(const K& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }

    template <class K = Key>
    bool contains(const K& key) const {
        return find(key) != end();
    }

    /// The value under the key, or null.
    template <class K = Key>
    Value* TryGet(const K& key) {
        // The pointer outlives later additions, but not an erase or clear.
        const auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }

    template <class K = Key>
    const Value* TryGet(const K& key) const {
        const auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }

    // Returns a copy, so the result does not depend on the map or the fallback staying alive.
    Value ValueOr(const Key& key, Value fallback = {}) const {
        const Value* value = TryGet(key);
        return value ? *value : fallback;
    }

    Value& at(const Key& key) { return Required(TryGet(key)); }
    const Value& at(const Key& key) const { return Required(TryGet(key)); }
    // Adds a default value at the end when the key is missing, so even reading can grow the map.
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        // An existing entry stays as it is and the arguments are not used.
        if (const auto entry = find(key); entry != end()) return {entry, false};
        // Adding invalidates iterators of a deque, though not references, so a loop over the map
        // must not add to it.
        _entries.emplace_back(key, Value(std::forward<Args>(args)...));
        return {std::prev(end()), true};
    }

    /// A replaced value keeps its place.
    void insert_or_assign(const Key& key, Value value) {
        if (Value* existing = TryGet(key)) {
            *existing = std::move(value);
        } else {
            _entries.emplace_back(key, std::move(value));
        }
    }

    // Returns the entry after the erased one; a loop that erases has to go on from there.
    iterator erase(const_iterator entry) { return _entries.erase(entry); }

    bool erase(const Key& key) {
        const auto entry = find(key);
        if (entry == end()) return false;
        _entries.erase(entry);
        return true;
    }

    /// Order counts.
    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    // V is deduced as const or not, so one check serves both forms of at.
    template <class V>
    static V& Required(V* value) {
        if (!value) throw std::out_of_range("The key is not in the map");
        return *value;
    }

    // A deque, because growing at the end leaves the other elements where they are; a vector would
    // move them and break references already handed out.
    std::deque<value_type> _entries;
};

}  // namespace Engine
