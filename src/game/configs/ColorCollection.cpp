/*
 * Picks colours and presets by key from maps that the Describe methods bind to content fields.
 * Lookups go through Find, which logs a missing key and gives null, and each caller then turns
 * null into its own fallback or passes it on. The header preset is the exception, as its absence
 * is not logged. Presets are returned as pointers into the collection, colours and pairs as
 * copies.
 */
#include "game/configs/ColorCollection.h"

#include "engine/content/Fields.h"
#include "engine/core/Log.h"

namespace GameCore {

using namespace Engine;

namespace {

/// `complaint` is logged with the key when there is no such entry.
template <class Key, class Value>
const Value* Find(const std::map<Key, Value>& entries, Key key, const char* complaint) {
    // The address is that of the value inside the map, so it holds as long as the entry does.
    // Returning a copy would leave no way to report a missing key.
    if (const auto entry = entries.find(key); entry != entries.end()) return &entry->second;
    // The text arrives as a parameter, so fmt can't check it at compile time and needs the runtime
    // wrapper. A bad placeholder in a complaint would thus show only as an exception, when a key
    // is missing.
    Log::Info(fmt::format(fmt::runtime(complaint), key));
    return nullptr;
}

// Serves both the main and the Spec Ops table. The complaint is the same for both, so the log does
// not tell which of them lacks the type.
ColorPair PassColors(const std::map<RecommendationPassType, ColorPair>& pairs, RecommendationPassType type) {
    const auto* pair =
        Find(pairs, type, "Color collection does not contain recommendation pass colors template for key {0}");
    // A default pair has both colours transparent, so a missing type makes the coloured parts
    // vanish and does not stop the screen.
    return pair ? *pair : ColorPair();
}

}  // namespace

void HealthBarColorsPreset::Describe(Fields<HealthBarColorsPreset>& fields) {
    fields.Add("main", &HealthBarColorsPreset::main)
        .Add("damage", &HealthBarColorsPreset::damage)
        .Add("heal", &HealthBarColorsPreset::heal)
        .Add("jammedAnimationFrames", &HealthBarColorsPreset::jammedAnimationFrames);
}

void PlayerHealthColorsPreset::Describe(Fields<PlayerHealthColorsPreset>& fields) {
    fields.Add("nice", &PlayerHealthColorsPreset::nice)
        .Add("medium", &PlayerHealthColorsPreset::medium)
        .Add("critical", &PlayerHealthColorsPreset::critical);
}

void ColorPair::Describe(Fields<ColorPair>& fields) {
    fields.Add("main", &ColorPair::main).Add("secondary", &ColorPair::secondary);
}

void HeaderPreset::Describe(Fields<HeaderPreset>& fields) {
    fields.Add("background", &HeaderPreset::background)
        .Add("line", &HeaderPreset::line)
        .Add("shadow", &HeaderPreset::shadow);
}

void TextMaterialsCollection::Describe(Fields<TextMaterialsCollection>& fields) {
    fields.Add("blackShadow", &TextMaterialsCollection::blackShadow)
        .Add("blueShadow", &TextMaterialsCollection::blueShadow)
        .Add("greenShadow", &TextMaterialsCollection::greenShadow)
        .Add("orangeShadow", &TextMaterialsCollection::orangeShadow);
}

REGISTER_TYPE(ColorCollection, DataAsset);

void ColorCollection::Describe(Fields<ColorCollection>& fields) {
    // These strings are the keys used in the content, so renaming a member is harmless but
    // renaming a string also means changing the data.
    fields.Add("healthBarColors", &ColorCollection::healthBarColors)
        .Add("unitPointerColors", &ColorCollection::unitPointerColors)
        .Add("mapElementColors", &ColorCollection::mapElementColors)
        .Add("recommendationPassColors", &ColorCollection::recommendationPassColors)
        .Add("recommendationPassColorsSpecOps", &ColorCollection::recommendationPassColorsSpecOps)
        .Add("headerPresets", &ColorCollection::headerPresets)
        .Add("textMaterials", &ColorCollection::textMaterials)
        .Add("MissionProgressBarGradient", &ColorCollection::MissionProgressBarGradient)
        .Add("positiveMessageColor", &ColorCollection::positiveMessageColor)
        .Add("negativeMessageColor", &ColorCollection::negativeMessageColor)
        .Add("playerHealthColorsPreset", &ColorCollection::playerHealthColorsPreset);
}

const HealthBarColorsPreset* ColorCollection::GetHealthBarColorPreset(HealthBarColorsType type) const {
    // Null is passed on to the caller, which has to test it; there is no default preset.
    return Find(healthBarColors, type, "Color collection does not contain health bar preset for key {0}");
}

const HeaderPreset* ColorCollection::GetHeaderPreset(HeaderPresetType type) const {
    // Does without Find, so an absent preset gives null and leaves no line in the log.
    return headerPresets.contains(type) ? &headerPresets.at(type) : nullptr;
}

Color ColorCollection::GetUnitPointerColor(HealthBarColorsType type) const {
    const Color* color =
        Find(unitPointerColors, type, "Color collection UnitPointerColors does not contain color for key {0}");
    // The fallback is transparent, so a pointer without a colour is not seen at all and the log
    // line is the trace of it.
    return color ? *color : Color::Clear;
}

ColorPair ColorCollection::GetRecommendationPassColorPresetForMain(RecommendationPassType type) const {
    return PassColors(recommendationPassColors, type);
}

ColorPair ColorCollection::GetRecommendationPassColorPresetForSpecOps(RecommendationPassType type) const {
    return PassColors(recommendationPassColorsSpecOps, type);
}

Color ColorCollection::GetMapElementColor(bool selected) const {
    const Color* color =
        Find(mapElementColors, selected, "Color collection does not contain Map Element Color preset for key {0}");
    // Opaque, unlike the fallback for unit pointers, so a map element without an entry can still
    // be seen.
    return color ? *color : Color::Cyan;
}

}  // namespace GameCore
