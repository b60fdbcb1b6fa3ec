#include "engine/canvas/drawing/SvgFile.h"

#include <SDL_image.h>

#include <atomic>

#include "engine/canvas/drawing/PictureCache.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Process.h"
#include "engine/core/Text.h"

namespace Engine {

namespace {

constexpr std::string_view RootTag = "<svg";
constexpr std::string_view RootEnd = "</svg>";
constexpr std::string_view Unsupported[] = {"<text",   "<use",     "<image", "<clipPath", "<mask",
                                            "<filter", "<pattern", "rgba(",  "hsl("};
constexpr std::string_view GradientLengths[] = {"x1", "y1", "x2", "y2", "cx", "cy", "fx", "fy", "r"};
constexpr size_t HexDigitsWithAlpha = 8;

std::atomic<int> rasterised = 0;

std::string_view TagAt(std::string_view text, size_t start) {
    return text.substr(start, text.find('>', start) - start);
}

/// A part of `tag`, without the quotes; empty if it has no such attribute.
std::string_view Attribute(std::string_view tag, std::string_view name) {
    const std::string opening = fmt::format("{}=", name);
    for (size_t found = tag.find(opening); found != tag.npos; found = tag.find(opening, found + 1)) {
        const std::string_view quoted = tag.substr(found + opening.size());
        if (found == 0 || !Text::IsBlank(tag.substr(found - 1, 1)) || quoted.empty()) continue;
        return quoted.substr(1, quoted.find(quoted.front(), 1) - 1);
    }
    return {};
}

/// Empty unless all words are numbers.
std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : Text::SplitNonEmpty(Text::Replace(text, ",", " "), ' ')) {
        const std::optional<float> number = Text::ParseFloat(word);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

/// The rasteriser takes a gradient's shares of its shape only as percentages.
void SpellSharesAsPercentages(std::string& text) {
    for (size_t start = text.find("Gradient "); start != text.npos; start = text.find("Gradient ", start + 1)) {
        if (Attribute(TagAt(text, start), "gradientUnits") == "userSpaceOnUse") continue;
        for (const std::string_view name : GradientLengths) {
            const std::string_view value = Attribute(TagAt(text, start), name);
            if (const std::optional<float> share = Text::ParseFloat(value)) {
                text.replace(value.data() - text.data(), value.size(), fmt::format("{:f}%", *share * 100.0f));
            }
        }
    }
}

size_t FindColorWithAlpha(std::string_view text) {
    for (size_t start = text.find("\"#"); start != text.npos; start = text.find("\"#", start + 1)) {
        const size_t digits = start + 2;
        if (text.find_first_not_of("0123456789abcdefABCDEF", digits) == digits + HexDigitsWithAlpha) return start;
    }
    return text.npos;
}

/// Copies a band of the picture that starts `firstRow` down into `pixels`, each colour weighed by its alpha.
void PremultiplyInto(const SDL_Surface& surface, Pixels& pixels, int firstRow) {
    for (int y = 0; y < std::min(pixels.size.y - firstRow, surface.h); y++) {
        for (int x = 0; x < std::min(pixels.size.x, surface.w); x++) {
            const auto* from = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * Pixels::Channels;
            uint8_t* to = pixels.At(x, firstRow + y);
            for (int channel = 0; channel < 3; channel++) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
}

/// The most rows of each band that a large picture is drawn in, all of a like height. Each band reads and lays out the
/// whole document again, a fraction of a millisecond, and the rest of its cost goes with its rows: a backdrop of
/// 1280x720 takes about 26 ms whole, and a band of its rows about 3.5 ms on each of several threads. The bands go by
/// the size alone, so that the pixels are the same however many threads draw them.
constexpr int BandRows = 96;

}  // namespace

SvgFile::SvgFile(std::string path) : _path(std::move(path)), _text(Content::ReadText(_path)) {
    SpellSharesAsPercentages(_text);
    const ContentNode file = ContentNode::At(_path, 1);
    const std::string_view root = TagAt(_text, std::min(_text.find(RootTag), _text.size()));

    const std::vector<float> box = Numbers(Attribute(root, "viewBox"));
    if (box.size() == 4) _viewBox = {box[0], box[1], box[2], box[3]};
    if (_viewBox.IsEmpty()) file.Fail("the svg tag needs a viewBox");
    // A file cut short is drawn as far as it goes: a picture, but not the one asked for.
    if (!root.ends_with('/') && _text.find(RootEnd, root.data() - _text.data()) == _text.npos) {
        file.Fail("the svg tag is never closed");
    }

    if (const std::string_view slices = Attribute(root, "data-slice"); !slices.empty()) {
        const std::optional<Insets> insets = Insets::FromList(Numbers(slices));
        if (!insets) file.Fail("data-slice takes one, two or four numbers");
        _slices = *insets;
    }
    if (const std::string_view pivot = Attribute(root, "data-pivot"); !pivot.empty()) {
        const std::vector<float> point = Numbers(pivot);
        if (point.size() != 2) file.Fail("data-pivot takes two numbers");
        _pivot = Vector2(point[0] - _viewBox.x, _viewBox.YMax() - point[1]) / Size();
    }
}

void SvgFile::ReportUnsupported() const {
    const auto report = [this](size_t place, std::string_view what) {
        if (place == _text.npos) return;
        const auto line = std::count(_text.begin(), _text.begin() + place, '\n') + 1;
        Log::Error("{}:{}: {} cannot be drawn", Content::Named(_path), line, what);
    };
    for (const std::string_view feature : Unsupported) report(_text.find(feature), fmt::format("'{}'", feature));
    report(FindColorWithAlpha(_text), "a colour with alpha (use an opacity attribute)");
    // The rasteriser reads memory that it never wrote while it dashes some lines drawn large, so that the picture comes
    // out differently from run to run, at times with a stripe across it, and is kept so.
    report(_text.find("stroke-dasharray"), "a dashed stroke (draw each dash as a path of its own)");
}

Pixels SvgFile::Rasterise(Vector2Int size) const {
    // The root becomes a group of a new document, so that it fills whole pixels whatever size it states itself.
    const Vector2 scale = Vector2(size) / Size();
    const std::string transform =
        fmt::format("scale({:f} {:f}) translate({:f} {:f})", scale.x, scale.y, -_viewBox.x, -_viewBox.y);
    const std::string_view body = std::string_view(_text).substr(_text.find(RootTag) + RootTag.size());

    // Kept between runs by all that decides its pixels: the document, which holds the size, the rasteriser, and the
    // way its pixels are taken, whose number must change with `PremultiplyInto` and with `BandRows`.
    const bool kept = static_cast<int64_t>(size.x) * size.y >= PictureCache::KeptArea;
    const SDL_version* rasteriser = IMG_Linked_Version();
    const std::string key =
        kept ? fmt::format("{}.{}.{} 2\n<svg width=\"{}\" height=\"{}\"><g transform=\"{}\"><g{}", rasteriser->major,
                           rasteriser->minor, rasteriser->patch, size.x, size.y, transform, body)
             : "";
    if (kept) {
        if (std::optional<Pixels> found = PictureCache::Find(key, size)) return std::move(*found);
    }

    // A large picture is drawn in bands of rows, on as many threads as the game may use, so that a screen that first
    // shows its backdrop is not held up for the tens of milliseconds that drawing it on one would take.
    const int bands = kept ? std::max((size.y + BandRows - 1) / BandRows, 1) : 1;
    const int rows = (size.y + bands - 1) / bands;
    Pixels pixels = Pixels::Blank(size);
    std::vector<std::string> failures(bands);
    Process::ForEachInParallel(bands, [&](int band) {
        const int first = band * rows;
        const std::string document =
            fmt::format(R"(<svg width="{}" height="{}"><g transform="translate(0 {}) {}"><g{})", size.x,
                        std::min(rows, size.y - first), -first, transform, body);
        using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;
        using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
        const Stream stream(SDL_RWFromConstMem(document.data(), static_cast<int>(document.size())), SDL_RWclose);
        const Surface surface(IMG_LoadSVG_RW(stream.get()), SDL_FreeSurface);
        if (!surface) {
            failures[band] = SDL_GetError();
            return;
        }
        PremultiplyInto(*surface, pixels, first);
    });
    rasterised++;
    for (const std::string& failure : failures) {
        if (!failure.empty()) ContentNode::At(_path, 1).Fail(failure);
    }
    if (kept) PictureCache::Keep(key, pixels);
    return pixels;
}

int SvgFile::Rasterised() { return rasterised; }

}  // namespace Engine
