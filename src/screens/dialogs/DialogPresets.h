#pragma once

#include "screens/dialogs/DialogButtons.h"

namespace GameCore {

class CannonData;
class Resource;
class ResourcePack;
class UIDialog;
struct PurchaseData;

/// The standard dialogs, to pass to `Dialog::ShowDialog`. Unless noted, the right button gives Ok, and the left one and
/// the background give Cancel.
namespace DialogPresets {

void InitAsNotEnoughResource(UIDialog& dialog, const PurchaseData& purchase, const Resource& lacking);
void InitAsConfirmPurchase(UIDialog& dialog, const PurchaseData& purchase);
void InitAsSuccessfulPurchase(UIDialog& dialog, const PurchaseData& purchase);
void InitAsEnergyLoseWarning(UIDialog& dialog);
/// "Return" gives Cancel; "Close" and the background give Close.
void InitAsPremiumDiscountLoseWarning(UIDialog& dialog);
void InitAsDeletePlayerState(UIDialog& dialog, const std::string& stateName);
/// The Buy button shows `price`, what the purchase charges. The background gives Close.
void InitAsWarningPremiumCannon(UIDialog& dialog, const CannonData& cannon, const ResourcePack& price);
/// An empty header or button text leaves that part out. The background answers only where there is no button.
void InitAsSimpleDialog(UIDialog& dialog, const std::string& header, const std::string& text, bool useTextFrame,
                        const std::string& confirmButtonText);

/// Fresh elements, each to be put into a container or a dialog.
Engine::Ref<UIDialogText> Header();
Engine::Ref<UIDialogText> Text();
Engine::Ref<UIDialogContainer> TextSection();
Engine::Ref<UIDialogContainer> DialogBackground();
Engine::Ref<UIDialogContainer> ButtonPanel();
Engine::Ref<UIDialogFinishButton> ResolveButton();
Engine::Ref<UIDialogContentButton> ContentButton();
Engine::Ref<UIDialogSprite> Sprite();
Engine::Ref<UIDialogSpriteOutOfBorders> SpriteOutOfBorders();
Engine::Ref<UIDialogParticles> Particles();

}  // namespace DialogPresets
}  // namespace GameCore
