#pragma once

#include <optional>

#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/Sprite.h"
#include "engine/core/Color.h"
#include "toolkit/timers/Timer.h"

namespace Engine {
class CanvasParticles;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

/// A piece of a dialog's content. It comes from a pool and goes back by being deactivated; its `With` calls chain.
class UIDialogElementBase : public Engine::Component {
public:
    static void ReturnAllBelow(const Engine::Ref<Engine::Transform>& parent);

    /// Puts a reused element back into its authored state.
    virtual void ResetElement() = 0;
};

/// Gives the text for the whole seconds left, a started one counting in full.
using CountdownText = std::function<std::string(int secondsLeft)>;

class UIDialogContainer : public UIDialogElementBase {
public:
    static void Describe(Engine::Fields<UIDialogContainer>& fields);

    /// These come first, in the order given.
    Engine::Ref<UIDialogContainer> WithContent(const std::vector<Engine::Ref<UIDialogElementBase>>& elements);
    Engine::Ref<UIDialogContainer> WithContent(const Engine::Ref<UIDialogElementBase>& element);
    void ResetElement() override { ReturnAllBelow(_content); }

protected:
    void OnDisabled() override { ResetElement(); }

private:
    Engine::Ref<Engine::RectTransform> _content;
};

class UIDialogText : public UIDialogElementBase {
public:
    static void Describe(Engine::Fields<UIDialogText>& fields);

    std::string Text() const;
    void SetText(std::string text);

    Engine::Ref<UIDialogText> WithText(std::string text);
    Engine::Ref<UIDialogText> WithFontSize(float size);
    Engine::Ref<UIDialogText> WithColor(Engine::Color color);
    /// Counts down in scaled time. `onFinish` runs every frame from the end on.
    Engine::Ref<UIDialogText> WithTimer(float seconds, CountdownText updateText, std::function<void()> onFinish = {});
    void ResetElement() override;

private:
    void OnFrame() override;

    Engine::Ref<Engine::Label> _textMesh;
    std::optional<ActionTimer> _timer;
    std::optional<Engine::Color> _defaultTextColor;
    std::optional<float> _defaultTextSize;
};

class UIDialogSprite : public UIDialogElementBase {
public:
    static void Describe(Engine::Fields<UIDialogSprite>& fields);

    Engine::Ref<UIDialogSprite> WithImage(Engine::Sprite sprite);
    Engine::Ref<UIDialogSprite> WithSize(Engine::Vector2 size);
    void ResetElement() override;

protected:
    virtual void Resize(Engine::Vector2 size);
    virtual Engine::Vector2 Size() const;

private:
    Engine::Ref<Engine::Image> _sprite;
    std::optional<Engine::Vector2> _defaultSize;
    std::optional<Engine::Sprite> _defaultSprite;
};

/// A picture that may be larger than the room it takes in the dialog.
class UIDialogSpriteOutOfBorders : public UIDialogSprite {
public:
    Engine::Ref<UIDialogSpriteOutOfBorders> WithContainerSize(Engine::Vector2 size);
    void ResetElement() override;

private:
    std::optional<Engine::Vector2> _defaultContainerSize;
};

/// A picture that fills its element, with particles whose unit is the element's height.
class UIDialogParticles : public UIDialogSprite {
public:
    static void Describe(Engine::Fields<UIDialogParticles>& fields);

protected:
    void Resize(Engine::Vector2 size) override;
    Engine::Vector2 Size() const override;

private:
    Engine::Ref<Engine::CanvasParticles> _particles;
};

/// The place of an offer to convert currency, which nothing makes.
class UIDialogCurrencyConversion : public UIDialogElementBase {
public:
    void ResetElement() override {}
};

}  // namespace GameCore
