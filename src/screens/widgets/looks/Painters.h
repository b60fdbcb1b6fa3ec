#pragma once

#include "engine/canvas/graphics/GraphicMaterial.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Color.h"
#include "screens/widgets/looks/Selectable.h"
#include "ui/switchers/StateSwitcher.h"

namespace Engine {
class Graphic;
class Label;
}  // namespace Engine

namespace GameCore {

/// Labels that are plain, struck through or highlighted.
class HighlightableText : public Engine::Component {
public:
    static void Describe(Engine::Fields<HighlightableText>& fields);

    void SetText(int index, std::string value);
    void SetState(SelectionState state);
    SelectionState GetSelectionState() const { return _state; }

private:
    std::vector<Engine::Ref<Engine::Image>> targetImages;  ///< shown only while selected
    std::vector<Engine::Ref<Engine::Label>> texts;
    Engine::Ref<Engine::Image> crossLine;
    Engine::Color inactiveColor;
    Engine::Color normalColor;
    Engine::Color highlightedColor;
    SelectionState _state = SelectionState::Active;
};

/// Puts one material, as a rule the grey one, on several images and takes it off again.
class MaterialToImages : public Engine::Component {
public:
    static void Describe(Engine::Fields<MaterialToImages>& fields);

    void Apply() { SetOnAll(material); }
    void Revert() { SetOnAll({}); }

private:
    void SetOnAll(const Engine::GraphicMaterial& shown);

    Engine::GraphicMaterial material;
    std::vector<Engine::Ref<Engine::Image>> images;
};

/// Gives several graphics the colour of a named state.
class StatePainter : public Engine::Component {
public:
    static void Describe(Engine::Fields<StatePainter>& fields);

    /// An unknown state is logged and changes nothing.
    void SetViewState(const std::string& state);

private:
    std::vector<Engine::Ref<Engine::Graphic>> graphicsToPaint;
    StateValues<Engine::Color> stateColors;
};

/// Shows one of several sprites by number.
class UIVariableImage : public Engine::Component {
public:
    static void Describe(Engine::Fields<UIVariableImage>& fields);

    /// A number out of range changes nothing.
    void SetVariant(int variant);

private:
    std::vector<std::optional<Engine::Sprite>> _variableSprites;
    bool _turnOffOnNullSprites = false;
    Engine::Ref<Engine::Image> _controlledImage;  ///< the own object's if none
};

}  // namespace GameCore
