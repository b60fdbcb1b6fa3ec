#pragma once

#include <memory>
#include <string>

#include "platform/StoreProduct.h"

namespace Template::Purchasing {

/// Something that is sold for real money.
class IProduct {
public:
    virtual ~IProduct() = default;

    virtual std::string ProductId() const = 0;
    /// In units of `Currency`.
    virtual double Price() const = 0;
    /// The price as the player reads it.
    virtual std::string LocalizedPrice() const = 0;
    /// An ISO code.
    virtual std::string Currency() const = 0;
};

namespace StoreIAP {

/// A product of the store's own billing.
class Product_StoreIAP : public IProduct {
public:
    explicit Product_StoreIAP(std::shared_ptr<const Platform::StoreProduct> product) : _product(std::move(product)) {}

    std::string ProductId() const override { return _product->id; }
    double Price() const override { return _product->localizedPrice; }
    std::string LocalizedPrice() const override { return _product->localizedPriceString; }
    std::string Currency() const override { return _product->isoCurrencyCode; }

    const Platform::StoreProduct& Product() const { return *_product; }

private:
    std::shared_ptr<const Platform::StoreProduct> _product;
};

}  // namespace StoreIAP
}  // namespace Template::Purchasing
