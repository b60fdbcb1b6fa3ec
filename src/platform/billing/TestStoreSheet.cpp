/*
 * Fills the test payment sheet with a title and a price, then turns the first press of Buy or
 * Cancel into one OnAnswered event and removes the sheet.
 */
#include "platform/billing/TestStoreSheet.h"

#include "engine/canvas/text/Label.h"
#include "engine/content/Fields.h"
#include "platform/StoreProduct.h"

using namespace Engine;

namespace Platform {

REGISTER_TYPE(TestStoreSheet, Component);

void TestStoreSheet::Describe(Fields<TestStoreSheet>& fields) {
    fields.Required("product", &TestStoreSheet::_product)
        .Required("price", &TestStoreSheet::_price)
        .Operation("Buy", &TestStoreSheet::Buy)
        .Operation("Cancel", &TestStoreSheet::Cancel);
}

void TestStoreSheet::Show(const std::string& title, const StoreProduct& product) {
    // The title goes in as a term, the price as finished text built from the amount and its
    // currency code.
    _product->SetTerm(title);
    _price->SetText(PriceText(product.localizedPriceString, product.isoCurrencyCode));
}

void TestStoreSheet::Answer(bool isPaid) {
    // Off first, so that a second press in the same frame cannot answer twice.
    if (!GetObject()->IsActiveSelf()) return;
    GetObject()->SetActive(false);
    Destroy(GetObject());
    OnAnswered.Raise(isPaid);
}

}  // namespace Platform
