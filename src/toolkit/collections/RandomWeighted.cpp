#include "toolkit/collections/RandomWeighted.h"

namespace Template::Tools::RandomWeightedExtensions {

size_t Detail::RandomWeightedImpl(std::span<const float> weights) {
    const std::vector<int> eligible =
        EnumerableExtensions::IndicesOfMatching(weights, [](float weight, int) { return weight > 0.0f; });
    if (eligible.empty()) throw std::logic_error("The sequence has no element with a positive weight");

    float total = 0.0f;
    for (const int index : eligible) total += weights[index];

    float remainder = Engine::Random::Range(0.0f, total);
    for (const int index : eligible) {
        remainder -= weights[index];
        if (remainder <= 0.0f) return index;
    }
    // Rounding can leave a sliver of the total unspent.
    return eligible.back();
}

}  // namespace Template::Tools::RandomWeightedExtensions
