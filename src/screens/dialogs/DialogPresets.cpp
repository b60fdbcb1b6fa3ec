/*
 * Builds the standard dialogs out of pooled elements. Each InitAs function prepares its texts,
 * then nests the elements: the body goes into a text section, the buttons into a panel, and both
 * with the header into a background that becomes the dialog's content. Fill does this nesting for
 * the dialogs of fixed shape, while InitAsSimpleDialog does its own because its parts are
 * optional. Each button carries a result object, and the background press may carry one too; the
 * type of that object is the player's answer.
 */
#include "screens/dialogs/DialogPresets.h"

#include "game/economy/ResourceHelper.h"
#include "meta/upgrades/CannonData.h"
#include "screens/dialogs/DialogElementCollection.h"
#include "shop/purchases/PurchaseData.h"
#include "toolkit/configs/ConfigsProvider.h"
#include "toolkit/text/Loc.h"
#include "ui/dialogs/UIDialog.h"

using Engine::Ref;

namespace GameCore::DialogPresets {

namespace {

using enum ButtonViewPreset;
using Elements = std::vector<Ref<UIDialogElementBase>>;

constexpr float MessageFontSize = 44.0f;
constexpr float RewardFontSize = 61.0f;
constexpr Engine::Vector2 WarningBoxSize{300.0f};
constexpr Engine::Vector2 WarningPictureSize{400.0f};
constexpr int PriceSpriteIndex = 2;

Ref<DialogElementCollection> Collection() { return ConfigsProvider::GetConfig<DialogElementCollection>(); }

// The answer lies in the type alone: each button gets its own default-constructed Result. The
// preset replaces the green that the element has after its reset. The label is a localisation key.
template <class Result>
Ref<UIDialogFinishButton> Answer(std::string_view label, ButtonViewPreset preset) {
    return ResolveButton()->WithText(Loc::Localized(label))->WithPreset(preset)->WithResult(std::make_shared<Result>());
}

// The order matters: Cancel comes first and so stands on the left, with Ok on its right.
Elements CancelOr(std::string_view okLabel, ButtonViewPreset preset = orange) {
    return {Answer<Cancel_DialogButton>("UIDialogs/Cancel", blue), Answer<Ok_DialogButton>(okLabel, preset)};
}

// Takes Particles() as well as Sprite(), so it sets only what both have, the image and its size,
// both taken from the purchase.
Ref<UIDialogSprite> WithProduct(const Ref<UIDialogSprite>& picture, const PurchaseData& purchase) {
    return picture->WithImage(purchase.ProductSprite)->WithSize(purchase.ProductSpriteSize);
}

// BackgroundResult is what a press on the background answers. A dialog passes Close_DialogButton
// when leaving that way must not count as the default Cancel.
template <class BackgroundResult = Cancel_DialogButton>
void Fill(UIDialog& dialog, std::string header, const Elements& body, const Elements& buttons) {
    const Elements parts{Header()->WithText(std::move(header)), TextSection()->WithContent(body),
                         ButtonPanel()->WithContent(buttons)};
    dialog.SetContent({DialogBackground()->WithContent(parts)});
    dialog.SetBackgroundPressResult(std::make_shared<BackgroundResult>());
}

}  // namespace

void InitAsNotEnoughResource(UIDialog& dialog, const PurchaseData& purchase, const Resource& lacking) {
    // The text is about the resource that is lacking, while the picture shows the product the
    // player tried to buy.
    const std::string resource = ResourceHelper::GetResourceNameFull(lacking.Key(), lacking.Value());
    const std::string text = Loc::Get("UIDialogs/NotEnoughResource", {{"resource", resource}});
    Fill(dialog, Loc::Localized("UI/Common.Attention"), {Text()->WithText(text), WithProduct(Sprite(), purchase)},
         CancelOr("UIDialogs/ToShop"));
}

void InitAsConfirmPurchase(UIDialog& dialog, const PurchaseData& purchase) {
    const std::string price = ResourcePackHelper::GetBBTextOutlined(purchase.Price, PriceSpriteIndex);
    const std::string text =
        Loc::Get("UIDialogs/ConfirmPurchase", {{"goods", purchase.ProductName}, {"resource", price}});
    Fill(dialog, Loc::Localized("UI/Common.Purchase"), {Text()->WithText(text), WithProduct(Sprite(), purchase)},
         CancelOr("UI/Buy"));
}

void InitAsSuccessfulPurchase(UIDialog& dialog, const PurchaseData& purchase) {
    const auto text = Text()->WithText(Loc::Localized("UIDialogs/YouGet"))->WithFontSize(RewardFontSize);
    // The only button gives Ok, yet Cancel can still come from the background. Here it tells how
    // the dialog was left, not that anything was refused.
    Fill(dialog, Loc::Localized("UIDialogs/Congratulations"), {text, WithProduct(Particles(), purchase)},
         {Answer<Ok_DialogButton>("UI/Great", orange)});
}

void InitAsEnergyLoseWarning(UIDialog& dialog) {
    const auto picture =
        SpriteOutOfBorders()->WithContainerSize(WarningBoxSize)->WithSize(WarningPictureSize)->WithImage({});
    const auto text = Text()->WithText(Loc::Localized("UI/Popup.NotificationExit"));
    Fill(dialog, Loc::Localized("UI/Common.Attention"), {picture, text}, CancelOr("UI/Common.Quit"));
}

void InitAsPremiumDiscountLoseWarning(UIDialog& dialog) {
    const auto text = Text()->WithText(Loc::Localized("UIDialogs/Premium.Discount.Warning"));
    Fill<Close_DialogButton>(dialog, Loc::Localized("UI/Common.Attention"), {text},
                             {Answer<Cancel_DialogButton>("Return", green), Answer<Close_DialogButton>("Close", gray)});
}

void InitAsDeletePlayerState(UIDialog& dialog, const std::string& stateName) {
    const auto text = Text()->WithText(Loc::Localized("Are you sure, you want to delete player state: " + stateName));
    Fill(dialog, "Attention", {text},
         {Answer<Cancel_DialogButton>("", blue)->WithText("Cancel"),
          Answer<Ok_DialogButton>("", orange)->WithText("Delete")});
}

void InitAsWarningPremiumCannon(UIDialog& dialog, const CannonData& cannon, const ResourcePack& price) {
    // One number fills the text and picks the name: for campaign 3 the name is looked up under
    // "Campaign3.Name".
    const int campaign = cannon.MinRequirementCampaign();
    const std::string campaignName = Loc::Localized(fmt::format("Campaign{}.Name", campaign));
    const std::string text =
        Loc::Get("UI/Warning.Desc.BuyHighRankGun", {{"campaign_number", campaign}, {"campaign_name", campaignName}});
    const std::string buy =
        Loc::Localized("UI/Buy") + " " + ResourcePackHelper::GetBBTextOutlined(price, PriceSpriteIndex);
    Fill<Close_DialogButton>(dialog, Loc::Localized("UI/Warning.Header.BuyHighRankGun"), {Text()->WithText(text)},
                             CancelOr(buy, green));
}

void InitAsSimpleDialog(UIDialog& dialog, const std::string& header, const std::string& text, bool useTextFrame,
                        const std::string& confirmButtonText) {
    Elements parts;
    if (!header.empty()) parts.push_back(Header()->WithText(header));

    const Ref<UIDialogElementBase> body = Text()->WithText(text)->WithFontSize(MessageFontSize);
    // The two branches have different types, a container and a plain element, so the first is
    // converted to the common base to make the conditional valid. Without the frame, the text goes
    // straight into the background.
    parts.push_back(useTextFrame ? Ref<UIDialogElementBase>(TextSection()->WithContent(body)) : body);

    // One way out is set in either case: the background when there is no button, otherwise the
    // button. Dropping either branch would leave some dialogs with nothing here that answers.
    if (confirmButtonText.empty()) {
        dialog.SetBackgroundPressResult(std::make_shared<Cancel_DialogButton>());
    } else {
        parts.push_back(ButtonPanel()->WithContent(Answer<Ok_DialogButton>("", green)->WithText(confirmButtonText)));
    }
    dialog.SetContent({DialogBackground()->WithContent(parts)});
}

// These getters pass no parent, so the pool detaches the element from the dialog it last served
// and returns it reset and active. It stays outside any dialog until WithContent or SetContent
// places it, so take one only when it will be placed.
Ref<UIDialogText> Header() { return Collection()->HeaderTemplate.GetInstanceFromPool(); }
Ref<UIDialogText> Text() { return Collection()->TextTemplate.GetInstanceFromPool(); }
// The names differ here: the text section comes from ContainerTemplate, and ResolveButton below
// draws from FinishButtonTemplate.
Ref<UIDialogContainer> TextSection() { return Collection()->ContainerTemplate.GetInstanceFromPool(); }
Ref<UIDialogContainer> DialogBackground() { return Collection()->BackgroundTemplate.GetInstanceFromPool(); }
Ref<UIDialogContainer> ButtonPanel() { return Collection()->ButtonPanelTemplate.GetInstanceFromPool(); }
Ref<UIDialogFinishButton> ResolveButton() { return Collection()->FinishButtonTemplate.GetInstanceFromPool(); }
Ref<UIDialogContentButton> ContentButton() { return Collection()->ContentButtonTemplate.GetInstanceFromPool(); }
Ref<UIDialogSprite> Sprite() { return Collection()->SpriteTemplate.GetInstanceFromPool(); }
Ref<UIDialogParticles> Particles() { return Collection()->ParticlesTemplate.GetInstanceFromPool(); }

Ref<UIDialogSpriteOutOfBorders> SpriteOutOfBorders() {
    return Collection()->SpriteOutOfBordersTemplate.GetInstanceFromPool();
}

}  // namespace GameCore::DialogPresets
