/*
 * Holds the palette of the interface: colours, gradients, sprites and text shadows, grouped into
 * small structs that content fills through their Describe methods. ColorCollection keeps these in
 * maps keyed by enum or bool and hands them out through getters. References and pointers it
 * returns lead into the collection itself, so they are valid no longer than it is. Getters that
 * return a colour or a pair by value have a fallback to give, while those that return a pointer
 * can give null.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/canvas/graphics/Sprite.h"
#include "engine/canvas/text/LabelStyle.h"
#include "engine/core/Curve.h"
#include "engine/scene/Object.h"
#include "meta/upgrades/GradeRecommendationData.h"

namespace GameCore {

/// Whose health bar or pointer it is.
enum class HealthBarColorsType { Default, Enemy, Friendly };
// The list repeats the enumerators, so a new one has to be added in both places.
ENUM_NAMES(HealthBarColorsType, Default, Enemy, Friendly);

enum class HeaderPresetType { Normal, Warning };
ENUM_NAMES(HeaderPresetType, Normal, Warning);

/// The look of one side's health bars.
struct HealthBarColorsPreset {
    static void Describe(Engine::Fields<HealthBarColorsPreset>& fields);

    Engine::Color main;
    Engine::Color damage;
    Engine::Color heal;
    std::vector<Engine::Sprite> jammedAnimationFrames;
};

/// The player's health bar as it drains.
struct PlayerHealthColorsPreset {
    static void Describe(Engine::Fields<PlayerHealthColorsPreset>& fields);

    // The three colours carry no thresholds; at what health one gives way to the next is not set
    // here.
    Engine::Color nice;
    Engine::Color medium;
    Engine::Color critical;
};

// Both colours start transparent, and the getters for recommendation passes rely on this: they
// return a default pair for a type without an entry.
struct ColorPair {
    static void Describe(Engine::Fields<ColorPair>& fields);

    Engine::Color main = Engine::Color::Clear;
    Engine::Color secondary = Engine::Color::Clear;
};

/// The look of a screen's header.
struct HeaderPreset {
    static void Describe(Engine::Fields<HeaderPreset>& fields);

    Engine::Gradient background;
    Engine::Gradient line;
    Engine::Gradient shadow;
};

/// The shadows of texts on coloured buttons.
class TextMaterialsCollection {
public:
    static void Describe(Engine::Fields<TextMaterialsCollection>& fields);

    const Engine::FontMaterial& BlackShadow() const { return blackShadow; }
    const Engine::FontMaterial& BlueShadow() const { return blueShadow; }
    const Engine::FontMaterial& GreenShadow() const { return greenShadow; }
    const Engine::FontMaterial& CrimsonShadow() const { return orangeShadow; }

private:
    Engine::FontMaterial blackShadow;
    Engine::FontMaterial blueShadow;
    Engine::FontMaterial greenShadow;
    Engine::FontMaterial orangeShadow;
};

/// The colours that code picks by a key. In the registry. An unknown key gives the fallback stated.
class ColorCollection : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<ColorCollection>& fields);

    /// Or none.
    const HealthBarColorsPreset* GetHealthBarColorPreset(HealthBarColorsType type) const;
    // Null for a type without an entry, and unlike the getter above it logs nothing.
    const HeaderPreset* GetHeaderPreset(HeaderPresetType type) const;
    /// Or transparent.
    Engine::Color GetUnitPointerColor(HealthBarColorsType type) const;
    // The two getters differ only in the table they read, so a type set for main missions still
    // has to be set for Spec Ops. A type without an entry gives a transparent pair.
    ColorPair GetRecommendationPassColorPresetForMain(RecommendationPassType type) const;
    ColorPair GetRecommendationPassColorPresetForSpecOps(RecommendationPassType type) const;
    /// Or cyan.
    Engine::Color GetMapElementColor(bool selected) const;

    // A reference and not a copy, so keep it no longer than the collection.
    const TextMaterialsCollection& TextMaterials() const { return textMaterials; }
    Engine::Color PositiveMessageColor() const { return positiveMessageColor; }
    Engine::Color NegativeMessageColor() const { return negativeMessageColor; }
    const PlayerHealthColorsPreset& PlayerHealthColors() const { return playerHealthColorsPreset; }

    Engine::Gradient MissionProgressBarGradient;

private:
    std::map<HealthBarColorsType, HealthBarColorsPreset> healthBarColors;
    std::map<HealthBarColorsType, Engine::Color> unitPointerColors;
    // Holds at most two entries, true for a selected element and false for one that is not.
    std::map<bool, Engine::Color> mapElementColors;
    // Kept apart from the Spec Ops table below, with no fallback from one to the other.
    std::map<RecommendationPassType, ColorPair> recommendationPassColors;
    std::map<RecommendationPassType, ColorPair> recommendationPassColorsSpecOps;
    std::map<HeaderPresetType, HeaderPreset> headerPresets;
    TextMaterialsCollection textMaterials;
    Engine::Color positiveMessageColor;
    Engine::Color negativeMessageColor;
    PlayerHealthColorsPreset playerHealthColorsPreset;
};

}  // namespace GameCore
