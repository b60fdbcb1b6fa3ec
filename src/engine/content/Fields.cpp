/*
 * Turns content nodes into field values: numbers, vectors, colours, curves, gradients, lists and
 * records chosen by name. The codecs in the header call the readers here, and these call `As` for
 * their parts, which leads back through the codecs, so a gradient key reads its colour as a colour
 * field does. Mistakes end in `Fail` or `FailUnknown` on the node at fault. Records are made from
 * their type's description, both when read and when copied.
 */
#include "engine/content/Fields.h"

#include <charconv>

#include "engine/content/Content.h"
#include "engine/core/Static.h"

namespace Engine {

ENUM_NAMES(CurveWrap, Clamp, Loop, PingPong);

namespace {

struct Palette {
    ContentNode colors = Content::ReadYaml("configs/palette.yaml");
};

Static<Palette> palette;

template <class Number>
bool Parse(std::string_view text, Number& value) {
    // std::from_chars takes a minus sign but no plus.
    if (text.starts_with('+')) text.remove_prefix(1);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must take up the whole text: `12px` stops at `p` and is refused, not read as 12.
    return error == std::errc() && end == text.data() + text.size();
}

template <int Size>
void ReadVector(const ContentNode& node, glm::vec<Size, float>& value) {
    const auto items = Detail::ItemsOf(node);
    // A lone scalar stands for all axes, so `2` gives (2, 2, 2) through the remainder below, while
    // the list `[2]` is refused.
    if (items.size() != Size && !(node.IsScalar() && items.size() == 1)) {
        node.Fail(fmt::format("expected {} numbers", Size));
    }
    for (int axis = 0; axis < Size; ++axis) value[axis] = items[axis % items.size()].As<float>();
}

Color ReadNamedColor(const ContentNode& node) {
    const std::string& text = node.Text();
    if (!text.starts_with('#')) {
        // A name in the palette comes before what ParseColor makes of the same text. The entry is
        // read as a colour itself, so it can name another entry.
        if (const ContentNode named = palette->colors[text]) return named.As<Color>();
    }
    if (const auto parsed = ParseColor(text)) return *parsed;
    std::vector<std::string> names;
    for (const auto& entry : palette->colors.Entries()) names.push_back(entry.key.Text());
    node.FailUnknown("colour", text, names);
}

Curve ReadCurveKeys(const ContentNode& node) {
    // The first key decides for the whole list: two numbers mean points of a polyline, otherwise
    // the keys are read as four numbers.
    const auto& keys = node.Items();
    if (keys.empty() || keys[0].Items().size() == 2) return Curve::Polyline(node.As<std::vector<Vector2>>());
    Curve curve;
    for (const Vector4& key : node.As<std::vector<Vector4>>()) curve.keys.push_back({key.x, key.y, key.z, key.w});
    return curve;
}

}  // namespace

namespace Detail {

double ReadNumber(const ContentNode& node) {
    double value = 0;
    if (!Parse(node.Text(), value)) node.Fail(fmt::format("'{}' is not a number", node.Text()));
    return value;
}

std::int64_t ReadInteger(const ContentNode& node, std::int64_t min, std::uint64_t max) {
    std::int64_t value = 0;
    if (!Parse(node.Text(), value)) node.Fail(fmt::format("'{}' is not a whole number", node.Text()));
    // With a plain `>`, a value of -1 would turn into the largest unsigned number and be refused
    // for a signed field.
    if (value < min || std::cmp_greater(value, max)) node.Fail(fmt::format("{} is out of range", value));
    return value;
}

int ReadEnum(const ContentNode& node, const EnumTable& table) {
    const auto value = table.ValueOf(node.Text());
    if (!value) node.FailUnknown(table.TypeName(), node.Text(), table.Names());
    return *value;
}

std::vector<ContentNode> ItemsOf(const ContentNode& node) {
    if (!node.IsScalar()) return node.Items();
    std::vector<ContentNode> items;
    // `1; 2;` gives `1` and `2`: a semicolon at the end adds no item, while `1;;2` has an empty
    // one in the middle. Empty text gives none.
    for (std::string_view rest = node.Text(); !rest.empty();) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        std::string_view item = rest.substr(0, end);
        while (item.starts_with(' ')) item.remove_prefix(1);
        items.push_back(node.WithText(std::string(item)));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return items;
}

void Read(const ContentNode& node, bool& value) {
    value = node.Text() == "true";
    if (!value && node.Text() != "false") node.FailUnknown("truth value", node.Text(), {"true", "false"});
}

void Read(const ContentNode& node, std::string& value) { value = node.Text(); }
void Read(const ContentNode& node, ContentNode& value) { value = node; }
void Read(const ContentNode& node, Vector2& value) { ReadVector(node, value); }
void Read(const ContentNode& node, Vector3& value) { ReadVector(node, value); }
void Read(const ContentNode& node, Vector4& value) { ReadVector(node, value); }
void Read(const ContentNode& node, Quaternion& value) { value = Euler(node.As<Vector3>()); }

void Read(const ContentNode& node, Rect& value) {
    const auto numbers = node.As<Vector4>();
    value = {numbers.x, numbers.y, numbers.z, numbers.w};
}

void Read(const ContentNode& node, Color& value) {
    if (!node.IsList()) {
        value = ReadNamedColor(node);
    } else if (node.Items().size() == 2) {
        // `[name, 0.5]` is a named colour with its alpha replaced.
        value = ReadNamedColor(node.Items()[0]).WithAlpha(node.Items()[1].As<float>());
    } else {
        const Vector4 channels = node.Items().size() == 3 ? Vector4(node.As<Vector3>(), 1) : node.As<Vector4>();
        value = {channels.x, channels.y, channels.z, channels.w};
    }
}

void Read(const ContentNode& node, Curve& value) {
    if (node.IsMap()) {
        node.AllowKeys({"keys", "wrap"});
        value = node.Require("keys").As<Curve>();
        // Set after the keys, as reading those replaces the whole curve, its wrap included.
        value.wrap = node["wrap"].Or(CurveWrap::Clamp);
    } else if (node.IsList()) {
        value = ReadCurveKeys(node);
    } else if (node.Text() == "linear") {
        value = Curve::Linear(0, 0, 1, 1);
    } else if (node.Text() == "ease") {
        value = Curve::EaseInOut(0, 0, 1, 1);
    } else {
        value = Curve::Constant(node.As<float>());
    }
}

void Read(const ContentNode& node, Gradient& value) {
    // `[1, 0, 0]` is a list too, but its first item is not, so it is one colour, kept as a single
    // key at time 0.
    if (!node.IsList() || node.Items().empty() || !node.Items()[0].IsList()) {
        value.keys = {{0, node.As<Color>()}};
        return;
    }
    value.keys.clear();
    for (const ContentNode& key : node.Items()) {
        if (key.Items().size() != 2) key.Fail("expected [time, colour]");
        value.keys.push_back({key.Items()[0].As<float>(), key.Items()[1].As<Color>()});
    }
}

const TypeInfo& ReadSubtype(const ContentNode& name, const TypeInfo& base) {
    // Abstract classes and components have no `createShared`, so they can be neither picked nor
    // suggested.
    const auto fits = [&](const TypeInfo* type) { return type && type->createShared && type->DerivesFrom(base); };
    const TypeInfo* type = !name || name.Text() == base.name ? &base : TypeInfo::Find(name.Text());
    if (fits(type)) return *type;
    std::vector<std::string> names;
    for (const TypeInfo* other : TypeInfo::All()) {
        if (fits(other)) names.push_back(other->name);
    }
    name.FailUnknown("kind of " + base.name, name.Text(), names);
}

std::shared_ptr<void> ReadKind(const ContentNode& node, const TypeInfo& base, Linker& linker) {
    const TypeInfo& type = ReadSubtype(node["kind"], base);
    const std::shared_ptr<void> record = type.createShared();
    type.Read(node.Without({"kind"}), record.get(), linker);
    // Shares ownership of the whole record but points at its base part, which may lie at another
    // address; the codec casts this pointer straight to the base.
    return {record, type.CastTo(base, record.get())};
}

std::shared_ptr<void> CopyKind(const std::type_info& actual, const void* whole, const TypeInfo& base,
                               const Remapper& remapper) {
    const TypeInfo* type = actual == base.type ? &base : TypeInfo::Find(actual);
    // Copied as its base instead, the record would lose the fields of its own class.
    if (!type || !type->createShared) throw std::logic_error("Cannot copy the unregistered " + PlainTypeName(actual));
    const std::shared_ptr<void> record = type->createShared();
    type->Copy(whole, record.get(), remapper);
    return {record, type->CastTo(base, record.get())};
}

}  // namespace Detail
}  // namespace Engine
