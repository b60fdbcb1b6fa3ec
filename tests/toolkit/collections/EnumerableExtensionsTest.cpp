/*
 * Pins down the collection helpers by small examples, mostly at their edges: empty input, ties,
 * null entries, wrapping indices and counts beyond the size. Several results are lazy, so a test
 * may enumerate the same one twice to show when its work is done. Tests of randomness compare runs
 * from equal seeds, or check only which elements come out.
 */
#include "toolkit/collections/EnumerableExtensions.h"

#include "toolkit/collections/EnumExtensions.h"

using namespace Template::Tools;
using namespace Template::Tools::EnumerableExtensions;
using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Box : Shape {};
struct Cube : Box {};
struct Ball : Shape {};

// Declared in neither ascending nor descending order, so the tests can tell order by value from
// order of declaration.
enum class Gear { Reverse = -1, Second = 2, Neutral = 0 };
ENUM_NAMES(Gear, Reverse, Second, Neutral);

}  // namespace

TEST(EnumerableExtensions, FiltersAndBuilds) {
    const std::vector numbers{4, 0, 2, 4};
    // The filter has to run before the selector, which would otherwise divide by zero at the
    // second element.
    EXPECT_THAT(SelectWhere(numbers, [](int n) { return 8 / n; }, [](int n) { return n != 0; }), ElementsAre(2, 4, 2));
    EXPECT_THAT(Except(numbers, 4), ElementsAre(0, 2));
    // The comparison replaces equality: 2 and both 4s are doubles of 1 or 2 and drop out.
    EXPECT_THAT(Except(numbers, std::vector{1, 2}, [](int n, int half) { return n == half * 2; }), ElementsAre(0));
    // Only 4 > 0 at index 0 and 4 > 3 at index 3 hold; 2 > 2 does not.
    EXPECT_THAT(IndicesOfMatching(numbers, [](int n, int index) { return n > index; }), ElementsAre(0, 3));
    EXPECT_THAT(Zip(numbers, std::string("ab")), ElementsAre(Pair(4, 'a'), Pair(0, 'b')));
    EXPECT_THAT(AppendIfNotNull(std::vector<const int*>(), nullptr), testing::IsEmpty());
    EXPECT_EQ(IndexOf(numbers, 4), 0);
    EXPECT_EQ(IndexOf(numbers, 7), -1);
    EXPECT_EQ(JoinToString(AppendIf(numbers, true, 9)), "4, 0, 2, 4, 9");

    int calls = 0;
    const auto fresh = Yield([&] { return ++calls; });
    // Each enumeration calls the function anew, so the second list holds 2.
    EXPECT_THAT(ToList(fresh), ElementsAre(1));
    EXPECT_THAT(ToList(fresh), ElementsAre(2));
}

TEST(EnumerableExtensions, SelectsByRunTimeType) {
    const std::vector<std::shared_ptr<Shape>> shapes{std::make_shared<Box>(), nullptr, std::make_shared<Cube>()};
    // A Cube is a Box too, and the null entry is skipped.
    EXPECT_THAT(WhereIs<Box>(shapes), ElementsAre(shapes[0], shapes[2]));

    std::shared_ptr<Shape> found;
    EXPECT_TRUE(TryGetByType<Cube>(shapes, found));
    // Two entries match, and an ambiguous match throws instead of choosing one.
    EXPECT_THROW(TryGetByType<Box>(shapes, found), std::logic_error);
    EXPECT_EQ(found, shapes[2]);
    EXPECT_FALSE(TryGetByType<Ball>(shapes, found));
    // A failed search clears the result that the earlier one left.
    EXPECT_FALSE(found);
}

TEST(EnumerableExtensions, TheFirstOfEqualKeysIsBest) {
    using Entry = std::pair<char, float>;
    const std::vector<Entry> entries{{'a', 3}, {'b', 1}, {'c', 5}, {'d', 1}, {'e', 5}};
    Entry best;
    float key = 0;
    EXPECT_TRUE(TrySelectWhereMin(entries, &Entry::second, best, key));
    EXPECT_EQ(best.first, 'b');
    EXPECT_TRUE(TrySelectWhereMax(entries, &Entry::second, best, key));
    EXPECT_EQ(best.first, 'c');
    // NAN comes first yet must not stay the best, although no comparison with it is true.
    EXPECT_TRUE(TrySelectWhereMax(std::vector<Entry>{{'n', NAN}, {'z', -9}}, &Entry::second, best, key));
    EXPECT_EQ(key, -9);
    EXPECT_FALSE(TrySelectWhereMin(std::vector<Entry>(), &Entry::second, best, key));
    // Empty input resets the key, which still held -9.
    EXPECT_EQ(key, 0);
}

