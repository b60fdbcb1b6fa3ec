#include "platform/billing/StoreBilling.h"

#include <algorithm>

#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/core/DateTime.h"
#include "engine/core/JSONObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "platform/Deferred.h"
#include "platform/Recorder.h"
#include "platform/billing/TestStoreSheet.h"

using namespace Engine;

namespace Platform {

REGISTER_TYPE(StoreCatalogue, DataAsset);

void StoreCatalogueEntry::Describe(Fields<StoreCatalogueEntry>& fields) {
    fields.Required("id", &StoreCatalogueEntry::id)
        .Required("title", &StoreCatalogueEntry::title)
        .Required("price", &StoreCatalogueEntry::price)
        .Required("priceText", &StoreCatalogueEntry::priceText)
        .Required("currency", &StoreCatalogueEntry::currency)
        .Add("consumable", &StoreCatalogueEntry::consumable);
}

void StoreCatalogue::Describe(Fields<StoreCatalogue>& fields) {
    fields.Required("products", &StoreCatalogue::products)
        .Add("answersInitialization", &StoreCatalogue::answersInitialization)
        .Add("initializationSeconds", &StoreCatalogue::initializationSeconds);
}

Ref<const StoreCatalogue> StoreCatalogue::Shipped() {
    return Resources::Load<StoreCatalogue>("billing/StoreCatalogue");
}

std::shared_ptr<StoreProduct> IStoreBilling::WithId(const std::string& productId) const {
    const auto& products = Products();
    const auto found = std::ranges::find(products, productId, [](const auto& product) { return product->id; });
    return found == products.end() ? nullptr : *found;
}

namespace {

constexpr std::string_view StoreName = "TestStore";
constexpr std::string_view PendingKey = "TestStore.Pending";  ///< purchases paid and not yet confirmed
constexpr std::string_view OwnedKey = "TestStore.Owned";      ///< confirmed purchases of what is not consumed
constexpr std::string_view OrderKey = "TestStore.LastOrder";

void Record(std::string_view call, const JSONObject& details = {}) { Recorder("billing").Record(call, details); }

/// Purchases by product id, as kept in the preferences: `[{"id", "transactionId"}]`.
struct PurchaseList {
    explicit PurchaseList(std::string_view key) : key(key) {
        const auto parsed = JSONValue::Parse(Preferences::GetString(key));
        if (!Preferences::HasKey(key)) return;
        if (!parsed || !parsed->IsArray()) {
            Log::Error("The test store's purchases under {} are unreadable, and are dropped", key);
            return;
        }
        for (const JSONValue& item : parsed->AsArray()) {
            if (!item.IsObject()) continue;
            const JSONObject purchase = item.AsObject();
            items.push_back({purchase.GetString("id"), purchase.GetString("transactionId")});
        }
    }

    const std::string* Find(const std::string& productId) const {
        const auto found = std::ranges::find(items, productId, &std::pair<std::string, std::string>::first);
        return found == items.end() ? nullptr : &found->second;
    }

    void Add(const std::string& productId, const std::string& transactionId) {
        items.emplace_back(productId, transactionId);
        Save();
    }

    void Remove(const std::string& productId) {
        std::erase_if(items, [&](const auto& item) { return item.first == productId; });
        Save();
    }

    void Save() const {
        JSONArray array;
        for (const auto& [id, transactionId] : items)
            array.emplace_back(JSONObject{{"id", id}, {"transactionId", transactionId}});
        Preferences::SetString(key, JSONValue(array).ToString());
    }

