#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class JSONObject;
class JSONValue;
}  // namespace Engine

/// What the revenue trackers share. Amounts are US dollars.
namespace GameCore::Revenue {

inline constexpr const char* Currency = "USD";
/// More than any player's revenue: a saved total of dollars beyond it, or below 0, is damage.
inline constexpr float MaxSavedDollars = 1e7f;

/// Amounts are compared and summed in millionths, where cents add up exactly.
int64_t ToMicros(double amount);
double FromMicros(int64_t micros);
/// Whole cents: what an in-app price is, and what their total is kept in.
int64_t ToCents(double amount);
int64_t CentsToMicros(int64_t cents);

/// Reads "$1.99" or "1.99".
std::optional<double> ParsePrice(const std::string& price);

/// One amount to the crash reporter's analytics and to the second attribution SDK, each under its own name.
void Report(const std::string& analyticsEvent, const std::string& attributionEvent, double amount);

/// Visits the objects of a JSON list in the data folder. What cannot be read is warned of and skipped.
void ReadRecords(std::string_view file, const std::function<void(const Engine::JSONObject&)>& visit);
/// Replaces a file of the data folder with a JSON list. A file that cannot be written is logged at its first failure
/// only, until it has been written again: a folder that takes no files fails at every revenue, and the player has been
/// told already that nothing is saved.
void WriteRecords(std::string_view file, const std::vector<Engine::JSONValue>& records);

}  // namespace GameCore::Revenue
