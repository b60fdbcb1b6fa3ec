/*
 * Scales, measures and writes out float samples, which stay on a scale of -1 to 1 until `Save`
 * turns them into 16-bit integers. The header and the samples go out byte by byte, so the file is
 * the same whatever the byte order of the machine. Peak and level are taken over all channels
 * together.
 */
#include "engine/audio/synth/Samples.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "engine/core/Text.h"

namespace Engine::Synth {

namespace {

// A negative sample is widened with its sign, so its two low bytes are still its 16-bit form: -2
// goes out as FE FF.
void WriteLittleEndian(std::ostream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(value >> (8 * i)));
}

void WriteWaveHeader(std::ostream& out, int channels, uint32_t valueCount) {
    constexpr int BytesPerValue = 2;
    constexpr int FormatSize = 16;
    // 4 bytes for `WAVE`, 24 for the format chunk and 8 for the head of the data chunk.
    constexpr int HeaderRest = 36;
    constexpr int IntegerFormat = 1;
    const uint32_t dataSize = valueCount * BytesPerValue;

    out << "RIFF";
    WriteLittleEndian(out, HeaderRest + dataSize, 4);
    out << "WAVEfmt ";
    WriteLittleEndian(out, FormatSize, 4);
    WriteLittleEndian(out, IntegerFormat, 2);
    WriteLittleEndian(out, channels, 2);
    WriteLittleEndian(out, SampleRate, 4);
    WriteLittleEndian(out, SampleRate * channels * BytesPerValue, 4);
    WriteLittleEndian(out, channels * BytesPerValue, 2);
    WriteLittleEndian(out, 8 * BytesPerValue, 2);
    out << "data";
    WriteLittleEndian(out, dataSize, 4);
}

}  // namespace

void SetPeak(std::span<float> values, float peak, float drive) {
    float highest = 0.0f;
    for (float value : values) highest = std::max(highest, std::abs(value));
    // Silence has no peak to divide by.
    if (highest == 0.0f) return;

    if (drive <= 0.0f) {
        for (float& value : values) value *= peak / highest;
        return;
    }
    // The highest value still lands on `peak`. With a drive of 1, a value half as high comes out
    // at tanh(0.5) / tanh(1), about 0.61 of it.
    const float scale = peak / std::tanh(drive);
    for (float& value : values) value = scale * std::tanh(drive * value / highest);
}

float Samples::Peak() const {
    float peak = 0.0f;
    for (float value : values) peak = std::max(peak, std::abs(value));
    return peak;
}

float Samples::Level() const {
    if (values.empty()) return 0.0f;
    double energy = 0.0;
    for (float value : values) energy += value * value;
    return static_cast<float>(std::sqrt(energy / values.size()));
}

void Samples::Save(const std::filesystem::path& file) const {
    // Only WAV is written: a sound under another name would not be what its name says.
    if (Text::ToLower(file.extension().string()) != ".wav")
        throw std::runtime_error(file.string() + ": a sound is saved as WAV, named .wav");
    std::ofstream out(file, std::ios::binary);
    WriteWaveHeader(out, channels, values.size());
    for (float value : values) WriteLittleEndian(out, ToSixteenBits(value), 2);
    // A file that did not open leaves the stream failed as well, so this check covers opening and
    // writing.
    if (!out.flush()) throw std::runtime_error("Cannot write " + file.string());
}

}  // namespace Engine::Synth
