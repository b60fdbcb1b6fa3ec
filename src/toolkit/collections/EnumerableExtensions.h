#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Text.h"
#include "toolkit/collections/RandomEnumerator.h"

/// Operations on any range. What builds a sequence returns a vector, so the result may be kept across frames and its
/// source changed meanwhile. The "empty value" of an element is its default: an empty handle, zero.
namespace Template::Tools::EnumerableExtensions {

template <class Range>
using ElementOf = std::ranges::range_value_t<Range>;

namespace Detail {

template <class Target, class T>
Target* CastElement(T* element) {
    return dynamic_cast<Target*>(element);
}

template <class Target, class T>
std::shared_ptr<Target> CastElement(const std::shared_ptr<T>& element) {
    return std::dynamic_pointer_cast<Target>(element);
}

template <class Target, class Handle>
auto CastElement(const Handle& element) -> decltype(element.template As<Target>()) {
    return element.template As<Target>();
}

/// A total order: a NaN comes before every number.
template <class Key>
bool OrdersBefore(const Key& a, const Key& b) {
    if constexpr (std::is_floating_point_v<Key>) {
        if (std::isnan(a)) return !std::isnan(b);
    }
    return a < b;
}

/// The first element seeds the best and is then walked with the rest, so the selector sees it twice: n + 1 calls for
/// n elements, which a selector with effects may count on.
template <class Range, class Selector, class IsBetter, class Element, class Key>
bool TrySelectAndCompare(Range& source, Selector& selector, IsBetter isBetter, Element& bestElement, Key& bestValue) {
    const auto first = std::ranges::begin(source);
    if (first == std::ranges::end(source)) {
        bestElement = {};
        bestValue = {};
        return false;
    }
    bestElement = *first;
    bestValue = std::invoke(selector, *first);
    for (auto&& element : source) {
        const Key value = std::invoke(selector, element);
        if (!isBetter(value, bestValue)) continue;
        bestElement = element;
        bestValue = value;
    }
    return true;
}

}  // namespace Detail

template <class Range>
std::vector<ElementOf<Range>> ToList(Range&& source) {
    std::vector<ElementOf<Range>> list;
    for (auto&& element : source) list.push_back(element);
    return list;
}

template <class Range>
int Count(Range&& source) {
    return static_cast<int>(std::ranges::distance(source));
}

template <class Range>
bool IsEmpty(Range&& source) {
    return std::ranges::begin(source) == std::ranges::end(source);
}

template <class Range, class Predicate>
auto Where(Range&& source, Predicate predicate) {
    return ToList(std::views::filter(source, std::move(predicate)));
}

template <class Range, class Selector>
auto Select(Range&& source, Selector selector) {
    return ToList(std::views::transform(source, std::move(selector)));
}

/// The selector runs only on the elements that pass.
template <class Range, class Selector, class Predicate>
auto SelectWhere(Range&& source, Selector selector, Predicate predicate) {
    return Select(Where(source, std::move(predicate)), std::move(selector));
}

/// The handles or pointers whose object is a `TargetType`, as handles or pointers to that.
template <class TargetType, class Range>
auto WhereIs(Range&& collection) {
    auto matches = Select(collection, [](const auto& element) { return Detail::CastElement<TargetType>(element); });
    std::erase_if(matches, [](const auto& match) { return !match; });
    return matches;
}

/// Finds the one element that is a `TSubtype`. Throws `std::logic_error` if there are several.
template <class TSubtype, class Range, class Result>
bool TryGetByType(Range&& source, Result& result) {
    const auto matches = WhereIs<TSubtype>(source);
    if (matches.size() > 1) throw std::logic_error("The sequence has more than one matching element");
    result = matches.empty() ? Result() : matches.front();
    return !matches.empty();
}

template <class Range>
auto Except(Range&& first, const ElementOf<Range>& exceptElement) {
    return Where(first, [&](const auto& element) { return element != exceptElement; });
}

template <class Range, class Others, class Same>
auto Except(Range&& from, Others&& second, Same checkSameElements) {
    return Where(from, [&](const auto& element) {
        return std::ranges::none_of(second, [&](const auto& other) { return checkSameElements(element, other); });
    });
}

template <class Range>
auto AppendIf(Range&& source, bool condition, const ElementOf<Range>& appendix) {
    auto list = ToList(source);
    if (condition) list.push_back(appendix);
    return list;
}

template <class Range>
auto AppendIfNotNull(Range&& source, const ElementOf<Range>& appendix) {
    return AppendIf(source, static_cast<bool>(appendix), appendix);
}

/// As many pairs as the shorter range has elements.
template <class First, class Second>
auto Zip(First&& source, Second&& second) {
    std::vector<std::pair<ElementOf<First>, ElementOf<Second>>> pairs;
    std::ranges::transform(source, second, std::back_inserter(pairs),
                           [](const auto& a, const auto& b) { return std::pair(a, b); });
    return pairs;
}

/// A view of one item; given a function, of what that returns each time the element is read.
template <class T>
auto Yield(T item) {
    if constexpr (std::invocable<T>) {
        return std::views::single(std::move(item)) | std::views::transform([](const T& getItem) { return getItem(); });
    } else {
        return std::views::single(std::move(item));
    }
}

/// -1 if there is no such element.
template <class Range>
int IndexOf(Range&& collection, const ElementOf<Range>& element) {
    const auto found = std::ranges::find(collection, element);
    if (found == std::ranges::end(collection)) return -1;
    return static_cast<int>(std::ranges::distance(std::ranges::begin(collection), found));
}

/// The predicate takes an element and its position.
template <class Range, class Predicate>
std::vector<int> IndicesOfMatching(Range&& collection, Predicate predicate) {
    std::vector<int> indices;
    for (int index = 0; auto&& element : collection) {
        if (predicate(element, index)) indices.push_back(index);
        ++index;
    }
    return indices;
}

/// The first element with the smallest key; false and empty values for an empty range.
template <class Range, class Selector, class Element, class Key>
bool TrySelectWhereMin(Range&& source, Selector selector, Element& minElement, Key& minValue) {
    return Detail::TrySelectAndCompare(source, selector, Detail::OrdersBefore<Key>, minElement, minValue);
}

/// The first element with the largest key; false and empty values for an empty range.
template <class Range, class Selector, class Element, class Key>
bool TrySelectWhereMax(Range&& source, Selector selector, Element& maxElement, Key& maxValue) {
    const auto isLarger = [](const Key& value, const Key& best) { return Detail::OrdersBefore(best, value); };
    return Detail::TrySelectAndCompare(source, selector, isLarger, maxElement, maxValue);
}

/// One element, chosen uniformly; the empty value if there is none.
template <class Range>
ElementOf<Range> Random(Range&& coll) {
    if (IsEmpty(coll)) return {};
    return *std::ranges::next(std::ranges::begin(coll), Engine::Random::Range(0, Count(coll)));
}

/// Up to `count` different elements; with `allowOvercount` exactly that many, one whole shuffle after another.
/// Throws `std::invalid_argument` if any are asked of an empty range.
template <class Range>
auto Random(Range&& coll, int count, bool allowOvercount = false) {
    std::vector<ElementOf<Range>> picks;
    if (count <= 0) return picks;

    RandomEnumerator order(ToList(coll), allowOvercount);
    while (std::ssize(picks) < count && order.MoveNext()) picks.push_back(order.Current());
    return picks;
}

template <class Range>
auto RandomShuffle(Range&& coll) {
    return Random(coll, Count(coll));
}

/// Every loop over the result takes a new order, and throws if the range was empty.
template <class Range>
auto Shuffle(Range&& coll) {
    return RandomEnumerable(ToList(coll));
}

/// A ring of size 0 does not wrap. The remainder keeps its sign, so a negative index can stay negative.
inline int RingShiftIndexRight(int index, int ringSize, int increment = 1) {
    return ringSize == 0 ? index + increment : (index + increment) % ringSize;
}

inline int RingShiftIndexLeft(int index, int ringSize, int decrement = 1) {
    return ringSize == 0 ? index - decrement : (index + ringSize - decrement % ringSize) % ringSize;
}

template <std::ranges::range Range>
int RingShiftIndexRight(Range&& collection, int index, int increment = 1) {
    return RingShiftIndexRight(index, Count(collection), increment);
}

template <std::ranges::range Range>
int RingShiftIndexLeft(Range&& collection, int index, int decrement = 1) {
    return RingShiftIndexLeft(index, Count(collection), decrement);
}

/// The ring read from `shift` places further on: 1, 2, 3 by one is 2, 3, 1. A negative shift changes nothing.
template <class Range>
auto RingShiftRight(Range&& collection, int shift = 1) {
    auto ring = ToList(collection);
    if (shift > 0 && !ring.empty()) std::ranges::rotate(ring, ring.begin() + shift % Count(ring));
    return ring;
}

/// The ring read from `shift` places further back: 1, 2, 3 by one is 3, 1, 2. A negative shift changes nothing.
template <class Range>
auto RingShiftLeft(Range&& collection, int shift = 1) {
    return RingShiftRight(collection, shift > 0 ? RingShiftIndexLeft(collection, 0, shift) : 0);
}

/// Without a function (null), each element is written by `Text::ToString`.
template <class Range, class ToText = std::nullptr_t>
std::string JoinToString(Range&& source, ToText toString = nullptr, std::string_view separator = ", ") {
    std::vector<std::string> texts;
    for (auto&& element : source) {
        if constexpr (std::is_null_pointer_v<ToText>) {
            texts.push_back(Engine::Text::ToString(element));
        } else {
            texts.emplace_back(std::invoke(toString, element));
        }
    }
    return Engine::Text::Join(texts, separator);
}

/// The action takes an element, or its position and the element.
template <class Range, class Action>
void ForEach(Range&& source, Action action) {
    for ([[maybe_unused]] int index = 0; auto&& element : source) {
        if constexpr (std::invocable<Action&, int, decltype(element)>) {
            action(index++, element);
        } else {
            std::invoke(action, element);
        }
    }
}

/// The elements grouped by a key: groups in the order of their first element, elements in their own order.
template <class Range, class KeySelector>
auto GroupByFirstSeen(Range&& source, KeySelector keySelector) {
    using Key = std::remove_cvref_t<std::invoke_result_t<KeySelector&, const ElementOf<Range>&>>;
    std::vector<std::pair<Key, std::vector<ElementOf<Range>>>> groups;
    for (const auto& element : source) {
        Key key = keySelector(element);
        auto found = std::ranges::find_if(groups, [&](const auto& group) { return group.first == key; });
        if (found == groups.end()) found = groups.insert(groups.end(), {std::move(key), {}});
        found->second.push_back(element);
    }
    return groups;
}

}  // namespace Template::Tools::EnumerableExtensions
