/*
 * Declares the elements that react to a named state, one class for each kind of change. Each holds
 * its target or targets next to a `StateValues` map; a `StateSwitcher` or another caller passes
 * the name to `Switch`, which picks the map's entry and applies it. Layouts, rects and sprites sit
 * in a `std::optional`, so a state can be present in the map and still hold nothing to apply.
 */
#pragma once

#include <optional>

#include "engine/canvas/Alignment.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Color.h"
#include "ui/switchers/StateSwitcher.h"

namespace Engine {
// Forward declarations are enough here, as the header only holds `Ref`s to these; the calls on
// them are in the source file.
class Graphic;
class Image;
class Label;
class LinearLayout;
class RectTransform;
}  // namespace Engine

// A state that a switcher does not know changes nothing, except that it empties a text.

namespace GameCore {

class ColorSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<ColorSwitcher>& fields);
    void Switch(const std::string& state) override;

private:
    Engine::Ref<Engine::Graphic> targetGraphic;
    StateValues<Engine::Color> switchableColors;
};

/// Enables or disables components.
class EnabledSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<EnabledSwitcher>& fields);
    void Switch(const std::string& state) override;

protected:
    // Called by `Switch` for non-empty targets only, once the state was found, so an override need
    // not check either.
    virtual void Apply(Engine::Component& target, bool on) const { target.SetEnabled(on); }

private:
    std::vector<Engine::Ref<Engine::Component>> targetElements;
    StateValues<bool> switchableList;
};

/// Activates or deactivates the objects that hold the components.
class SetActiveSwitcher : public EnabledSwitcher {
protected:
    // The whole object is switched, so its other components go with the target, and several
    // targets on one object just repeat the same call.
    void Apply(Engine::Component& target, bool on) const override { target.GetObject()->SetActive(on); }
};

// Holds the objects themselves, where `SetActiveSwitcher` reaches them through one of their
// components.
class SceneObjectSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<SceneObjectSwitcher>& fields);
    void Switch(const std::string& state) override;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _targetSceneObjects;
    StateValues<bool> _stateSettings;
};

struct SerializableLayoutSettings {
    static void Describe(Engine::Fields<SerializableLayoutSettings>& fields);

    Engine::Insets padding;
    float spacing = 0.0f;  ///< canvas units
    Engine::Alignment childAlignment = Engine::Alignment::MiddleCenter;
    bool reversAlignment = false;
};

class LayoutSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<LayoutSwitcher>& fields);
    void Switch(const std::string& state) override;

private:
    Engine::Ref<Engine::LinearLayout> layoutGroup;
    StateValues<std::optional<SerializableLayoutSettings>> switchableSettings;
};

// A rect's position and size for one state, applied as a pair.
struct SerializableRectTransform {
    static void Describe(Engine::Fields<SerializableRectTransform>& fields);

    Engine::Vector2 AnchoredPosition;
    Engine::Vector2 SizeDelta;
};

class RectTransformSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<RectTransformSwitcher>& fields);
    void Switch(const std::string& state) override;

private:
    Engine::Ref<Engine::RectTransform> targetRect;
    StateValues<std::optional<SerializableRectTransform>> switchableRects;
};

class SpriteSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<SpriteSwitcher>& fields);
    void Switch(const std::string& state) override;

private:
    Engine::Ref<Engine::Image> targetImage;
    StateValues<std::optional<Engine::Sprite>> switchableSprites;
};

class TextSwitcher : public SwitchableElement {
public:
    static void Describe(Engine::Fields<TextSwitcher>& fields);
    void Switch(const std::string& state) override;

protected:
    // Turns the authored string into the one on the label. Not called for an unknown state.
    virtual std::string Shown(const std::string& authored) const { return authored; }

private:
    Engine::Ref<Engine::Label> textElement;
    StateValues<std::string> switchableTexts;
};

/// Its texts are terms.
class LocalizedTextSwitcher : public TextSwitcher {
protected:
    std::string Shown(const std::string& authored) const override;
};

}  // namespace GameCore
