/*
 * Shared arithmetic, reporting and file access for the revenue trackers. Amounts come in as
 * floating-point dollars and are turned into whole cents or millionths for comparing and adding.
 * ReadRecords and WriteRecords keep a tracker's progress as a JSON list, and the set of files that
 * failed to write lives for the whole run, across the trackers.
 */
#include "services/analytics/trackers/Revenue.h"

#include <set>

#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"
#include "engine/storage/DataFolder.h"
#include "platform/CrashReporting.h"
#include "services/analytics/adapters/TenjinEvents.h"

using namespace Engine;

namespace GameCore::Revenue {
namespace {

constexpr double MicrosInAUnit = 1'000'000;
constexpr int64_t MicrosInACent = 10'000;
/// Beyond any revenue, and within what millionths count.
constexpr double LargestAmount = 1e12;

// Keeps the rounding below within int64_t: 1e12 dollars are 1e18 millionths, and the type holds
// about 9.2e18.
double Bounded(double amount) { return std::clamp(amount, -LargestAmount, LargestAmount); }

void WarnUnreadable(std::string_view file, std::string_view reason) {
    Log::Warning("Failed to load data: {}: {}", file, reason);
}

/// The files whose last write failed, named without a leading slash.
struct Unwritable {
    std::set<std::string, std::less<>> files;
};
Static<Unwritable> unwritable;

}  // namespace

int64_t ToMicros(double amount) { return std::llround(Bounded(amount) * MicrosInAUnit); }

double FromMicros(int64_t micros) { return static_cast<double>(micros) / MicrosInAUnit; }

// Rounds, since 0.29 * 100 comes out just under 29 in a double and cutting it off would give 28.
int64_t ToCents(double amount) { return std::llround(Bounded(amount) * 100); }

int64_t CentsToMicros(int64_t cents) { return cents * MicrosInACent; }

std::optional<double> ParsePrice(const std::string& price) {
    const auto amount = Text::ParseDouble(Text::Replace(price, "$", ""));
    // Infinity and NaN are turned away here, so they cannot spoil a running total.
    return amount && std::isfinite(*amount) ? amount : std::nullopt;
}

void Report(const std::string& analyticsEvent, const std::string& attributionEvent, double amount) {
    Platform::ICrashReporting::Current().LogEvent(analyticsEvent, {{"value", amount}, {"currency", Currency}});
    TenjinEvents::SendRevenueEvent(attributionEvent, amount);
}

void ReadRecords(std::string_view file, const std::function<void(const JSONObject&)>& visit) {
    const auto text = DataFolder::Read(file);
    // A missing file is normal before the first save and gives no warning.
    if (!text) return;
    const auto list = JSONValue::Parse(*text);
    if (!list || !list->IsArray()) return WarnUnreadable(file, "it holds no list");

    for (const JSONValue& record : list->AsArray()) {
        // The try stands inside the loop, so a damaged record costs only itself and the ones after
        // it are still visited.
        try {
            visit(record.AsObject());
        } catch (const JSONError& error) {
            WarnUnreadable(file, error.what());
        }
    }
}

// Without the slash, "/Revenue" and "Revenue" share one entry in the set of failed files.
void WriteRecords(std::string_view file, const std::vector<JSONValue>& records) {
    while (file.starts_with('/')) file.remove_prefix(1);
    auto& failed = unwritable->files;
    const auto known = failed.find(file);
    // The last argument is true only while the file is not known to fail, which keeps repeated
    // failures out of the log.
    if (DataFolder::Write(file, JSONValue(records).ToString(), known == failed.end())) {
        if (known != failed.end()) failed.erase(known);
    } else if (known == failed.end()) {
        failed.emplace(file);
    }
}

}  // namespace GameCore::Revenue
