#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class JSONObject;
class JSONValue;
using JSONArray = std::vector<JSONValue>;

/// A value was read as a kind that it is not.
struct JSONError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Any JSON value; null by default. It cannot be changed, which makes it cheap to copy.
class JSONValue {
public:
    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    template <std::integral T>
    JSONValue(T value) : _value(static_cast<std::conditional_t<std::same_as<T, bool>, bool, int64_t>>(value)) {}
    /// Keeps the float's shortest decimal form: 0.1f is written as 0.1.
    JSONValue(float value);
    JSONValue(double value);
    JSONValue(const char* text) : _value(std::string(text)) {}
    JSONValue(std::string_view text) : _value(std::string(text)) {}
    JSONValue(std::string text) : _value(std::move(text)) {}
    JSONValue(JSONArray array);
    JSONValue(JSONObject object);
    template <class T>
    JSONValue(const std::vector<T>& items) : JSONValue(JSONArray(items.begin(), items.end())) {}

    /// None if the text is not JSON.
    static std::optional<JSONValue> Parse(std::string_view text);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    /// Null reads as false, 0 or empty; any other wrong kind throws `JSONError`. Integers are cut towards zero.
    bool AsBool() const;
    int AsInt() const;
    int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    std::string AsString() const;
    JSONArray AsArray() const;
    JSONObject AsObject() const;

    /// The JSON text, without white space. A number that is not finite is written as null.
    std::string ToString() const;
    /// The same with each member and item on a line of its own, indented by `indent` spaces a level.
    std::string ToIndentedString(int indent = 2) const { return Write(indent, 0); }
    /// The text as it stands `depth` levels down; without white space for a negative indent.
    std::string Write(int indent, int depth) const;

    bool operator==(const JSONValue& other) const;

private:
    template <class T>
    T Read(const char* kind) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, std::shared_ptr<const JSONArray>,
                 std::shared_ptr<const JSONObject>>
        _value;
};

/// Named values in the order they were added: `JSONObject{{"level", 3}, {"name", name}}`.
class JSONObject {
public:
    using Member = std::pair<std::string, JSONValue>;

    JSONObject() = default;
    JSONObject(std::initializer_list<Member> members);

    /// None if the text is not a JSON object.
    static std::optional<JSONObject> Parse(std::string_view text);

    /// A member of the same name is replaced where it stands.
    JSONObject& Add(std::string_view key, JSONValue value);
    bool ContainsKey(std::string_view key) const;

    /// Null for a missing member, so the typed forms give false, 0, empty or none for one (see `JSONValue::AsBool`).
    JSONValue Get(std::string_view key) const;
    bool GetBool(std::string_view key) const { return Get(key).AsBool(); }
    int GetInt(std::string_view key) const { return Get(key).AsInt(); }
    int64_t GetLong(std::string_view key) const { return Get(key).AsLong(); }
    float GetFloat(std::string_view key) const { return Get(key).AsFloat(); }
    double GetDouble(std::string_view key) const { return Get(key).AsDouble(); }
    std::string GetString(std::string_view key) const { return Get(key).AsString(); }
    JSONArray GetArray(std::string_view key) const { return Get(key).AsArray(); }
    std::optional<JSONObject> GetObject(std::string_view key) const;

    /// Overwrites `field` only when the member is present.
    void Read(std::string_view key, bool& field) const;
    void Read(std::string_view key, int& field) const;
    void Read(std::string_view key, int64_t& field) const;
    void Read(std::string_view key, float& field) const;
    void Read(std::string_view key, double& field) const;
    void Read(std::string_view key, std::string& field) const;

    auto begin() const { return _members.begin(); }
    auto end() const { return _members.end(); }
    size_t size() const { return _members.size(); }
    bool empty() const { return _members.empty(); }

    std::string ToString() const { return JSONValue(*this).ToString(); }

    /// Order counts.
    bool operator==(const JSONObject&) const = default;

private:
    friend class JSONReader;

    std::vector<Member> _members;
};

}  // namespace Engine
