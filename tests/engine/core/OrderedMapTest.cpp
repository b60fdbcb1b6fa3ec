/*
 * Checks that the map keeps insertion order and that pointers to its values outlast growth.
 */
#include "engine/core/OrderedMap.h"

using testing::ElementsAre;
using testing::Pair;

TEST(OrderedMap, KeepsInsertionOrderAndReferences) {
    Engine::OrderedMap<std::string, int> map{{"c", 1}, {"a", 2}, {"b", 3}};
    map["c"] = 4;
    EXPECT_FALSE(map.try_emplace("b", 9).second);
    EXPECT_TRUE(map.erase("a"));
    // Erased above, "a" returns at the end, whereas overwriting "c" kept its place.
    map.insert_or_assign("a", 5);
    EXPECT_THAT(map, ElementsAre(Pair("c", 4), Pair("b", 3), Pair("a", 5)));
    EXPECT_THROW(map.at("d"), std::out_of_range);

    const int* first = &map.at("c");
    for (int key = 0; key < 100; ++key) map[std::to_string(key)];
    EXPECT_EQ(map.TryGet("c"), first);
}
