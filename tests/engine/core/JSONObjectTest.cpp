/*
 * Checks that a JSON object keeps its members' order and exact values when written as text and
 * read back, and how lookups treat absent, null and mistyped members. Parsing gives an empty
 * optional for text it cannot read, while a getter throws JSONError when a member holds a value of
 * another kind.
 */
#include "engine/core/JSONObject.h"

using namespace Engine;

TEST(JSONObject, KeepsOrderAndExactValuesThroughItsText) {
    JSONObject json{{"z", 1}, {"date", -8'584'000'000'000'000'001}, {"ratio", 0.1f}, {"whole", 120.0f}};
    // Adding "z" again replaces 1 with true but keeps its first place, so it still leads the
    // expected text.
    json.Add("inner", JSONObject{{"name", "Я \"1\"\n"}}).Add("list", std::vector{1, 2}).Add("z", true);

    const std::string text = json.ToString();
    EXPECT_EQ(text, R"({"z":true,"date":-8584000000000000001,"ratio":0.1,"whole":120,)"
                    R"("inner":{"name":"Я \"1\"\n"},"list":[1,2]})");
    const JSONObject read = JSONObject::Parse(text).value();
    EXPECT_EQ(read, json);
    // An odd number beyond 2^53 cannot pass through a double without being rounded, so integers
    // have to stay integers both ways.
    EXPECT_EQ(read.GetLong("date"), -8'584'000'000'000'000'001);
    EXPECT_EQ(read.GetFloat("ratio"), 0.1f);
}

TEST(JSONObject, MissingMembersAreEmptyAndWrongKindsAreErrors) {
    const JSONObject json = JSONObject::Parse(R"({"null":null,"cut":-2.9,"huge":1e30,"text":"7"})").value();
    for (const char* key : {"null", "missing"}) {
        EXPECT_EQ(json.GetInt(key), 0);
        EXPECT_EQ(json.GetString(key), "");
        EXPECT_FALSE(json.GetBool(key));
        EXPECT_TRUE(json.GetArray(key).empty());
        EXPECT_FALSE(json.GetObject(key));
    }
    EXPECT_EQ(json.GetInt("cut"), -2);
    EXPECT_EQ(json.GetInt("huge"), std::numeric_limits<int>::max());
    EXPECT_THROW(json.GetInt("text"), JSONError);
    EXPECT_THROW(json.GetObject("cut"), JSONError);

    int kept = 5;
    // Read leaves the variable as it was when the member is missing, so 5 stands as a default.
    json.Read("missing", kept);
    EXPECT_EQ(kept, 5);
}

TEST(JSONObject, UnreadableTextGivesNone) {
    for (const char* text : {"", "{", "[1]", "null", R"({"a":1} x)", "{\"a\":\"\xFF\"}"}) {
        EXPECT_FALSE(JSONObject::Parse(text)) << text;
    }
    // The brackets balance, so only the depth of 50,000 levels is a reason to refuse this text.
    EXPECT_FALSE(JSONValue::Parse(std::string(50'000, '[') + std::string(50'000, ']')));
}

TEST(JSONObject, AlwaysWritesReadableText) {
    const JSONObject json{{"nan", std::nanf("")}, {"bytes", "a\xFF"}, {"large", 1e300}};
    EXPECT_TRUE(JSONObject::Parse(json.ToString()));
}
