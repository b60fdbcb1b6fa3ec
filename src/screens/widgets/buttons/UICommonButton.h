#pragma once

#include "engine/scene/Component.h"
#include "screens/widgets/buttons/ButtonStyles.h"

namespace Engine {
class Button;
class Image;
class Label;
}  // namespace Engine

namespace GameCore {

/// The standard button: templates/ui/button.yaml and those that extend it.
class UICommonButton : public Engine::Component {
public:
    static void Describe(Engine::Fields<UICommonButton>& fields);

    /// Replaces every click listener, the authored ones too. The action lives as long as the button, so it may capture
    /// the screen that the button is part of.
    void SetClickAction(std::function<void()> action, bool withSound = true);
    void CleanClickAction();

    bool Interactable() const;
    /// A button that is not turns grey.
    void SetInteractable(bool interactable);

    void SetText(std::string text);
    /// Shows the term's translation and follows the language.
    void SetTerm(std::string term);
    void SetTextColor(Engine::Color color);
    void SetTextMaterial(const Engine::FontMaterial& material);
    void SetBackImage(Engine::Sprite sprite);
    void SetBackColor(Engine::Color color);
    void SetShadowColor(Engine::Color color);

    /// The background with the caption's colour and material that go with it.
    void SetViewPreset(ButtonViewPreset preset);
    void SetBackground(ButtonViewPreset preset);
    /// A material of the title font; an empty or unknown key gives plain letters.
    void SetFontMaterial(std::string_view materialPresetKey);

    const FontAssetPreset* GetFontAssetPreset(TextStyle style) const;
    Engine::Sprite GetBackgroundSpritePreset(ButtonViewPreset preset) const;
    const Engine::Ref<Engine::Button>& GetButton() const { return button; }

private:
    Engine::Ref<Engine::Image> back;
    Engine::Ref<Engine::Label> label;  ///< none on a button with only an icon
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> shadowImage;
    Engine::Ref<CommonButtonCollection> buttonCollection;  ///< the registry's if none
    Engine::Ref<TextStyleCollection> textStyleCollection;  ///< the registry's if none
};

/// A button with a second label for a reduced price.
class UIDiscountButton : public UICommonButton {
public:
    static void Describe(Engine::Fields<UIDiscountButton>& fields);

    void SetShowDiscountLabel(bool shown);
    void SetDiscountText(std::string text);

private:
    Engine::Ref<Engine::Label> discountLabel;
};

}  // namespace GameCore