    std::string key;
    std::vector<std::pair<std::string, std::string>> items;
};

/// The store's record of a purchase, as the real one would have it: its payload is JSON held as text, and so is the
/// payload's "json".
std::string ReceiptOf(const std::string& productId, const std::string& transactionId) {
    const JSONObject order{
        {"orderId", transactionId}, {"packageName", "ironhowl"}, {"productId", productId}, {"purchaseState", 0}};
    const JSONObject payload{{"json", order.ToString()}, {"signature", "test-store-" + transactionId}};
    return JSONObject{{"Store", StoreName}, {"TransactionID", transactionId}, {"Payload", payload.ToString()}}
        .ToString();
}

/// The order number of a transaction id, 0 for one of another form.
int64_t OrderOf(const std::string& transactionId) {
    int64_t order = 0;
    for (const char character : transactionId) {
        if (character >= '0' && character <= '9') order = order * 10 + (character - '0');
    }
    return order;
}

/// Above every order this store has given: above the counter and every id it still holds, and, should the counter be
/// lost, above one for each hundredth of a second since 2020, which no play outpaces.
std::string NextTransactionId() {
    constexpr int64_t MaxOrder = 999'999'999'999;  ///< the twelve digits of an id
    int64_t last = OrderOf(Preferences::AsText(OrderKey));
    for (const std::string_view key : {PendingKey, OwnedKey}) {
        for (const auto& item : PurchaseList(key).items) last = std::max(last, OrderOf(item.second));
    }
    if (!Preferences::HasKey(OrderKey)) {
        const TimeSpan since = DateTime::UtcNow() - DateTime(2020, 1, 1);
        last = std::max(last, since.Ticks() / (TimeSpan::TicksPerMillisecond * 10));
    }
    const int64_t order = std::min(last + 1, MaxOrder);
    Preferences::SetString(OrderKey, std::to_string(order));
    return fmt::format("TEST.{:04}-{:04}-{:04}", order / 100'000'000 % 10'000, order / 10'000 % 10'000, order % 10'000);
}

class TestStore : public IStoreBilling, public Receiver {
public:
    void Initialize(Ref<IStoreListener> listener) override {
        Record("Initialize");
        _listener = listener;
        const auto catalogue = StoreCatalogue::Shipped();
        if (catalogue && !catalogue->answersInitialization) return;
        AnswerAfter(catalogue ? catalogue->initializationSeconds : 0, [this, alive = Ref<Receiver>(this)] {
            if (alive) Answer();
        });
    }

    const std::vector<std::shared_ptr<StoreProduct>>& Products() const override { return _products; }

    void InitiatePurchase(const std::string& productId) override {
        Record("InitiatePurchase", {{"productId", productId}});
        const auto product = WithId(productId);
        const auto failure = product ? RefusalOf(*product) : StorePurchaseFailure::ProductUnavailable;
        if (failure) return Fail(product, *failure);

        const auto original = Resources::Load<TestStoreSheet>("platform/store-sheet");
        if (!original) return Fail(product, StorePurchaseFailure::PurchasingUnavailable);
        const auto sheet = Instantiate(original);
        sheet->GetObject()->SurviveSceneLoads();
        sheet->Show(TitleOf(product->id), *product);
        sheet->OnAnswered.Subscribe(this, [this, product](bool isPaid) {
            if (isPaid) return Pay(product);
            Fail(product, StorePurchaseFailure::UserCancelled);
        });
    }

    void ConfirmPendingPurchase(const std::shared_ptr<StoreProduct>& product) override {
        if (!product) return;
        Record("ConfirmPendingPurchase", {{"productId", product->id}});
        PurchaseList pending(PendingKey);
        const std::string* transactionId = pending.Find(product->id);
        if (!transactionId) return;
        if (!IsConsumable(*product)) PurchaseList(OwnedKey).Add(product->id, *transactionId);
        pending.Remove(product->id);
    }

private:
    void Answer() {
        const auto catalogue = StoreCatalogue::Shipped();
        if (!catalogue || catalogue->products.empty()) {
            if (const auto listener = _listener.Get()) {
                listener->OnInitializeFailed(StoreInitializationFailure::NoProductsAvailable,
                                             "The test store has no catalogue");
            }
            return;
        }
        if (_products.empty()) {
            for (const StoreCatalogueEntry& entry : catalogue->products) {
                _products.push_back(std::make_shared<StoreProduct>(StoreProduct{.id = entry.id,
                                                                                .localizedPrice = entry.price,
                                                                                .localizedPriceString = entry.priceText,
                                                                                .isoCurrencyCode = entry.currency}));
                _consumable.push_back(entry.consumable);
            }
        }
        for (const auto& [id, transactionId] : PurchaseList(OwnedKey).items) SetReceipt(WithId(id), transactionId);
        if (const auto listener = _listener.Get()) listener->OnInitialized();
        // What was paid and never confirmed comes back, as a real store reports it again after every start.
        for (const auto& [id, transactionId] : PurchaseList(PendingKey).items) {
            if (const auto product = WithId(id)) Deliver(product, transactionId);
        }
    }

