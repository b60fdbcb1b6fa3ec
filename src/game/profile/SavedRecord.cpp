#include "game/profile/SavedRecord.h"

#include <algorithm>
#include <cmath>

#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/storage/Preferences.h"

namespace GameCore::SavedRecord {

using namespace Engine;

namespace {

Static<int> skippedCount;

int CheckRange(double value, int min, int max) {
    if (value < min || value > max) Reject(fmt::format("{} is outside {} to {}", value, min, max));
    return static_cast<int>(value);
}

}  // namespace

int ReadCount(std::string_view key) { return Preferences::GetInt(key, 0, 0, MaxCount); }

int CountUp(std::string_view key, int amount) {
    const int count = std::clamp(static_cast<int64_t>(ReadCount(key)) + amount, int64_t{0}, int64_t{MaxCount});
    Preferences::SetInt(key, static_cast<int>(count));
    return static_cast<int>(count);
}

std::optional<DateTime> ReadDate(std::string_view key, std::string_view readsAs) {
    if (!Preferences::HasKey(key)) return std::nullopt;
    const auto date = DateTime::Parse(Preferences::GetString(key));
    if (!date) Preferences::ReportUnreadable(key, "a date", readsAs);
    return date;
}

std::optional<int> ReadChoice(std::string_view key, const std::vector<std::pair<int, std::string>>& members) {
    if (Preferences::TypeOf(key) == Preferences::ValueType::Int) {
        const int saved = Preferences::GetInt(key);
        if (std::ranges::find(members, saved, &std::pair<int, std::string>::first) != members.end()) return saved;
    }
    std::vector<std::string> known;
    for (const auto& [number, name] : members) known.push_back(fmt::format("{} ({})", number, name));
    Preferences::ReportUnreadable(key, fmt::format("one of {}", fmt::join(known, ", ")), "unset");
    return std::nullopt;
}

bool ReadFlag(std::string_view key) { return ReadChoice(key, {{0, "off"}, {1, "on"}}) == 1; }

void ReadOrSkip(std::string_view name, const std::function<void()>& read) {
    try {
        read();
    } catch (const JSONError& error) {
        ++*skippedCount;
        Log::Warning("Skipped the saved \"{}\": {}", Text::Excerpt(name), error.what());
    }
}

void Load(std::string_view key, const std::function<void(const JSONObject&)>& read) {
    if (!Preferences::HasKey(key)) return;

    const std::string text = Preferences::AsText(key);
    const int skippedBefore = *skippedCount;
    ReadOrSkip(key, [&] {
        const auto json = JSONObject::Parse(text);
        if (!json) Reject("not a JSON object");
        read(*json);
    });
    if (*skippedCount != skippedBefore)
        Log::Warning("The saved \"{}\" could not be read whole. It was: {}", key, Text::Excerpt(text));
}

void Read(const JSONObject& json, std::string_view name, const ValueReader& read) {
    if (json.ContainsKey(name)) ReadOrSkip(name, [&] { read(json.Get(name)); });
}

void Read(const JSONObject& json, std::string_view name, bool& field) {
    Read(json, name, [&](const JSONValue& value) { field = value.AsBool(); });
}

void Read(const JSONObject& json, std::string_view name, int& field, int min, int max) {
    Read(json, name, [&](const JSONValue& value) { field = ToInt(value, min, max); });
}

void Read(const JSONObject& json, std::string_view name, DateTime& field) {
    Read(json, name, [&](const JSONValue& value) { field = ToDate(value); });
}

void ReadMembers(const JSONValue& object, const MemberReader& read) {
    for (const JSONObject::Member& member : object.AsObject()) {
        ReadOrSkip(member.first, [&] { read(member.first, member.second); });
    }
}

void ReadElements(const JSONValue& array, const ValueReader& read) {
    for (const JSONValue& element : array.AsArray()) ReadOrSkip("element", [&] { read(element); });
}

void Reject(const std::string& reason) { throw JSONError(reason); }

double ToWhole(const JSONValue& value) {
    // Read as a number, a null would be 0.
    if (value.IsNull()) Reject("null is not a number");
    const double number = value.AsDouble();
    if (number != std::trunc(number)) Reject(fmt::format("{} is not a whole number", value.ToString()));
    return number;
}

int ToInt(const JSONValue& value, int min, int max) { return CheckRange(ToWhole(value), min, max); }

int NameToInt(std::string_view name, int min, int max) {
    const auto number = Text::ParseInt(name);
    if (!number) Reject(fmt::format("'{}' is no integer", Text::Excerpt(name)));
    return CheckRange(*number, min, max);
}

DateTime ToDate(const JSONValue& text) {
    const auto date = DateTime::Parse(text.AsString());
    if (!date) Reject("no date");
    return *date;
}

}  // namespace GameCore::SavedRecord
