/*
 * Reads key pairs and optional values from short YAML texts and checks what omitted or
 * switched-off parts give.
 */
#include "toolkit/collections/KeyPairs.h"

#include "engine/content/Fields.h"
#include "toolkit/maths/Scope.h"

using namespace Template::Tools;
using GameCore::Scope;

namespace {

template <class T>
T FromYaml(std::string_view yaml) {
    return Engine::ContentNode::ParseYaml(yaml, "test").As<T>();
}

struct RangeRow : Utils::SerializableKeyValuePair<std::string, Scope> {};

}  // namespace

TEST(KeyPairs, AreReadFromContent) {
    // The two forms of a range: a list gives both ends, kept as written even if descending, and a
    // map may leave out the minimum, which is then 0.
    const auto rows = FromYaml<std::vector<RangeRow>>("[{key: yaw, value: [10, 2]}, {key: pitch, value: {max: 5}}]");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Value(), Scope(10, 2));
    EXPECT_EQ(rows[1].Key(), "pitch");
    EXPECT_EQ(rows[1].Value(), Scope(0, 5));
    EXPECT_EQ((FromYaml<KeyDataPair<int, std::string>>("{Key: 3, Value: gun}").Value), "gun");
    EXPECT_EQ((FromYaml<KeyListPair<int, int>>("{Key: 3, List: [1, 2]}").List), (std::vector{1, 2}));
}

TEST(OptionalValue, HidesItsValueWhileSwitchedOff) {
    const auto off = FromYaml<OptionalValue<int>>("{enabled: false, value: 5}");
    // The conversion yields the default instead of the stored 5, while Value throws.
    EXPECT_EQ(static_cast<int>(off), 0);
    EXPECT_THROW(off.Value(), std::logic_error);
    EXPECT_EQ(OptionalValue(5).Value(), 5);
}
