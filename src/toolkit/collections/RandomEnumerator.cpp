#include "toolkit/collections/RandomEnumerator.h"

#include <numeric>
#include <stdexcept>

namespace Template::Tools {

RandomOrder::RandomOrder(size_t count, bool allowOvercount, std::optional<int> seed)
    : _countCache(count), _allowOvercount(allowOvercount), _random(seed ? *seed : Engine::Random::Source().NextBits()) {
    if (count == 0) throw std::invalid_argument("Collection for random enumeration cannot be empty.");
    Reset();
}

bool RandomOrder::MoveNext() {
    if (_unvisited.empty()) {
        if (!_allowOvercount) return false;
        Reset();
    }
    const auto chosen = _unvisited.begin() + _random.Range(0, static_cast<int>(_unvisited.size()));
    _current = *chosen;
    _unvisited.erase(chosen);
    return true;
}

void RandomOrder::Reset() {
    _unvisited.resize(_countCache);
    std::iota(_unvisited.begin(), _unvisited.end(), 0);
}

}  // namespace Template::Tools
