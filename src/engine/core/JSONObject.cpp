/*
 * Parses JSON text into immutable values, reads them as typed data and writes them back as text.
 * `JSONReader` receives the parser's events and keeps a stack of open containers; each finished
 * value goes into the innermost one, or becomes the result when none is open. Arrays and objects
 * are held through shared pointers to const data, so copies of a value share them. `Writer` visits
 * the stored variant and recurses through `JSONValue::Write`, one level deeper for each container.
 * `JSONObject` keeps its members in a vector and looks them up by linear search.
 */
#include "engine/core/JSONObject.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Text.h"

namespace Engine {
namespace {

using ArrayPointer = std::shared_ptr<const JSONArray>;
using ObjectPointer = std::shared_ptr<const JSONObject>;
using Parsed = nlohmann::json;

/// Deeper text is refused, so that a hostile reply cannot exhaust the stack.
constexpr size_t MaxDepth = 128;
/// The largest double that fits a 64-bit integer.
constexpr double LargestLong = 0x1.fffffffffffffp62;

// The library does the escaping. Bytes that are not valid UTF-8 are replaced, where its default
// would throw.
std::string Quote(const std::string& text) {
    return Parsed(text).dump(-1, ' ', false, Parsed::error_handler_t::replace);
}

// Visitor over the alternatives of `JSONValue`. `depth` is the level of the brackets themselves,
// and their contents stand at `depth + 1`.
struct Writer {
    int indent = -1;  ///< spaces a level; none and no line breaks when negative
    int depth = 0;

    std::string Open(char bracket) const { return std::string(1, bracket) + Break(depth + 1); }
    std::string Close(char bracket) const { return Break(depth) + bracket; }
    std::string Separator() const { return "," + Break(depth + 1); }
    // With an indent of 2, level 2 gives a line break and four spaces.
    std::string Break(int level) const { return indent < 0 ? "" : "\n" + std::string(level * indent, ' '); }

    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(int64_t value) const { return Text::Number(value); }
    std::string operator()(double value) const { return std::isfinite(value) ? Text::Invariant(value) : "null"; }
    std::string operator()(const std::string& text) const { return Quote(text); }

    std::string operator()(const ArrayPointer& array) const;
    std::string operator()(const ObjectPointer& object) const;
};

}  // namespace

/// Builds a value from the parser's events, in time proportional to the text however many members an object has.
class JSONReader final : public nlohmann::json_sax<Parsed> {
public:
    const JSONValue& Result() const { return _result; }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    // The parser reports integers without a minus sign here. One above the signed range, such as
    // 9223372036854775808, becomes a double and may lose its last digits.
    bool number_unsigned(uint64_t value) override {
        return std::in_range<int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& text) override { return Put(std::move(text)); }
    bool binary(binary_t&) override { return false; }
    // Returning false stops the parser, which makes `JSONValue::Parse` return none.
    bool parse_error(size_t, const std::string&, const Parsed::exception&) override { return false; }

    bool start_array(size_t) override { return Open(); }
    bool end_array() override { return Put(Close().values); }
    bool start_object(size_t) override { return Open(); }

    // The member's value arrives in later events and lands at the same index in `values`, which is
    // how `end_object` pairs them.
    bool key(std::string& name) override {
        _open.back().keys.push_back(std::move(name));
        return true;
    }

    // A repeated name keeps its first place and takes its last value: {"a":1,"b":2,"a":3} becomes
    // a = 3, b = 2. The map finds earlier names without the linear search that `Add` makes for
    // each member. Its views point into `keys`, which must stay unchanged while the map is in use.
    bool end_object() override {
        const auto [keys, values] = Close();
        JSONObject object;
        std::map<std::string_view, size_t> places;
        for (size_t i = 0; i < keys.size(); ++i) {
            const auto [place, isNew] = places.try_emplace(keys[i], object.size());
            if (isNew) object._members.emplace_back(keys[i], nullptr);
            object._members[place->second].second = values[i];
        }
        return Put(std::move(object));
    }

private:
    // An array or object whose end has not been read yet; `keys` stays empty for an array.
    struct Container {
        std::vector<std::string> keys;
        JSONArray values;
    };

