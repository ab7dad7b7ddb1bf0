// The store asset's load and reset. Prices are computed in single precision
// and truncated toward zero, held inside the 32-bit range.
#include "store/StoreData.h"

#include "data/ObjectSaver.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace store {

namespace {

std::int32_t truncatedPrice(float price) {
    if (std::isnan(price)) {
        return 0;
    }
    double whole = std::trunc(static_cast<double>(price));
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole < kMin ? kMin : whole > kMax ? kMax : whole);
}

} // namespace

void StoreData::Awake() {
    _data.InitData(_storeName);
    data::ObjectSaver::InitObject(_data, data::ObjectSaver::SaveType::Preferences, _storeName);
}

void StoreData::Save() {
    _data.Save();
}

void StoreData::ResetStore() {
    _data.setIndexProduct(0);
    auto& products = _data.productDatas();
    for (std::size_t i = 1; i < products.size(); ++i) {
        float step = static_cast<float>(i - 1);
        products[i].ChangePrice(truncatedPrice(_firstProductCost + _firstProductCost * step));
    }
    for (ProductData& product : products) {
        if (product.price() >= 0.0f) {
            product.setProductState(ProductState::Buy);
        } else if (product.productState() == ProductState::Selected) {
            product.setProductState(ProductState::Select);
        }
    }
    // An empty list has no first product to choose.
    if (!products.empty()) {
        products[0].setProductState(ProductState::Selected);
        products[0].ChangePrice(0);
    }
}

} // namespace store
