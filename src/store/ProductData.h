// One product of a store: its state, its authored name and its price in coins.
// All three are saved with the store's record.
#pragma once

#include "store/ProductState.h"

#include <cstdint>
#include <string>
#include <utility>

namespace store {

class ProductData {
public:
    ProductData() = default;
    ProductData(std::string productName, float price, ProductState state = ProductState::Buy)
        : _productState(state), _productName(std::move(productName)), _price(price) {}

    ProductState productState() const { return _productState; }
    void setProductState(ProductState state) { _productState = state; }
    const std::string& productName() const { return _productName; }
    float price() const { return _price; }

    // Owned now: price 0, state Select. Not saved: the caller saves the store.
    void BuyProduct();
    // Not saved.
    void ChangePrice(std::int32_t price);

    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("_productState", self._productState);
        visit("_productName", self._productName);
        visit("_price", self._price);
    }

    bool operator==(const ProductData&) const = default;

private:
    ProductState _productState = ProductState::Buy;
    std::string _productName;
    float _price = 0.0f;
};

} // namespace store
