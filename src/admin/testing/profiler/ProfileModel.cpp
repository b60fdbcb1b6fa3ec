/*
 * Turns a fixed table of profiler counters into recorded stats and formats their values as text.
 * Stats() is the way in: it builds the tracks on the first call and starts their recorders, and
 * does the latter again after OnDisabled has disposed of them. GetFormattedValue then takes the
 * last sample or the average, subtracts the baseline if one is saved, and hands the difference to
 * the stat's formatter. The formatters look at the baseline themselves, because it decides whether
 * a plus sign is shown.
 */
#include "admin/testing/profiler/ProfileModel.h"

#include <cmath>

#include "engine/content/Fields.h"
#include "engine/core/Text.h"

using namespace Engine;

namespace Template::ProfileDisplay {
namespace {

constexpr double BytesInMegabyte = 1024.0 * 1024.0;
constexpr double NsInMs = 1'000'000.0;

struct StatDefinition {
    const char* statName;
    const char* displayName;  ///< none for the counter's own name
    ProfilerCategory category;
    int page;
    int capacity;
    ProfileModel::StatTrack::FormatterFunction formatter;
};

// The order here is the order of Stats(), and so of the rows on a page. A counter may stand in
// several rows: the CPU total frame time is recorded twice, once shown as a rate and once as
// milliseconds.
std::vector<StatDefinition> Definitions() {
    constexpr auto Render = ProfilerCategory::Render;
    constexpr auto Memory = ProfilerCategory::Memory;
    using M = ProfileModel;
    return {
        {"SetPass Calls Count", nullptr, Render, 0, 1, M::NoFormatting},
        {"Draw Calls Count", nullptr, Render, 0, 1, M::NoFormatting},
        {"Total Batches Count", nullptr, Render, 0, 1, M::NoFormatting},
        {"Shadow Casters Count", nullptr, Render, 0, 1, M::NoFormatting},
        {"Triangles Count", nullptr, Render, 0, 1, M::FormatToK},
        {"Vertices Count", nullptr, Render, 0, 1, M::FormatToK},
        {"Gfx Used Memory", nullptr, Memory, 0, 1, M::FormatBytesToMb},
        {"CPU Total Frame Time", "FPS", Render, 1, 200, M::FormatNsToFps},
        {"CPU Total Frame Time", nullptr, Render, 1, 200, M::FormatNsToMs},
        {"GPU Frame Time", nullptr, Render, 1, 200, M::FormatNsToMs},
        {"CPU Main Thread Frame Time", nullptr, ProfilerCategory::Internal, 1, 200, M::FormatNsToMs},
        {"CPU Render Thread Frame Time", nullptr, Render, 1, 200, M::FormatNsToMs},
        {"Total Used Memory", nullptr, Memory, 2, 1, M::FormatBytesToMb},
        {"Video Used Memory", nullptr, Memory, 2, 1, M::FormatBytesToMb},
        {"Texture Count", nullptr, Memory, 2, 1, M::NoFormatting},
        {"Texture Memory", nullptr, Memory, 2, 1, M::FormatBytesToMb},
        {"Mesh Count", nullptr, Memory, 2, 1, M::NoFormatting},
        {"Mesh Memory", nullptr, Memory, 2, 1, M::FormatBytesToMb},
        {"Material Count", nullptr, Memory, 2, 1, M::NoFormatting},
        {"Material Memory", nullptr, Memory, 2, 1, M::FormatBytesToMb},
    };
}

}  // namespace

REGISTER_TYPE(ProfileModel, Component);

void ProfileModel::Describe(Fields<ProfileModel>& fields) {}

void ProfileModel::StatTrack::Start() {
    Recorder = ProfilerRecorder::StartNew(Category, StatName, Capacity, ProfilerRecorderOptions);
}

int64_t ProfileModel::StatTrack::CalculateAverage() const {
    const int count = Recorder.Count();
    // Before the first sample there is nothing to divide by.
    if (count == 0) return 0;
    int64_t sum = 0;
    for (int i = 0; i < count; i++) sum += Recorder.GetSample(i);
    // Integer division drops the fraction: samples of 10 and 11 average to 10.
    return sum / count;
}

int64_t ProfileModel::StatTrack::CurrentValue() const {
    return Capacity < 2 ? Recorder.LastValue() : CalculateAverage();
}

std::string ProfileModel::StatTrack::GetFormattedValue() const {
    if (!Recorder.IsRunning()) return "-";
    // With a baseline of 100 and a current value of 105 the formatter gets 5, not 105; without a
    // baseline it gets the value itself.
    const int64_t value = CurrentValue() - SavedZeroValue.value_or(0);
    return Formatter(*this, value);
}

std::vector<ProfileModel::StatTrack>& ProfileModel::Stats() {
    if (_stats.empty()) {
        for (const StatDefinition& definition : Definitions()) {
            // The reference is used only within this pass, since the next emplace_back may move
            // the elements.
            StatTrack& stat = _stats.emplace_back();
            stat.Category = definition.category;
            stat.StatName = definition.statName;
            stat.Capacity = definition.capacity;
            stat.Formatter = definition.formatter;
            stat.DisplayName = definition.displayName ? definition.displayName : definition.statName;
            stat.DisplayPage = definition.page;
        }
    }
    // The exchange sets the flag and returns its old value, so repeated calls, such as one every
    // frame, do not restart the recorders.
    if (!std::exchange(_statsStarted, true)) {
        for (StatTrack& stat : _stats) stat.Start();
    }
    return _stats;
}

void ProfileModel::OnDisabled() {
    // The tracks themselves stay, and with them any saved baseline; only the recordings end.
    for (StatTrack& stat : _stats) stat.Dispose();
    _statsStarted = false;
}

std::string ProfileModel::_numberFormatter(double value, int decimals) {
    // One decimal gives the pattern "N1"; 1234567.8 then comes out as "1 234 567.8".
    const std::string pattern = "N" + std::to_string(decimals);
    return Text::Replace(Text::Invariant(value, pattern), ",", " ");
}

std::string ProfileModel::FormatSign(const StatTrack& stat, int64_t value) {
    // A negative difference brings its own minus sign from the number formatting.
    return stat.SavedZeroValue && value >= 0 ? "+" : "";
}

std::string ProfileModel::NoFormatting(const StatTrack& stat, int64_t value) {
    return FormatSign(stat, value) + std::to_string(value);
}

std::string ProfileModel::FormatToK(const StatTrack& stat, int64_t value) {
    // 1500 becomes "1.5k", or "+1.5k" as a difference from a baseline.
    return FormatSign(stat, value) + _numberFormatter(static_cast<double>(value) / 1000.0, 1) + "k";
}

std::string ProfileModel::FormatBytesToMb(const StatTrack& stat, int64_t value) {
    return FormatSign(stat, value) + _numberFormatter(static_cast<double>(value) / BytesInMegabyte, 0) + " Mb";
}

std::string ProfileModel::FormatNsToMs(const StatTrack& stat, int64_t value) {
    // 16600000 ns is 16.6 ms and reads "16.60 ms".
    return FormatSign(stat, value) + _numberFormatter(static_cast<double>(value) / NsInMs, 2) + " ms";
}

std::string ProfileModel::FormatNsToFps(const StatTrack& stat, int64_t value) {
    // A frame time of none, zero or below has no rate.
    const double ms = static_cast<double>(value) / NsInMs;
    // Without a baseline the value is the frame time itself: 16 ms gives 1000 / 16, shown as
    // "62.5".
    if (!stat.SavedZeroValue) return ms > 0.0 ? _numberFormatter(1000.0 / ms, 1) : "-";
    const double zeroMs = static_cast<double>(*stat.SavedZeroValue) / NsInMs;
    // Here ms is a difference, so zeroMs + ms is the current frame time. Both times must be
    // positive for their rates to exist.
    if (zeroMs <= 0.0 || zeroMs + ms <= 0.0) return "-";
    // The difference of the rates, 1000 / (zeroMs + ms) - 1000 / zeroMs, reduces to -1000 * ms /
    // divisor. From 20 ms to 25 ms, ms is 5 and the divisor 500, which gives -10: from 50 frames a
    // second down to 40.
    const double divisor = zeroMs * (zeroMs + ms);
    // A longer frame is a lower rate: the sign is that of the rate's change, not the time's.
    const double fpsDifference = -1000.0 * ms / divisor + 0.0;
    // Adding 0.0 has turned the negative zero of an unchanged time into a plain zero, so that case
    // reads as a plus.
    return (fpsDifference >= 0.0 ? "+" : "") + Text::Invariant(fpsDifference, "F1");
}

}  // namespace Template::ProfileDisplay
