/*
 * Charges the player's wallet for purchases in the game's own currencies. TryPurchase starts a
 * coroutine that checks the price, then either subtracts it directly or leaves both the charge and
 * the answer to the confirmation dialog. The callback hears true only after the subtraction.
 */
#include "shop/purchases/PurchaseHelper.h"

#include "game/flow/GameManager.h"
#include "game/profile/Player.h"
#include "screens/dialogs/Dialog.h"
#include "screens/dialogs/DialogPresets.h"
#include "services/analytics/adapters/FirebaseController.h"

using namespace Engine;
using MetricService::FirebaseController;

namespace GameCore {

namespace {

Routine Purchase(PurchaseData data, std::function<void(bool)> onResult, bool confirmPurchase) {
    FirebaseController::Log("Purchasing " + data.ProductName + "...");
    // The check itself shows the player what is lacking, so a refusal below only has to answer the
    // callback.
    const CheckCanPurchaseResultPtr check = co_await PurchaseHelper::CheckCanPurchase(data);
    if (!check->CanPurchase()) {
        if (onResult) onResult(false);
        co_return;
    }
    if (confirmPurchase) {
        // From here the dialog's handler owns the callback; answering it here as well would report
        // the purchase twice.
        PurchaseHelper::ConfirmPurchase(std::move(data), std::move(onResult));
        co_return;
    }
    Player::Resources().Subtract(data.Price);
    if (onResult) onResult(true);
}

}  // namespace

void PurchaseHelper::TryPurchase(PurchaseData data, std::function<void(bool)> onResult, bool confirmPurchase) {
    GameManager::Instance()->StartRoutine(Purchase(std::move(data), std::move(onResult), confirmPurchase));
}

void PurchaseHelper::ConfirmPurchase(PurchaseData data, std::function<void(bool)> onResult) {
    Dialog::ShowDialog([data](UIDialog& dialog) { DialogPresets::InitAsConfirmPurchase(dialog, data); },
                       [data, onResult](const DialogResult& result) {
                           // An empty result, or a button other than Ok, counts as a refusal:
                           // nothing is subtracted and the callback hears false.
                           const bool bought = result && result->Is<Ok_DialogButton>();
                           if (bought) Player::Resources().Subtract(data.Price);
                           if (onResult) onResult(bought);
                       });
}

Utils::Task<CheckCanPurchaseResultPtr> PurchaseHelper::CheckCanPurchase(PurchaseData data) {
    // With a price of 100 and a wallet holding 70, lacking becomes 30 and later entries are not
    // looked at. An empty price passes as enough.
    for (const Resource& price : data.Price) {
        int64_t lacking = 0;
        if (Player::Resources().CheckPrice(price, lacking)) continue;
        // Only this copy loses its picture.
        PurchaseData shown = data;
        shown.ProductSprite = {};
        shown.ProductSpriteSize = {0, 0};
        ShowNotEnoughResourcesDialog(std::move(shown), price);
        co_return std::make_shared<NotEnoughResources>(price, lacking);
    }
    co_return std::make_shared<EnoughResources>();
}

void PurchaseHelper::ShowNotEnoughResourcesDialog(PurchaseData data, Resource resource) {
    // The empty handler means that nobody waits for this dialog's answer.
    Dialog::ShowDialog(
        [data, resource](UIDialog& dialog) { DialogPresets::InitAsNotEnoughResource(dialog, data, resource); },
        std::function<void(DialogResult)>{});
}

}  // namespace GameCore
