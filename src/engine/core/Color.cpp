/*
 * Converts between colours and text: hex digits or a lower-case name become a colour, and a colour
 * becomes upper-case hex. The reader takes its digits after a hash sign and the writers leave that
 * sign out, so their output needs a "#" in front to be read back.
 */
#include "engine/core/Color.h"

#include <charconv>
#include <utility>

#include <fmt/format.h>

namespace Engine {
namespace {

constexpr std::pair<std::string_view, Color> NamedColors[] = {
    {"white", Color::White}, {"black", Color::Black},     {"clear", Color::Clear},
    {"gray", Color::Gray},   {"grey", Color::Gray},       {"red", Color::Red},
    {"green", Color::Green}, {"blue", Color::Blue},       {"yellow", Color::Yellow},
    {"cyan", Color::Cyan},   {"magenta", Color::Magenta}, {"orange", Color::FromHex(0xFFA500)},
};

std::optional<Color> ParseHex(std::string_view digits) {
    const size_t size = digits.size();
    if (size != 3 && size != 4 && size != 6 && size != 8) return std::nullopt;

    // One digit per channel in the short forms, two in the long ones. "#F80" gives 15/15, 8/15 and
    // 0/15; alpha is not in the text and keeps the 1 that `channels` starts with.
    const size_t width = size <= 4 ? 1 : 2;
    Vector4 channels(1.0f);
    for (size_t channel = 0; channel < size / width; ++channel) {
        const char* begin = digits.data() + channel * width;
        unsigned value = 0;
        if (std::from_chars(begin, begin + width, value, 16).ptr != begin + width) return std::nullopt;
        channels[channel] = value / (width == 1 ? 15.0f : 255.0f);
    }
    return Color{channels.r, channels.g, channels.b, channels.a};
}

// Clamping first keeps each channel to two hex digits: 1.5 becomes 255, "FF".
int ToByte(float channel) { return RoundToInt(Clamp01(channel) * 255.0f); }

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    for (const auto& [name, color] : NamedColors) {
        if (name == text) return color;
    }
    return std::nullopt;
}

std::string ToHexRgb(Color color) {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

std::string ToHexRgba(Color color) { return fmt::format("{}{:02X}", ToHexRgb(color), ToByte(color.a)); }

}  // namespace Engine
