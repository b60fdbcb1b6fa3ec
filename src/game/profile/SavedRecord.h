#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/DateTime.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Text.h"

/// Reads saved JSON so that a damaged member costs only itself.
///
/// A reader rejects a value by throwing `JSONError`, as the `To...` functions and `JSONValue` do. The nearest enclosing
/// `Read...` call logs the member, skips it and goes on.
namespace GameCore::SavedRecord {

/// More than any play can count up to; a saved counter above it is damage.
inline constexpr int MaxCount = 1'000'000;

using ValueReader = std::function<void(const Engine::JSONValue& value)>;
using MemberReader = std::function<void(const std::string& name, const Engine::JSONValue& value)>;

/// A saved counter, read in 0 to `MaxCount`.
int ReadCount(std::string_view key);
/// Adds to a saved counter, stopping at `MaxCount`, and gives the new count.
int CountUp(std::string_view key, int amount = 1);

/// The date saved as text under a preference key; none without one, and none for a text that is no date, which is
/// told once as read as `readsAs`.
std::optional<Engine::DateTime> ReadDate(std::string_view key, std::string_view readsAs);

/// The saved integer if it is the number of one of `members`; none without one, and none for any other value, which is
/// told once.
std::optional<int> ReadChoice(std::string_view key, const std::vector<std::pair<int, std::string>>& members);
/// A flag saved as 1 for on and 0 for off, read as the choice of those two: on only for 1, and any other value reads
/// as off and is told once.
bool ReadFlag(std::string_view key);
/// A choice saved as the number of a member of `E`, read as `ReadChoice` above.
template <Engine::NamedEnum E>
std::optional<E> ReadChoice(std::string_view key) {
    std::vector<std::pair<int, std::string>> members;
    for (const E value : Engine::EnumValues<E>())
        members.emplace_back(static_cast<int>(value), Engine::EnumName(value));
    const auto saved = ReadChoice(key, members);
    return saved ? std::optional(static_cast<E>(*saved)) : std::nullopt;
}

/// The `Engine::Notices` name kept when a saved block could not be read whole, so that something saved may have been
/// lost.
inline constexpr std::string_view DamagedNotice = "SavedGamePartlyDamaged";

/// Hands the object saved under a preference key to `read`; nothing happens without the key. A text that is not JSON
/// throughout is handed over with what parses of it: each member that does not is left out, and told. If any of it was
/// unreadable, the text goes to the log (the start of a long one) and is kept beside the save, since the next save
/// overwrites it, and the player is to be told (`DamagedNotice`) unless an earlier start kept the same text.
void Load(std::string_view key, const std::function<void(const Engine::JSONObject& json)>& read);

/// Runs a reader, and logs under `name` what it rejects.
void ReadOrSkip(std::string_view name, const std::function<void()>& read);

/// These do nothing for an absent member, and leave the field alone for an unreadable one.
void Read(const Engine::JSONObject& json, std::string_view name, const ValueReader& read);
void Read(const Engine::JSONObject& json, std::string_view name, bool& field);
void Read(const Engine::JSONObject& json, std::string_view name, int& field, int min, int max);
/// From a date text.
void Read(const Engine::JSONObject& json, std::string_view name, Engine::DateTime& field);

/// Each member of an object, or element of an array, is read or skipped by itself.
void ReadMembers(const Engine::JSONValue& object, const MemberReader& read);
void ReadElements(const Engine::JSONValue& array, const ValueReader& read);

[[noreturn]] void Reject(const std::string& reason);

/// A number without a fraction, however it is written; not a null.
double ToWhole(const Engine::JSONValue& value);
int ToInt(const Engine::JSONValue& value, int min, int max);
/// For a number that serves as a member's name.
int NameToInt(std::string_view name, int min, int max);
Engine::DateTime ToDate(const Engine::JSONValue& text);

template <Engine::NamedEnum E>
E ToEnum(const std::string& name) {
    const auto value = Engine::ParseEnum<E>(name);
    if (!value) Reject("unknown name '" + Engine::Text::Excerpt(name) + "'");
    return *value;
}

}  // namespace GameCore::SavedRecord
