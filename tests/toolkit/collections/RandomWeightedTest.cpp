/*
 * Draws from weighted lists and checks the observed shares, the element that takes an unspent
 * draw, and picks of several distinct elements. The share test seeds the engine's generator first,
 * so its statistics repeat from run to run.
 */
#include "toolkit/collections/RandomWeighted.h"

using namespace Template::Tools;
using RandomWeightedExtensions::RandomWeighted;

TEST(RandomWeighted, EachChanceIsItsShareOfTheTotal) {
    constexpr int Draws = 3000;
    Engine::Random::Seed(1);
    // The positive weights add up to 4, so a and b expect 1/4 each and c 2/4. Zero and negative
    // weights must neither be drawn nor alter that total.
    const std::vector<Weighted<char>> options{{'a', 1}, {'x', 0}, {'b', 1}, {'y', -2}, {'c', 2}};
    std::map<char, double> shares;
    for (int draw = 0; draw < Draws; ++draw) shares[RandomWeighted(options).Content()] += 1.0 / Draws;

    EXPECT_EQ(shares.size(), 3u);
    EXPECT_NEAR(shares['a'], 0.25, 0.03);
    EXPECT_NEAR(shares['b'], 0.25, 0.03);
    EXPECT_NEAR(shares['c'], 0.5, 0.03);
}

TEST(RandomWeighted, ARemainderFallsToTheLastEligibleElement) {
    // The total overflows, so no run of subtractions can spend the draw.
    const std::vector weights{3e38f, 2e38f, 0.0f};
    // 3e38 + 2e38 passes the float maximum of about 3.4e38. The trailing weight 0 is not eligible,
    // so the remainder goes to 2e38.
    EXPECT_EQ(RandomWeighted(weights, std::identity()), 2e38f);
}

TEST(RandomWeighted, SeveralPicksDifferAndNeedAPositiveWeight) {
    const auto option = [](int weight) { return std::make_shared<Weighted<int>>(0, weight); };
    const std::vector options{option(4), option(400), option(4)};
    // Asking for 5 out of 3 gives each option once: picks do not repeat, and the count is capped
    // at the list's size.
    EXPECT_THAT(RandomWeighted(options, 5), testing::UnorderedElementsAreArray(options));
    EXPECT_TRUE(RandomWeighted(options, 0).empty());
    EXPECT_THROW(RandomWeighted(std::vector{option(0)}), std::logic_error);
    // One element without weight is enough to make a request for two throw, even though the other
    // could be picked.
    EXPECT_THROW(RandomWeighted(std::vector{option(1), option(0)}, 2), std::logic_error);
}
