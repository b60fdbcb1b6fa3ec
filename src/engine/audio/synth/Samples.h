#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Engine::Synth {

inline constexpr int SampleRate = 44100;  ///< Hz

inline size_t ToSampleCount(float seconds) { return static_cast<size_t>(std::lround(double{seconds} * SampleRate)); }
inline float DecibelsToGain(float decibels) { return std::pow(10.0f, decibels / 20.0f); }
inline int16_t ToSixteenBits(float value) { return static_cast<int16_t>(std::clamp(value, -1.0f, 1.0f) * INT16_MAX); }

/// Scales the values so that the highest is `peak`. A `drive` above 0 first squashes the high ones, which adds grit.
void SetPeak(std::span<float> values, float peak, float drive);

/// A stretch of sound at `SampleRate`. Full scale is -1..1.
struct Samples {
    int channels = 1;
    std::vector<float> values;  ///< channels interleaved

    float Peak() const;
    /// The root mean square: a measure of loudness.
    float Level() const;
    /// Writes a 16-bit wave file; throws if it cannot.
    void Save(const std::filesystem::path& file) const;
};

}  // namespace Engine::Synth
