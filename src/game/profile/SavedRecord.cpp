#include "game/profile/SavedRecord.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/ranges.h>

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Notices.h"
#include "engine/storage/Preferences.h"

namespace GameCore::SavedRecord {

using namespace Engine;

namespace {

Static<int> skippedCount;

/// Deeper text is not salvaged, so that damage cannot exhaust the stack.
constexpr int MaxSalvageDepth = 128;
/// Damaged texts kept beside the save; past this many, the log alone keeps one.
constexpr int MaxKeptAside = 1000;

/// Reads what it can of a JSON text that does not parse whole. A member or element is the text up to the next comma
/// or closing bracket outside texts and brackets; one that does not parse is salvaged in turn if it is an object or an
/// array, and is otherwise lost: a member is left out and an element reads as null, so that the others keep their
/// places. The names of what was lost go to `lost`.
class Salvager {
public:
    Salvager(std::string_view text, std::vector<std::string>& lost) : _text(text), _lost(lost) {}

    /// None when the text does not start as an object.
    std::optional<JSONObject> Object(int depth) {
        if (!Take('{')) return std::nullopt;
        JSONObject object;
        while (!AtEnd() && !Take('}')) {
            if (Take(',')) continue;
            const std::string_view keyText = Span(":,}");
            const auto key = JSONValue::Parse(keyText);
            if (!key || !key->IsString() || !Take(':')) {
                _lost.push_back(Text::Excerpt(keyText));
                Take(':');
                Span(",}");
                continue;
            }
            const std::string name = key->AsString();
            if (const auto value = Value(Span(",}"), name, depth)) object.Add(name, *value);
        }
        return object;
    }

private:
    std::optional<JSONValue> Array(const std::string& name, int depth) {
        if (!Take('[')) return std::nullopt;
        JSONArray elements;
        while (!AtEnd() && !Take(']')) {
            if (Take(',')) continue;
            const std::string element = fmt::format("[{}]", elements.size());
            elements.push_back(Value(Span(",]"), element, depth).value_or(nullptr));
        }
        return elements;
    }

    std::optional<JSONValue> Value(std::string_view text, const std::string& name, int depth) {
        if (auto value = JSONValue::Parse(text)) return value;
        if (depth < MaxSalvageDepth) {
            std::vector<std::string> lost;
            Salvager inner(text, lost);
            std::optional<JSONValue> salvaged = inner.Object(depth + 1);
            if (!salvaged) salvaged = Salvager(text, lost).Array(name, depth + 1);
            if (salvaged) {
                for (const std::string& part : lost) _lost.push_back(name + (part.starts_with('[') ? "" : ".") + part);
                return salvaged;
            }
        }
        _lost.push_back(Text::Excerpt(name));
        return std::nullopt;
    }

    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(_text[_at]))) ++_at;
    }

    bool AtEnd() const { return _at >= _text.size(); }

    bool Take(char wanted) {
        SkipSpace();
        if (AtEnd() || _text[_at] != wanted) return false;
        ++_at;
        return true;
    }

    /// The text from here to the first of `stops` outside texts and brackets, which is left to be taken.
    std::string_view Span(std::string_view stops) {
        SkipSpace();
        const size_t start = _at;
        int nesting = 0;
        for (; !AtEnd(); ++_at) {
            const char c = _text[_at];
            if (nesting == 0 && stops.find(c) != std::string_view::npos) break;
            if (c == '"') {
                for (++_at; !AtEnd() && _text[_at] != '"'; ++_at)
                    if (_text[_at] == '\\') ++_at;
                if (AtEnd()) break;
            } else if (c == '{' || c == '[') {
                ++nesting;
            } else if ((c == '}' || c == ']') && nesting > 0) {
                --nesting;
            }
        }
        return _text.substr(start, std::min(_at, _text.size()) - start);
    }

    std::string_view _text;
    std::vector<std::string>& _lost;
    size_t _at = 0;
};

/// Keeps a damaged text, which the next save overwrites, beside the save as `preferences.damaged-N.txt`: the key on
/// the first line, then the text as it was. N is the first number that no file has; a text kept already is not kept
/// twice. False for such a text, which an earlier start found: its damage is no news.
bool KeepAside(std::string_view key, const std::string& text) {
    if (!DataFolder::IsOpen()) return true;
    const std::string content = fmt::format("{}\n{}", key, text);
    for (int number = 1; number <= MaxKeptAside; ++number) {
        const std::string name = fmt::format("preferences.damaged-{}.txt", number);
        if (!DataFolder::Exists(name)) {
            if (DataFolder::Write(name, content)) Log::Info("The saved \"{}\" is kept as it was in {}.", key, name);
            return true;
        }
        if (DataFolder::Read(name) == content) return false;
    }
    return true;
}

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
        auto json = JSONObject::Parse(text);
        if (!json) {
            std::vector<std::string> lost;
            json = Salvager(text, lost).Object(0);
            if (!json) Reject("not a JSON object");
            ++*skippedCount;
            Log::Warning("The saved \"{}\" is not JSON throughout; what parses of it is read.", key);
            for (const std::string& name : lost)
                Log::Warning("Skipped the saved \"{}\": it is not JSON", Text::Excerpt(name));
        }
        read(*json);
    });
    if (*skippedCount != skippedBefore) {
        Log::Warning("The saved \"{}\" could not be read whole. It was: {}", key, Text::Excerpt(text));
        if (KeepAside(key, text)) Notices::Keep(DamagedNotice);
    }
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
