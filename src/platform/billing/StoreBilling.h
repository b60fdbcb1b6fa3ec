#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/Enum.h"
#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "platform/Service.h"
#include "platform/StoreProduct.h"

namespace Platform {

/// One product of the catalogue that ships with the application.
struct StoreCatalogueEntry {
    static void Describe(Engine::Fields<StoreCatalogueEntry>& fields);

    std::string id;
    std::string title;  ///< a term: the product's name on the store's sheet
    double price = 0;
    std::string priceText;   ///< as the store would show it, with its currency sign
    std::string currency;    ///< ISO code
    bool consumable = true;  ///< false: owned for good once confirmed, and its receipt stays
};

/// `content/configs/billing/StoreCatalogue.yaml`: what the store sells.
class StoreCatalogue : public Engine::DataAsset {
public:
    static void Describe(Engine::Fields<StoreCatalogue>& fields);

    /// The shipped one.
    static Engine::Ref<const StoreCatalogue> Shipped();

    std::vector<StoreCatalogueEntry> products;
    /// The test store's own switch: false makes it stay silent when asked to initialise, as a store can.
    bool answersInitialization = true;
    /// How long the test store takes to answer that request, in real seconds; a slow store answers after the game
    /// has stopped waiting for it.
    double initializationSeconds = 0;
};

enum class StoreInitializationFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
ENUM_NAMES(StoreInitializationFailure, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);

enum class StorePurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
    /// The payment may have been taken, but the store could not confirm it: if it was, the store reports it at a
    /// later start, as one never confirmed.
    PaymentUnconfirmed
};
ENUM_NAMES(StorePurchaseFailure, PurchasingUnavailable, ExistingPurchasePending, ProductUnavailable, SignatureInvalid,
           UserCancelled, PaymentDeclined, DuplicateTransaction, Unknown, PaymentUnconfirmed);

/// What the game answers to a paid purchase: taken and done, or kept by the store until it is confirmed.
enum class StoreProcessingResult { Complete, Pending };

/// The game's side of the store. Every call comes on the main thread, in a later frame than what caused it. The
/// products handed over are the store's own objects, the same for the whole run.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitializationFailure reason, const std::string& message) = 0;
    /// A payment went through, now or in an earlier run whose purchase was never confirmed.
    virtual StoreProcessingResult ProcessPurchase(const std::shared_ptr<StoreProduct>& product) = 0;
    virtual void OnPurchaseFailed(const std::shared_ptr<StoreProduct>& product, StorePurchaseFailure reason) = 0;
};

/// The store's in-app billing.
///
/// The desktop stand-in is a test store: it sells the shipped catalogue for no money. A purchase shows a sheet marked
/// as such, with buy and cancel. A purchase answered "pending" is kept in the preferences, and reported again after
/// every later initialisation until it is confirmed. It records its calls, without receipts, in "billing".
class IStoreBilling : public Service<IStoreBilling> {
public:
    static std::shared_ptr<IStoreBilling> MakeDefault();

    /// Answers the listener in a later frame. A listener that is gone by then hears nothing.
    virtual void Initialize(Engine::Ref<IStoreListener> listener) = 0;
    /// Empty until initialised.
    virtual const std::vector<std::shared_ptr<StoreProduct>>& Products() const = 0;
    /// None for an id that is not sold.
    std::shared_ptr<StoreProduct> WithId(const std::string& productId) const;

    /// Opens the store's payment sheet. The answer comes through the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    /// The game has granted a pending purchase, in this frame: the store forgets it, and a consumable may be bought
    /// again. It takes effect with the frame's commit, the one that holds the goods, and not before it has succeeded:
    /// a purchase whose goods never reached the disk is delivered again. The desktop store keeps its state in the
    /// preferences, so the commit itself carries the confirmation.
    virtual void ConfirmPendingPurchase(const std::shared_ptr<StoreProduct>& product) = 0;
};

}  // namespace Platform
