#pragma once

#include <iterator>
#include <optional>
#include <vector>

#include "engine/core/Random.h"

namespace Template::Tools {

/// Visits the positions 0 to count - 1 in random order, each once a cycle.
class RandomOrder {
public:
    /// With `allowOvercount` a new cycle follows each finished one. Without a seed, one is drawn from the game's random
    /// source. Throws `std::invalid_argument` if there is nothing to visit.
    RandomOrder(size_t count, bool allowOvercount, std::optional<int> seed);

    /// False, and nothing changes, once the only cycle is over.
    bool MoveNext();
    /// Starts a new cycle; the current position stays.
    void Reset();
    /// 0 before the first step.
    size_t Position() const { return _current; }

private:
    std::vector<size_t> _unvisited;
    size_t _countCache;
    size_t _current = 0;
    bool _allowOvercount;
    Engine::RandomSource _random;
};

/// Visits its own copy of a collection in a `RandomOrder`.
template <class T>
class RandomEnumerator : public RandomOrder {
public:
    explicit RandomEnumerator(std::vector<T> coll, bool allowOvercount = false, std::optional<int> seed = {})
        : RandomOrder(coll.size(), allowOvercount, seed), _coll(std::move(coll)) {}

    T Current() const { return _coll[Position()]; }

private:
    std::vector<T> _coll;
};

/// A collection that every loop walks in a fresh random order; endlessly with `allowOvercount`.
template <class T>
class RandomEnumerable {
public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(RandomEnumerator<T> enumerator) : _enumerator(std::move(enumerator)) { ++*this; }

        T operator*() const { return _enumerator.Current(); }
        Iterator& operator++() {
            _ended = !_enumerator.MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _ended; }

    private:
        RandomEnumerator<T> _enumerator;
        bool _ended = false;
    };

    explicit RandomEnumerable(std::vector<T> coll, bool allowOvercount = false)
        : _coll(std::move(coll)), _allowOvercount(allowOvercount) {}

    RandomEnumerator<T> GetEnumerator() const { return RandomEnumerator<T>(_coll, _allowOvercount); }
    Iterator begin() const { return Iterator(GetEnumerator()); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::vector<T> _coll;
    bool _allowOvercount;
};

}  // namespace Template::Tools