    // The 128th nested container is still accepted; the 129th returns false and ends the parse.
    bool Open() {
        _open.emplace_back();
        return _open.size() <= MaxDepth;
    }

    // Takes the container off the stack before the caller puts the finished value, so that the
    // value goes to the parent and not into itself.
    Container Close() {
        Container closed = std::move(_open.back());
        _open.pop_back();
        return closed;
    }

    bool Put(JSONValue value) {
        (_open.empty() ? _result : _open.back().values.emplace_back()) = std::move(value);
        return true;
    }

    std::vector<Container> _open;
    JSONValue _result;
};

// Widening 0.1f directly would give about 0.10000000149. Going through the shortest text gives the
// double 0.1; the widened float remains the fallback if that text cannot be read back.
JSONValue::JSONValue(float value) : _value(Text::ParseDouble(Text::Invariant(value)).value_or(value)) {}

JSONValue::JSONValue(double value) : _value(value) {}

JSONValue::JSONValue(JSONArray array) : _value(std::make_shared<const JSONArray>(std::move(array))) {}

JSONValue::JSONValue(JSONObject object) : _value(std::make_shared<const JSONObject>(std::move(object))) {}

// The text `null` parses successfully and gives a null value, which differs from the none returned
// for a failed parse.
std::optional<JSONValue> JSONValue::Parse(std::string_view text) {
    JSONReader reader;
    if (!Parsed::sax_parse(text, &reader)) return std::nullopt;
    return reader.Result();
}

bool JSONValue::IsNull() const { return std::holds_alternative<std::monostate>(_value); }

bool JSONValue::IsBool() const { return std::holds_alternative<bool>(_value); }

bool JSONValue::IsNumber() const {
    return std::holds_alternative<int64_t>(_value) || std::holds_alternative<double>(_value);
}

bool JSONValue::IsString() const { return std::holds_alternative<std::string>(_value); }

bool JSONValue::IsArray() const { return std::holds_alternative<ArrayPointer>(_value); }

bool JSONValue::IsObject() const { return std::holds_alternative<ObjectPointer>(_value); }

// `T` must be the exact stored alternative, as nothing is converted here. For the pointer kinds
// null yields an empty pointer, so `AsArray` and `AsObject` check for null before they
// dereference.
template <class T>
T JSONValue::Read(const char* kind) const {
    if (IsNull()) return {};
    if (const T* value = std::get_if<T>(&_value)) return *value;
    // The value itself stays out of the message: it may be a token, and the message is logged.
    throw JSONError(fmt::format("The JSON value is not {}", kind));
}

bool JSONValue::AsBool() const { return Read<bool>("a boolean"); }

// A double holds every int exactly, so the detour loses nothing for values in range.
int JSONValue::AsInt() const { return TruncateToInt(AsDouble()); }

// A stored integer is returned directly, since a double would round 9007199254740993 to
// 9007199254740992. Other numbers are clamped before the cast, which is undefined outside the
// range: 1e300 gives 9223372036854774784. NaN passes through a clamp, hence its own check.
int64_t JSONValue::AsLong() const {
    if (const auto* exact = std::get_if<int64_t>(&_value)) return *exact;
    const double value = AsDouble();
    return std::isnan(value) ? 0 : static_cast<int64_t>(std::clamp(value, -LargestLong, LargestLong));
}

float JSONValue::AsFloat() const { return static_cast<float>(AsDouble()); }

// Integers are converted first, because `Read<double>` would throw for them.
double JSONValue::AsDouble() const {
    const auto* exact = std::get_if<int64_t>(&_value);
    return exact ? static_cast<double>(*exact) : Read<double>("a number");
}

std::string JSONValue::AsString() const { return Read<std::string>("a text"); }

JSONArray JSONValue::AsArray() const { return IsNull() ? JSONArray() : *Read<ArrayPointer>("an array"); }

JSONObject JSONValue::AsObject() const { return IsNull() ? JSONObject() : *Read<ObjectPointer>("an object"); }

std::string JSONValue::ToString() const { return Write(-1, 0); }

std::string JSONValue::Write(int indent, int depth) const { return std::visit(Writer{indent, depth}, _value); }

// For [1,2] with an indent of 2 at depth 0, `Open` breaks to level 1, `Separator` does so between
// items, and `Close` returns to level 0 before the bracket.
std::string Writer::operator()(const ArrayPointer& array) const {
    if (array->empty()) return "[]";
    std::vector<std::string> items;
    for (const JSONValue& item : *array) items.push_back(item.Write(indent, depth + 1));
    return Open('[') + Text::Join(items, Separator()) + Close(']');
}

std::string Writer::operator()(const ObjectPointer& object) const {
    if (object->empty()) return "{}";
    const std::string colon = indent < 0 ? ":" : ": ";
    std::vector<std::string> members;
    for (const auto& [key, value] : *object) members.push_back(Quote(key) + colon + value.Write(indent, depth + 1));
    return Open('{') + Text::Join(members, Separator()) + Close('}');
}

// Compares the compact texts, so the order of members counts and a number that is not finite
// equals null.
bool JSONValue::operator==(const JSONValue& other) const { return ToString() == other.ToString(); }

// Goes through `Add`, so a name listed twice ends up as one member with the last value.
JSONObject::JSONObject(std::initializer_list<Member> members) {
    for (const auto& [key, value] : members) Add(key, value);
}

std::optional<JSONObject> JSONObject::Parse(std::string_view text) {
    const auto value = JSONValue::Parse(text);
    if (!value || !value->IsObject()) return std::nullopt;
    return value->AsObject();
}

JSONObject& JSONObject::Add(std::string_view key, JSONValue value) {
    if (const auto member = std::ranges::find(_members, key, &Member::first); member != _members.end()) {
        member->second = std::move(value);
    } else {
        _members.emplace_back(key, std::move(value));
    }
    return *this;
}

bool JSONObject::ContainsKey(std::string_view key) const {
    return std::ranges::find(_members, key, &Member::first) != _members.end();
}

// A missing member and one that holds null look the same here; `ContainsKey` tells them apart.
JSONValue JSONObject::Get(std::string_view key) const {
    const auto member = std::ranges::find(_members, key, &Member::first);
    return member == _members.end() ? JSONValue() : member->second;
}

// None for a missing or null member; another kind that is no object throws.
std::optional<JSONObject> JSONObject::GetObject(std::string_view key) const {
    const JSONValue value = Get(key);
    return value.IsNull() ? std::nullopt : std::optional(value.AsObject());
}

// A member that is present but null still overwrites the field, with false. One of the wrong kind
// throws before the assignment, leaving the field as it was.
void JSONObject::Read(std::string_view key, bool& field) const {
    if (ContainsKey(key)) field = GetBool(key);
}

void JSONObject::Read(std::string_view key, int& field) const {
    if (ContainsKey(key)) field = GetInt(key);
}

void JSONObject::Read(std::string_view key, int64_t& field) const {
    if (ContainsKey(key)) field = GetLong(key);
}

void JSONObject::Read(std::string_view key, float& field) const {
    if (ContainsKey(key)) field = GetFloat(key);
}

void JSONObject::Read(std::string_view key, double& field) const {
    if (ContainsKey(key)) field = GetDouble(key);
}

// A null member empties the text, while a missing one keeps the default the caller put there.
void JSONObject::Read(std::string_view key, std::string& field) const {
    if (ContainsKey(key)) field = GetString(key);
}

}  // namespace Engine
