#include "engine/canvas/graphics/Sprite.h"

#include <SDL_image.h>

#include "engine/canvas/drawing/Atlas.h"
#include "engine/content/Content.h"
#include "engine/core/Static.h"
#include "engine/core/Text.h"

namespace Engine {

struct Sprite::Source {
    std::string name;
    Vector2 size{1.0f};
    Insets border;
    Vector2 pivot{0.5f};
    std::string viewBox;
    std::string rest;  ///< The file from the end of the opening `svg` tag on.
};

namespace {

constexpr std::string_view SolidName = "solid";
constexpr int Channels = 4;

Static<std::map<std::string, Sprite, std::less<>>> loaded;

std::string_view Attribute(std::string_view tag, std::string_view name) {
    const size_t found = tag.find(fmt::format("{}=", name));
    if (found == tag.npos) return {};
    const std::string_view quoted = tag.substr(found + name.size() + 1);
    return quoted.empty() ? quoted : quoted.substr(1, quoted.find(quoted.front(), 1) - 1);
}

std::vector<float> Numbers(std::string_view text) {
    std::vector<float> numbers;
    for (const std::string& word : Text::SplitNonEmpty(Text::Replace(text, ",", " "), ' ')) {
        const std::optional<float> number = Text::ParseFloat(word);
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

Pixels Premultiplied(const SDL_Surface& surface, Vector2Int size) {
    Pixels pixels{size, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * Channels)};
    for (int y = 0; y < std::min(size.y, surface.h); y++) {
        const uint8_t* from = static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch;
        uint8_t* to = &pixels.rgba[static_cast<size_t>(y) * size.x * Channels];
        for (int x = 0; x < std::min(size.x, surface.w); x++, from += Channels, to += Channels) {
            for (int channel = 0; channel < 3; channel++) to[channel] = (from[channel] * from[3] + 127) / 255;
            to[3] = from[3];
        }
    }
    return pixels;
}

}  // namespace

REGISTER_CONTENT("sprites", ".svg", [](const std::string& name) { Sprite::Load(name); });

Sprite Sprite::Load(std::string_view name) {
    if (const auto found = loaded->find(name); found != loaded->end()) return found->second;

    Source source{.name = std::string(name)};
    if (name != SolidName) {
        const std::string path = fmt::format("sprites/{}.svg", name);
        const std::string file = Content::ReadText(path);
        const size_t start = std::min(file.find("<svg"), file.size());
        const std::string_view tag = std::string_view(file).substr(start, file.find('>', start) - start);
        const ContentNode where = ContentNode::At(path, 1);

        source.viewBox = Attribute(tag, "viewBox");
        const std::vector<float> box = Numbers(source.viewBox);
        if (box.size() != 4 || box[2] <= 0.0f || box[3] <= 0.0f) where.Fail("the svg tag needs a viewBox");
        source.size = {box[2], box[3]};
        if (const std::string_view slice = Attribute(tag, "data-slice"); !slice.empty()) {
            const std::optional<Insets> border = Insets::FromList(Numbers(slice));
            if (!border) where.Fail("data-slice takes one, two or four numbers");
            source.border = *border;
        }
        if (const std::string_view pivot = Attribute(tag, "data-pivot"); !pivot.empty()) {
            const std::vector<float> point = Numbers(pivot);
            if (point.size() != 2) where.Fail("data-pivot takes two numbers");
            source.pivot = {(point[0] - box[0]) / box[2], 1.0f - (point[1] - box[1]) / box[3]};
        }
        source.rest = file.substr(start + 4);
    }
    return (*loaded)[source.name] = Sprite(std::make_shared<const Source>(source));
}

Sprite Sprite::Solid() { return Load(SolidName); }

Sprite Sprite::FromContent(const ContentNode& name) {
    if (name.IsNull()) return {};
    if (name.Text() != SolidName && !loaded->contains(name.Text())) Content::Resolve(name, "sprites", ".svg");
    return Load(name.Text());
}

const std::string& Sprite::Name() const {
    static const std::string none;
    return _source ? _source->name : none;
}

Vector2 Sprite::Size() const { return _source ? _source->size : Vector2(); }

Insets Sprite::Border() const { return _source ? _source->border : Insets(); }

Vector2 Sprite::Pivot() const { return _source ? _source->pivot : Vector2(0.5f); }

Pixels Sprite::Rasterise(Vector2Int size) const {
    if (Name() == SolidName) return {size, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * Channels, 255)};

    // The file is wrapped, so that it fills whole pixels exactly whatever size and proportions it states itself.
    const std::vector<float> box = Numbers(_source->viewBox);
    const Vector2 scale = Vector2(size) / Size();
    const std::string document = fmt::format(
        R"svg(<svg width="{}" height="{}"><g transform="scale({:f} {:f}) translate({:f} {:f})"><g{}</g></g></svg>)svg",
        size.x, size.y, scale.x, scale.y, -box[0], -box[1], _source->rest);

    using Stream = std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)>;
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Stream stream(SDL_RWFromConstMem(document.data(), static_cast<int>(document.size())), SDL_RWclose);
    const Surface surface(IMG_LoadSVG_RW(stream.get()), SDL_FreeSurface);
    if (!surface) throw ContentError(fmt::format("sprites/{}.svg: {}", Name(), SDL_GetError()));
    return Premultiplied(*surface, size);
}

}  // namespace Engine
