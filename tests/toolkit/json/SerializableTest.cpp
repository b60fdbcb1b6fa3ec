/*
 * Converts records to JSON and back and copies fields between objects. Medal is the sample record;
 * its rank of 1 is the default that a missing key must leave in place.
 */
#include "toolkit/json/Serializable.h"

using namespace Template::Tools::Json;
using namespace Utils::Serialization::SerializableExtensions;

namespace {

struct Medal : ISerializable {
    JSONObject ToJson() const override { return {{"rank", rank}}; }
    void FromJson(const JSONObject& json) override { json.Read("rank", rank); }

    int rank = 1;
};

}  // namespace

TEST(Serializable, ListsOfRecordsGoBothWays) {
    // The second medal has no rank, so it is read as 1 and written out with that value.
    const JSONObject saved = JSONObject::Parse(R"({"medals":[{"rank":3},{}]})").value();
    EXPECT_EQ(Engine::JSONValue(ToJson(GetIEnumerableT<Medal>(saved, "medals"))).ToString(),
              R"([{"rank":3},{"rank":1}])");
    // A missing key gives an empty list, and a missing object gives a record with its defaults.
    EXPECT_TRUE(GetIEnumerableT<Medal>(saved, "missing").empty());
    EXPECT_EQ(CreateFromJson<Medal>(saved.GetObject("missing")).rank, 1);
}

TEST(Serializable, CopyFieldsReplacesAllButTheExceptedKeys) {
    JSONObject to{{"a", 1}, {"b", 1}};
    // The excepted a keeps its 1, b is overwritten and c is added.
    EXPECT_EQ(CopyFields(to, {{"c", 2}, {"b", 2}, {"a", 2}}, {"a"}).ToString(), R"({"a":1,"b":2,"c":2})");
}
