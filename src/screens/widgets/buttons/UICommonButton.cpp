/*
 * Dresses and wires a standard button: its click listeners, its enabled look, its caption and its
 * background. The setters pass over a missing label or shadow, but count on the background image
 * and the button being there. A view preset is resolved through a table of caption looks and two
 * style collections, and ends in the same plain setters that a screen can call by itself. The
 * discount variant only adds control of a second label.
 */
#include "screens/widgets/buttons/UICommonButton.h"

#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "ui/audio/InterfaceSounds.h"

using namespace Engine;

namespace GameCore {

namespace {

constexpr float DisabledCaptionAlpha = 0.6f;

// The material is a key among the presets of the title font, empty for plain letters. It views a
// string literal, so it stays valid after the function returns.
struct CaptionLook {
    std::string_view material;
    Color color;
};

CaptionLook CaptionLookOf(ButtonViewPreset preset) {
    switch (preset) {
        case ButtonViewPreset::gray: return {"", Color::FromHex(0x373737)};
        case ButtonViewPreset::orange: return {"ShadowOrange", Color::White};
        case ButtonViewPreset::green: return {"ShadowGreen", Color::White};
        case ButtonViewPreset::blue: return {"ShadowBlue", Color::White};
    }
    // Reached by a value that has no case above. `SetViewPreset` asks for the look first, so
    // nothing on the button has changed yet when this throws.
    throw std::logic_error(fmt::format("There is no button preset {}", preset));
}

}  // namespace

REGISTER_TYPE(UICommonButton, Component);
REGISTER_TYPE(UIDiscountButton, UICommonButton);

void UICommonButton::Describe(Fields<UICommonButton>& fields) {
    fields.Required("back", &UICommonButton::back)
        .Add("label", &UICommonButton::label)
        .Required("button", &UICommonButton::button)
        .Add("shadowImage", &UICommonButton::shadowImage)
        .Add("buttonCollection", &UICommonButton::buttonCollection)
        .Add("textStyleCollection", &UICommonButton::textStyleCollection);
}

void UICommonButton::SetClickAction(std::function<void()> action, bool withSound) {
    // Clearing first keeps listeners from piling up: after two calls, a click runs only the second
    // action. A null action leaves a button that just plays the sound, or does nothing if that is
    // off too.
    CleanClickAction();
    if (withSound) button->OnClick.Subscribe(this, &PlayTapSound);
    if (action) button->OnClick.Subscribe(this, std::move(action));
}

void UICommonButton::CleanClickAction() { button->RemoveAllListeners(); }

bool UICommonButton::Interactable() const { return button->Interactable(); }

void UICommonButton::SetInteractable(bool interactable) {
    button->SetInteractable(interactable);
    for (const Ref<Graphic>& graphic : {Ref<Graphic>(back), Ref<Graphic>(label)}) {
        if (!graphic) continue;
        // Read, changed and written back, so that the material's other settings survive the change
        // of grey.
        GraphicMaterial material = graphic->GetMaterial();
        material.grey = interactable ? 0.0f : 1.0f;
        graphic->SetMaterial(material);
    }
    // Zero duration: the caption dims at once, together with the grey.
    if (label) label->FadeTint(Color::White.WithAlpha(interactable ? 1.0f : DisabledCaptionAlpha), 0.0f);
}

void UICommonButton::SetText(std::string text) {
    if (label) label->SetText(std::move(text));
}

void UICommonButton::SetTerm(std::string term) {
    if (label) label->SetTerm(std::move(term));
}

void UICommonButton::SetTextColor(Color color) {
    if (label) label->SetColor(color);
}

void UICommonButton::SetTextMaterial(const FontMaterial& material) {
    if (label) label->SetFontMaterial(material);
}

void UICommonButton::SetBackImage(Sprite sprite) { back->SetSprite(std::move(sprite)); }

void UICommonButton::SetBackColor(Color color) { back->SetColor(color); }

void UICommonButton::SetShadowColor(Color color) {
    if (shadowImage) shadowImage->SetColor(color);
}

void UICommonButton::SetViewPreset(ButtonViewPreset preset) {
    const CaptionLook look = CaptionLookOf(preset);
    SetFontMaterial(look.material);
    SetTextColor(look.color);
    SetBackground(preset);
}

void UICommonButton::SetBackground(ButtonViewPreset preset) { SetBackImage(GetBackgroundSpritePreset(preset)); }

void UICommonButton::SetFontMaterial(std::string_view materialPresetKey) {
    // An empty key skips the font lookup. A missing title preset or an unknown key also ends
    // without a value, and the default material then replaces the one set before: going from
    // orange to gray drops "ShadowOrange".
    const FontAssetPreset* title = materialPresetKey.empty() ? nullptr : GetFontAssetPreset(TextStyle::Title);
    const std::optional<FontMaterial> material = title ? title->GetMaterialPreset(materialPresetKey) : std::nullopt;
    SetTextMaterial(material.value_or(FontMaterial()));
}

// The button's own collection goes before the one from the configs. Callers have to allow for a
// null preset, as `SetFontMaterial` does.
const FontAssetPreset* UICommonButton::GetFontAssetPreset(TextStyle style) const {
    const auto styles = textStyleCollection ? textStyleCollection : ConfigsProvider::GetConfig<TextStyleCollection>();
    return styles->GetPreset(style);
}

Sprite UICommonButton::GetBackgroundSpritePreset(ButtonViewPreset preset) const {
    // The same order as for text styles: the configs are asked only when the button has no
    // collection of its own.
    const auto sprites = buttonCollection ? buttonCollection : ConfigsProvider::GetConfig<CommonButtonCollection>();
    return sprites->GetButtonSprite(preset);
}

void UIDiscountButton::Describe(Fields<UIDiscountButton>& fields) {
    fields.Required("discountLabel", &UIDiscountButton::discountLabel);
}

void UIDiscountButton::SetShowDiscountLabel(bool shown) { discountLabel->GetObject()->SetActive(shown); }

void UIDiscountButton::SetDiscountText(std::string text) { discountLabel->SetText(std::move(text)); }

}  // namespace GameCore
