#include "engine/canvas/graphics/Sprite.h"

#include "engine/canvas/drawing/SvgFile.h"
#include "engine/content/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace Engine {

struct Sprite::Source {
    std::string name;
    std::optional<SvgFile> file;  ///< The solid sprite has none.
};

namespace {

constexpr std::string_view SolidName = "solid";

Static<std::map<std::string, Sprite, std::less<>>> loaded;

SvgFile OpenFile(std::string_view name) { return SvgFile(fmt::format("sprites/{}.svg", name)); }

}  // namespace

REGISTER_CONTENT("sprites", ".svg", [](const std::string& name) { OpenFile(name).ReportUnsupported(); });

Sprite Sprite::Load(std::string_view name) {
    if (const auto found = loaded->find(name); found != loaded->end()) return found->second;
    const auto source = std::make_shared<Source>();
    source->name = name;
    if (name != SolidName) {
        try {
            source->file = OpenFile(name);
        } catch (const ContentError& error) {
            // A picture cut short, or one that is not a picture, is told once and shows as none. Asked for again by
            // each screen, gift or text that shows it, it would fail each of them, and leave the button that opens
            // one doing nothing.
            Log::Error(error.what());
            return (*loaded)[source->name] = Sprite();
        }
    }
    return (*loaded)[source->name] = Sprite(source);
}

Sprite Sprite::Solid() { return Load(SolidName); }

Sprite Sprite::FromContent(const ContentNode& name) {
    if (name.IsNull()) return {};
    if (name.Text() != SolidName && !loaded->contains(name.Text())) {
        try {
            Content::Resolve(name, "sprites", ".svg");
        } catch (const ContentError& error) {
            // A picture that is not there is told and shows as none, as one that cannot be read does: it ends no step
            // of loading.
            Log::Error(error.what());
            return {};
        }
    }
    return Load(name.Text());
}

bool Sprite::IsSolid() const { return _source && !_source->file; }

const std::string& Sprite::Name() const {
    static const std::string none;
    return _source ? _source->name : none;
}

Vector2 Sprite::Size() const {
    if (!_source) return {};
    return IsSolid() ? Vector2(1.0f) : _source->file->Size();
}

Insets Sprite::Border() const { return _source && _source->file ? _source->file->Slices() : Insets(); }

Vector2 Sprite::Pivot() const { return _source && _source->file ? _source->file->Pivot() : Vector2(0.5f); }

Pixels Sprite::Rasterise(Vector2Int size) const {
    if (_source && _source->file) return _source->file->Rasterise(size);
    Pixels pixels = Pixels::Blank(size);
    if (IsSolid()) std::ranges::fill(pixels.rgba, 255);
    return pixels;
}

}  // namespace Engine
