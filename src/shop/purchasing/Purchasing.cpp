/*
 * Holds the checks made before money can move: whether the game can be saved, which answers with a
 * bool and a dialog, and whether a product may be bought now, which answers by throwing.
 */
#include "shop/purchasing/Purchasing.h"

#include <stdexcept>

#include "engine/storage/Preferences.h"
#include "screens/dialogs/Dialog.h"
#include "toolkit/text/Loc.h"
#include "ui/elements/UIManager.h"

namespace Template::Purchasing {

bool CanRememberPayment() {
    using Engine::Preferences::SaveStatus;
    if (Engine::Preferences::Status() == SaveStatus::Saving) return true;
    // Without a UIManager there is nowhere to show the message, and the refusal is only returned.
    if (GameCore::UIManager::Instance()) {
        GameCore::Dialog::ShowSimpleMessage(Loc::Localized("UI/Saving.Header"),
                                            Loc::Localized("UI/Saving.PaymentNotStarted"),
                                            Loc::Localized("UI/Saving.Ok"));
    }
    return false;
}

void IPurchasing::RequireStartable(const std::string& productId) const {
    if (!IsInitialized()) {
        throw std::logic_error("IAP is not initialized yet, wait for initialization before making purchases!");
    }
    // A transaction is listed until it is consumed, so a finished purchase still blocks another of
    // the same product.
    for (const TransactionPtr& transaction : RunningTransactions()) {
        if (transaction->Product() && transaction->Product()->ProductId() == productId) {
            throw std::logic_error("Purchase is already running for " + productId + "!");
        }
    }
}

}  // namespace Template::Purchasing
