#pragma once

#include <span>

#include "toolkit/collections/EnumerableExtensions.h"

namespace Template::Tools {

/// Something whose chance in a draw grows with its weight.
class IWeighted {
public:
    virtual ~IWeighted() = default;
    virtual int Weight() const = 0;
};

/// Gives any content a weight.
template <class T>
class Weighted : public IWeighted {
public:
    Weighted(T content, int weight) : _weight(weight), _content(std::move(content)) {}

    int Weight() const override { return _weight; }
    const T& Content() const { return _content; }

private:
    int _weight;
    T _content;
};

/// Draws in which each element's chance is its share of the total weight. Weights of 0 or less never take part; a draw
/// with no other throws `std::logic_error`. An `IWeighted` may be held by value, pointer or handle.
namespace RandomWeightedExtensions {

namespace Detail {

/// The position drawn.
size_t RandomWeightedImpl(std::span<const float> weights);

inline constexpr auto WeightOf = [](const auto& element) {
    return static_cast<float>(std::invoke(&IWeighted::Weight, element));
};

}  // namespace Detail

/// Asks `getWeight` once for each element.
template <class Range, std::invocable<const std::ranges::range_value_t<Range>&> GetWeight>
auto RandomWeighted(Range&& coll, GetWeight getWeight) {
    const auto elements = EnumerableExtensions::ToList(coll);
    std::vector<float> weights;
    for (const auto& element : elements) weights.push_back(std::invoke(getWeight, element));
    return elements[Detail::RandomWeightedImpl(weights)];
}

template <class Range>
auto RandomWeighted(Range&& coll) {
    return RandomWeighted(coll, Detail::WeightOf);
}

/// Up to `count` picks in the order drawn, no element twice.
template <class Range>
auto RandomWeighted(Range&& coll, int count) {
    const auto elements = EnumerableExtensions::ToList(coll);
    std::vector<float> weights = EnumerableExtensions::Select(elements, Detail::WeightOf);
    std::vector<std::ranges::range_value_t<Range>> picks;
    while (std::ssize(picks) < count && picks.size() < elements.size()) {
        const size_t drawn = Detail::RandomWeightedImpl(weights);
        picks.push_back(elements[drawn]);
        weights[drawn] = 0.0f;
    }
    return picks;
}

}  // namespace RandomWeightedExtensions
}  // namespace Template::Tools
