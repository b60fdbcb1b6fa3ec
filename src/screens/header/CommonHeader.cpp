/*
 * Passes a dialog's look, title and close action on to whichever header pieces are bound. The
 * setters check their piece first, so a header without, say, a shadow or a close button takes the
 * same calls and ignores what it cannot show. A preset type is first turned into a set of
 * gradients by the colour config, then goes through the pointer overload.
 */
#include "screens/header/CommonHeader.h"

#include "engine/canvas/graphics/Image.h"
#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "screens/widgets/buttons/UICommonButton.h"
#include "toolkit/configs/ConfigsProvider.h"

namespace GameCore {

using namespace Engine;

REGISTER_TYPE(CommonHeader, Component);

void CommonHeader::Describe(Fields<CommonHeader>& fields) {
    fields.Add("mainBackground", &CommonHeader::mainBackground)
        .Add("headerText", &CommonHeader::headerText)
        .Add("closeButton", &CommonHeader::closeButton)
        .Add("backgroundGradient", &CommonHeader::backgroundGradient)
        .Add("lineGradient", &CommonHeader::lineGradient)
        .Add("shadowGradient", &CommonHeader::shadowGradient);
}

void CommonHeader::SetPreset(HeaderPresetType type) {
    SetPreset(ConfigsProvider::GetConfig<ColorCollection>()->GetHeaderPreset(type));
}

void CommonHeader::SetPreset(const HeaderPreset* preset) {
    // With no preset the gradients stay as they were instead of being cleared.
    if (!preset) return;
    if (backgroundGradient) backgroundGradient->SetGradient(preset->background);
    if (lineGradient) lineGradient->SetGradient(preset->line);
    if (shadowGradient) shadowGradient->SetGradient(preset->shadow);
}

void CommonHeader::SetBackgroundSprite(Sprite sprite) {
    if (mainBackground) mainBackground->SetSprite(std::move(sprite));
}

void CommonHeader::SetBackgroundColor(Color color) {
    if (mainBackground) mainBackground->SetColor(color);
}

void CommonHeader::SetHeaderText(std::string text) {
    if (headerText) headerText->SetText(std::move(text));
}

void CommonHeader::SetCloseButtonBehaviour(std::function<void()> onClose) {
    if (closeButton) closeButton->SetClickAction(std::move(onClose));
}

}  // namespace GameCore