TEST(EnumerableExtensions, TheSelectorSeesTheFirstElementTwice) {
    std::vector<int> seen;
    const auto selector = [&](int element) {
        seen.push_back(element);
        return -element;
    };
    int best = 0;
    int key = 0;
    // Negated keys make the largest element the minimum: 9 has the key -9.
    EXPECT_TRUE(TrySelectWhereMin(std::vector{4, 9, 2}, selector, best, key));
    EXPECT_EQ(best, 9);
    EXPECT_THAT(seen, testing::ElementsAre(4, 4, 9, 2));
    seen.clear();
    EXPECT_TRUE(TrySelectWhereMax(std::vector{7}, selector, best, key));
    EXPECT_THAT(seen, testing::ElementsAre(7, 7));
    seen.clear();
    EXPECT_FALSE(TrySelectWhereMax(std::vector<int>(), selector, best, key));
    EXPECT_THAT(seen, testing::ElementsAre());
}

TEST(EnumerableExtensions, Rings) {
    EXPECT_EQ(RingShiftIndexRight(4, 5), 0);
    // A count of 0 means no wrapping, so the index just moves on to 3.
    EXPECT_EQ(RingShiftIndexRight(2, 0), 3);
    // 0 - 7 = -7, which wraps into 0 to 4 as 3.
    EXPECT_EQ(RingShiftIndexLeft(0, 5, 7), 3);

    const std::vector ring{1, 2, 3, 4, 5};
    // 7 steps in a ring of 5 are 2, and the start moves right by them, to the element 3.
    EXPECT_THAT(RingShiftRight(ring, 7), ElementsAre(3, 4, 5, 1, 2));
    EXPECT_THAT(RingShiftLeft(ring, 2), ElementsAre(4, 5, 1, 2, 3));
    // A negative shift leaves the ring as it is; it does not turn it the other way.
    EXPECT_EQ(RingShiftLeft(ring, -1), ring);
    EXPECT_TRUE(RingShiftLeft(std::vector<int>()).empty());
}

TEST(EnumerableExtensions, RandomPicks) {
    const std::vector<int> none;
    const std::vector three{1, 2, 3};
    EXPECT_EQ(Random(none), 0);
    EXPECT_TRUE(RandomShuffle(none).empty());
    // Asking for a count of picks from nothing throws, while the single pick above gives the
    // default value.
    EXPECT_THROW(Random(none, 1), std::invalid_argument);
    // Without repeats the count is capped at the three elements there are.
    EXPECT_THAT(Random(three, 5), UnorderedElementsAre(1, 2, 3));
    // With repeats the elements are used up evenly: six picks take each one twice.
    EXPECT_THAT(Random(three, 6, true), UnorderedElementsAre(1, 2, 3, 1, 2, 3));
}

TEST(EnumerableExtensions, ShufflesMadeTogetherDifferYetFollowTheSeed) {
    // Made before the seed is set: the order is drawn at each enumeration, not here.
    const auto deck = Shuffle(std::views::iota(0, 20));
    Engine::Random::Seed(5);
    const std::vector<int> first = ToList(deck);
    EXPECT_NE(ToList(deck), first);
    Engine::Random::Seed(5);
    EXPECT_EQ(ToList(deck), first);
}

TEST(RandomEnumerator, RepeatsForASeedAndRestsOnItsLastElement) {
    const std::vector<int> elements = ToList(std::views::iota(0, 10));
    RandomEnumerator once(elements, false, 42);
    RandomEnumerator endless(elements, true, 42);
    while (once.MoveNext()) {
        ASSERT_TRUE(endless.MoveNext());
        EXPECT_EQ(once.Current(), endless.Current());
    }
    // After its end the finished one still shows its last element, which the endless one has
    // reached by as many steps.
    EXPECT_EQ(once.Current(), endless.Current());
    EXPECT_TRUE(endless.MoveNext());
    once.Reset();
    EXPECT_TRUE(once.MoveNext());
}

TEST(EnumExtensions, StepsRoundByValueWithNegativeMembersLast) {
    using enum Gear;
    // By value the order is Neutral, Second, Reverse: the negative member comes last, and the
    // round starts at the given one.
    EXPECT_THAT(EnumExtensions::IterateValues(Second), ElementsAre(Second, Reverse, Neutral));
    EXPECT_EQ(EnumExtensions::NextEnum(Reverse), Neutral);
    EXPECT_EQ(EnumExtensions::PreviousEnum(Neutral), Reverse);
    // A value that is no member steps on to the first one, whereas stepping back from it throws.
    EXPECT_EQ(EnumExtensions::NextEnum(Gear{7}), Neutral);
    EXPECT_THROW(EnumExtensions::PreviousEnum(Gear{7}), std::out_of_range);
    EXPECT_THAT(EnumExtensions::Random<Gear>(), testing::AnyOf(Reverse, Neutral, Second));
}
