#include "engine/canvas/text/Typography.h"

#include "engine/content/Content.h"
#include "engine/content/Fields.h"
#include "engine/content/ObjectPlan.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"

namespace Engine {

namespace {

template <class T>
using Table = std::map<std::string, T, std::less<>>;

/// Each entry is read on its own: one that cannot be read (a size that is no number, a material that is not there) is
/// logged once, keeps its default and is named in `unread`, so that it costs only the texts that name it and not every
/// text on every frame.
template <class T>
Table<T> ReadTable(std::string_view path, T (*read)(const std::string& name, const ContentNode& node),
                   std::vector<std::string>* unread = nullptr) {
    Table<T> table;
    const ContentNode file = Content::ReadYaml(path);
    for (const auto& [name, node] : file.Entries()) {
        T& entry = table[name.Text()];
        bool isRead = false;
        LogMistakes([&] {
            entry = read(name.Text(), node);
            isRead = true;
        });
        if (!isRead && unread) unread->push_back(name.Text());
    }
    return table;
}

template <class T>
const T& Find(const Table<T>& table, std::string_view what, const ContentNode& name) {
    if (const auto found = table.find(name.Text()); found != table.end()) return found->second;
    const auto names = table | std::views::keys;
    name.FailUnknown(what, name.Text(), {names.begin(), names.end()});
}

FontMaterial ReadMaterial(const std::string& name, const ContentNode& node) {
    node.AllowKeys({"outline", "outlineColor", "shadow", "shadowColor"});
    return {name, node["outline"].Or(0.0f), node["outlineColor"].Or(Color::Black), node["shadow"].Or(Vector2()),
            node["shadowColor"].Or(Color::Clear)};
}

LabelStyle ReadStyle(const std::string&, const ContentNode& node) {
    node.AllowKeys({"size", "bold", "upper", "letterSpacing", "lineSpacing", "color", "material"});
    return {.size = node.Require("size").As<float>(),
            .bold = node["bold"].Or(false),
            .upper = node["upper"].Or(false),
            .letterSpacing = node["letterSpacing"].Or(0.0f),
            .lineSpacing = node["lineSpacing"].Or(1.0f),
            .color = node["color"].Or(Color::White),
            .material = node["material"].Or(FontMaterial())};
}

std::vector<Sprite> ReadSprites(const std::string&, const ContentNode& node) {
    // A picture that cannot be read (cut short, not a picture) is logged and shows as none, as an image's does: the
    // table is read on the first text that shows a sprite, and failing it would fail every such text on every frame.
    const std::vector<ContentNode> items = node.IsList() ? node.Items() : std::vector{node};
    std::vector<Sprite> sprites(items.size());
    for (std::size_t index = 0; index < items.size(); index++) {
        LogMistakes([&] { sprites[index] = items[index].As<Sprite>(); });
    }
    return sprites;
}

constexpr std::string_view MaterialsFile = "canvas/font-materials.yaml";
constexpr std::string_view StylesFile = "canvas/label-styles.yaml";

struct Fonts {
    ContentNode files = Content::ReadYaml("canvas/fonts.yaml");
    Font regular{files.Require("regular").Text()};
    Font bold{files.Require("bold").Text()};
};
struct Materials {
    Table<FontMaterial> table = ReadTable(MaterialsFile, ReadMaterial);
};
/// A style that cannot be read is drawn as `body`, and `body` itself, if it cannot be read, as white text of the
/// default size.
struct Styles {
    Styles() {
        std::vector<std::string> unread;
        table = ReadTable(StylesFile, ReadStyle, &unread);
        if (const auto found = table.find("body"); found == table.end()) {
            Log::Error("{}: there is no style 'body', which a label that names none has", Content::Named(StylesFile));
        } else if (std::ranges::find(unread, "body") == unread.end()) {
            body = found->second;
        }
        for (const std::string& name : unread) table[name] = body;
    }

    Table<LabelStyle> table;
    LabelStyle body{.color = Color::White};
};
struct InlineSprites {
    Table<std::vector<Sprite>> table = ReadTable("canvas/inline-sprites.yaml", ReadSprites);
};

Static<Fonts> fonts;
Static<Materials> materials;
Static<Styles> styles;
Static<InlineSprites> inlineSprites;

void CheckTables(const std::string&) {
    *fonts;
    *materials;
    *styles;
    *inlineSprites;
}

ContentNode NameFromCode(std::string_view file, std::string_view name) {
    return ContentNode::At(std::string(file), 1).WithText(std::string(name));
}

}  // namespace

REGISTER_CONTENT("canvas", ".yaml", CheckTables);

FontMaterial FontMaterial::FromContent(const ContentNode& name) {
    return name.IsNull() ? FontMaterial() : Find(materials->table, "font material", name);
}

FontMaterial FontMaterial::Named(std::string_view name) { return FromContent(NameFromCode(MaterialsFile, name)); }

LabelStyle LabelStyle::FromContent(const ContentNode& name) { return Find(styles->table, "label style", name); }

LabelStyle LabelStyle::Named(std::string_view name) { return FromContent(NameFromCode(StylesFile, name)); }

const Font& Typography::GetFont(bool bold) { return bold ? fonts->bold : fonts->regular; }

const LabelStyle& Typography::DefaultStyle() { return styles->body; }

Sprite Typography::InlineSprite(const std::string& name, int index) {
    const auto [entry, isUnknown] = inlineSprites->table.try_emplace(name);
    if (isUnknown) Log::Error("canvas/inline-sprites.yaml has no sprite '{}'", name);
    const std::vector<Sprite>& sprites = entry->second;
    if (sprites.empty()) return {};
    return sprites[index >= 0 && index < std::ssize(sprites) ? index : 0];
}

}  // namespace Engine
