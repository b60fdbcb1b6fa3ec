#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/ProfilerRecorder.h"
#include "engine/scene/Component.h"

namespace Template::ProfileDisplay {

/// Twenty of the engine's counters for the profiler overlay, each on a page and in a format of its own, with an
/// optional baseline from which differences are shown.
class ProfileModel : public Engine::Component {
public:
    /// One tracked counter.
    struct StatTrack {
        using FormatterFunction = std::function<std::string(const StatTrack&, int64_t)>;

        Engine::ProfilerCategory Category = Engine::ProfilerCategory::Render;
        std::string StatName;
        int Capacity = 1;  ///< samples kept; from 2 on the average of them is shown
        Engine::ProfilerRecorderOptions ProfilerRecorderOptions;
        FormatterFunction Formatter;
        Engine::ProfilerRecorder Recorder;
        std::string DisplayName;
        int DisplayPage = 0;
        std::optional<int64_t> SavedZeroValue;

        void Start();
        void StopRecording() { Recorder.Dispose(); }
        void Dispose() { Recorder.Dispose(); }

        /// The last value below 2 samples of capacity, else the integer average of those kept (0 without any).
        int64_t CurrentValue() const;
        int64_t CalculateAverage() const;
        void SaveCurrentValueAsZero() { SavedZeroValue = CurrentValue(); }
        void ResetSavedZeroValue() { SavedZeroValue.reset(); }
        /// "-" while the recorder is not running.
        std::string GetFormattedValue() const;
    };

    static void Describe(Engine::Fields<ProfileModel>& fields);

    /// Built on first use; starts their recorders when they are not recording.
    std::vector<StatTrack>& Stats();

    /// "+" when the stat has a baseline and the difference is not negative.
    static std::string FormatSign(const StatTrack& stat, int64_t value);
    static std::string NoFormatting(const StatTrack& stat, int64_t value);
    static std::string FormatToK(const StatTrack& stat, int64_t value);
    static std::string FormatBytesToMb(const StatTrack& stat, int64_t value);
    static std::string FormatNsToMs(const StatTrack& stat, int64_t value);
    static std::string FormatNsToFps(const StatTrack& stat, int64_t value);

protected:
    void OnDisabled() override;

private:
    /// Groups of three digits parted by a space, a point before the decimals.
    static std::string _numberFormatter(double value, int decimals);

    std::vector<StatTrack> _stats;
    bool _statsStarted = false;
};

}  // namespace Template::ProfileDisplay