    std::optional<StorePurchaseFailure> RefusalOf(const StoreProduct& product) const {
        if (PurchaseList(PendingKey).Find(product.id)) return StorePurchaseFailure::ExistingPurchasePending;
        if (!IsConsumable(product) && PurchaseList(OwnedKey).Find(product.id)) {
            return StorePurchaseFailure::DuplicateTransaction;
        }
        return std::nullopt;
    }

    static std::string TitleOf(const std::string& productId) {
        const auto catalogue = StoreCatalogue::Shipped();
        const auto entry = std::ranges::find(catalogue->products, productId, &StoreCatalogueEntry::id);
        return entry == catalogue->products.end() ? productId : entry->title;
    }

    bool IsConsumable(const StoreProduct& product) const {
        const auto found = std::ranges::find(_products, &product, &std::shared_ptr<StoreProduct>::get);
        return found == _products.end() || _consumable[found - _products.begin()];
    }

    /// The payment is on the disk before it counts as taken, as a store's own records are: a kill, a power cut or a
    /// save that fails from then on leaves it to be delivered at the next start. One that cannot be kept, as saving
    /// fails already, is not taken. Where the commit of its record fails, the record may still have reached the disk
    /// (only its sync failed, say), and it is kept for any later commit of this run to take there: the payment stays
    /// unconfirmed, to be delivered at a start that finds it.
    void Pay(const std::shared_ptr<StoreProduct>& product) {
        if (Preferences::Status() != Preferences::SaveStatus::Saving)
            return Fail(product, StorePurchaseFailure::PurchasingUnavailable);
        const std::string transactionId = NextTransactionId();
        PurchaseList(PendingKey).Add(product->id, transactionId);
        if (!Preferences::Commit()) return Fail(product, StorePurchaseFailure::PaymentUnconfirmed);
        Record("Paid", {{"productId", product->id}});
        AnswerNextFrame([this, alive = Ref<Receiver>(this), product, transactionId] {
            if (alive) Deliver(product, transactionId);
        });
    }

    void Deliver(const std::shared_ptr<StoreProduct>& product, const std::string& transactionId) {
        SetReceipt(product, transactionId);
        const auto listener = _listener.Get();
        if (listener && listener->ProcessPurchase(product) == StoreProcessingResult::Complete) {
            ConfirmPendingPurchase(product);
        }
    }

    void Fail(const std::shared_ptr<StoreProduct>& product, StorePurchaseFailure reason) {
        Record("PurchaseFailed", {{"productId", product ? product->id : ""}, {"reason", EnumName(reason)}});
        AnswerNextFrame([this, alive = Ref<Receiver>(this), product, reason] {
            if (!alive) return;
            if (const auto listener = _listener.Get()) listener->OnPurchaseFailed(product, reason);
        });
    }

    static void SetReceipt(const std::shared_ptr<StoreProduct>& product, const std::string& transactionId) {
        if (!product) return;
        product->transactionId = transactionId;
        product->receipt = ReceiptOf(product->id, transactionId);
    }

    Ref<IStoreListener> _listener;
    std::vector<std::shared_ptr<StoreProduct>> _products;
    std::vector<bool> _consumable;  ///< by product
};

}  // namespace

std::shared_ptr<IStoreBilling> IStoreBilling::MakeDefault() { return std::make_shared<TestStore>(); }

}  // namespace Platform
