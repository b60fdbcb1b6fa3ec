#include "engine/core/JSONObject.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Text.h"

namespace Engine {
namespace {

using ArrayPointer = std::shared_ptr<const JSONArray>;
using ObjectPointer = std::shared_ptr<const JSONObject>;
using Parsed = nlohmann::ordered_json;

/// Deeper text is refused, so that a hostile reply cannot exhaust the stack.
constexpr int MaxDepth = 128;
/// The largest double that fits a 64-bit integer.
constexpr double LargestLong = 0x1.fffffffffffffp62;

JSONValue FromParsed(const Parsed& parsed) {
    if (parsed.is_boolean()) return parsed.get<bool>();
    if (parsed.is_string()) return parsed.get<std::string>();
    if (parsed.is_number()) {
        const bool tooLarge = parsed.is_number_unsigned() && !std::in_range<int64_t>(parsed.get<uint64_t>());
        return parsed.is_number_float() || tooLarge ? JSONValue(parsed.get<double>()) : parsed.get<int64_t>();
    }
    if (parsed.is_array()) {
        JSONArray array;
        for (const Parsed& item : parsed) array.push_back(FromParsed(item));
        return array;
    }
    if (parsed.is_object()) {
        JSONObject object;
        for (const auto& [key, value] : parsed.items()) object.Add(key, FromParsed(value));
        return object;
    }
    return {};
}

std::string Quote(const std::string& text) {
    return Parsed(text).dump(-1, ' ', false, Parsed::error_handler_t::replace);
}

struct Writer {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(int64_t value) const { return Text::Number(value); }
    std::string operator()(double value) const { return std::isfinite(value) ? Text::Number(value) : "null"; }
    std::string operator()(const std::string& text) const { return Quote(text); }

    std::string operator()(const ArrayPointer& array) const {
        std::vector<std::string> items;
        for (const JSONValue& item : *array) items.push_back(item.ToString());
        return "[" + Text::Join(items, ",") + "]";
    }

    std::string operator()(const ObjectPointer& object) const {
        std::vector<std::string> members;
        for (const auto& [key, value] : *object) members.push_back(Quote(key) + ":" + value.ToString());
        return "{" + Text::Join(members, ",") + "}";
    }
};

}  // namespace

JSONValue::JSONValue(float value) : _value(Text::ParseDouble(Text::Number(value)).value_or(value)) {}

JSONValue::JSONValue(double value) : _value(value) {}

JSONValue::JSONValue(JSONArray array) : _value(std::make_shared<const JSONArray>(std::move(array))) {}

JSONValue::JSONValue(JSONObject object) : _value(std::make_shared<const JSONObject>(std::move(object))) {}

std::optional<JSONValue> JSONValue::Parse(std::string_view text) {
    bool tooDeep = false;
    const auto keepShallow = [&](int depth, Parsed::parse_event_t, Parsed&) {
        tooDeep = tooDeep || depth > MaxDepth;
        return !tooDeep;
    };
    const Parsed parsed = Parsed::parse(text, keepShallow, /*allow_exceptions=*/false);
    if (parsed.is_discarded() || tooDeep) return std::nullopt;
    return FromParsed(parsed);
}

bool JSONValue::IsNull() const { return std::holds_alternative<std::monostate>(_value); }

bool JSONValue::IsBool() const { return std::holds_alternative<bool>(_value); }

bool JSONValue::IsNumber() const {
    return std::holds_alternative<int64_t>(_value) || std::holds_alternative<double>(_value);
}

bool JSONValue::IsString() const { return std::holds_alternative<std::string>(_value); }

bool JSONValue::IsArray() const { return std::holds_alternative<ArrayPointer>(_value); }

bool JSONValue::IsObject() const { return std::holds_alternative<ObjectPointer>(_value); }

template <class T>
T JSONValue::Read(const char* kind) const {
    if (IsNull()) return {};
    if (const T* value = std::get_if<T>(&_value)) return *value;
    // The value itself stays out of the message: it may be a token, and the message is logged.
    throw JSONError(fmt::format("The JSON value is not {}", kind));
}

bool JSONValue::AsBool() const { return Read<bool>("a boolean"); }

int JSONValue::AsInt() const { return TruncateToInt(AsDouble()); }

int64_t JSONValue::AsLong() const {
    if (const auto* exact = std::get_if<int64_t>(&_value)) return *exact;
    const double value = AsDouble();
    return std::isnan(value) ? 0 : static_cast<int64_t>(std::clamp(value, -LargestLong, LargestLong));
}

float JSONValue::AsFloat() const { return static_cast<float>(AsDouble()); }

double JSONValue::AsDouble() const {
    const auto* exact = std::get_if<int64_t>(&_value);
    return exact ? static_cast<double>(*exact) : Read<double>("a number");
}

std::string JSONValue::AsString() const { return Read<std::string>("a text"); }

JSONArray JSONValue::AsArray() const { return IsNull() ? JSONArray() : *Read<ArrayPointer>("an array"); }

JSONObject JSONValue::AsObject() const { return IsNull() ? JSONObject() : *Read<ObjectPointer>("an object"); }

std::string JSONValue::ToString() const { return std::visit(Writer(), _value); }

bool JSONValue::operator==(const JSONValue& other) const { return ToString() == other.ToString(); }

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

bool JSONObject::Remove(std::string_view key) {
    return std::erase_if(_members, [&](const Member& member) { return member.first == key; }) > 0;
}

bool JSONObject::ContainsKey(std::string_view key) const {
    return std::ranges::find(_members, key, &Member::first) != _members.end();
}

JSONValue JSONObject::Get(std::string_view key) const {
    const auto member = std::ranges::find(_members, key, &Member::first);
    return member == _members.end() ? JSONValue() : member->second;
}

std::optional<JSONObject> JSONObject::GetObject(std::string_view key) const {
    const JSONValue value = Get(key);
    return value.IsNull() ? std::nullopt : std::optional(value.AsObject());
}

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

void JSONObject::Read(std::string_view key, std::string& field) const {
    if (ContainsKey(key)) field = GetString(key);
}

}  // namespace Engine
