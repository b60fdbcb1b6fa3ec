#pragma once

#include <string>

#include "engine/core/Text.h"
#include "shop/purchasing/Products.h"

namespace Template::Purchasing::Yoomoney {

/// The store's id of what a rouble id sells: the same without ".yoo". A store id stays as it is.
inline std::string StoreProductId(std::string_view productId) { return Engine::Text::Replace(productId, ".yoo", ""); }

/// A product of the backend's rouble catalogue. Its id is the shop's item key with ".yoo" at the end.
class Product_Yoomoney final : public IProduct {
public:
    Product_Yoomoney(std::string name, int price) : _name(std::move(name)), _price(price) {}

    std::string ProductId() const override { return _name; }
    double Price() const override { return _price; }
    /// "149 ₽": the whole roubles, a blank and the rouble sign.
    std::string LocalizedPrice() const override { return std::to_string(_price) + " \u20BD"; }
    std::string Currency() const override { return "RUB"; }

    int WholeRoubles() const { return _price; }

private:
    std::string _name;
    int _price;  ///< roubles
};

}  // namespace Template::Purchasing::Yoomoney
