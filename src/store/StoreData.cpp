// The store asset's load and reset. Prices are computed in single precision
// and truncated toward zero, held inside the 32-bit range.
#include "store/StoreData.h"

#include "data/ObjectSaver.h"
#include "platform/core/Log.h"
#include "platform/storage/Utf8.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace store {

namespace {

// Loads a store's record, corrects its product states and resets its prices. Awake first gives the
// data its name, then loads the record, then has readSafely leave valid states and at most one
// Selected product. Those corrections stay in memory until something saves the record. Prices are
// clamped as doubles before the cast, since converting an out-of-range float to an integer is
// undefined: 3000.9 gives 3000, and NaN gives 0.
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
    readSafely();
}

void StoreData::readSafely() {
    const std::string record = data::ObjectSaver::RecordKey(Data::kRecordTypeName, _storeName);
    auto warn = [&](std::size_t i, const std::string& problem) {
        platform::Log::warning("preference '{}': field '_productDatas[{}]._productState' {}",
                               platform::Utf8::escapeForLine(record), i, problem);
    };
    auto& products = _data.productDatas();
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto state = static_cast<std::int32_t>(products[i].productState());
        // Compared as a number, because a loaded state may match no enumerator: 7 becomes Buy.
        if (state < static_cast<std::int32_t>(ProductState::Selected) ||
            state > static_cast<std::int32_t>(ProductState::Free)) {
            warn(i, fmt::format("is {}, no product state; it reads as {} (Buy)", state,
                                static_cast<std::int32_t>(ProductState::Buy)));
            products[i].setProductState(ProductState::Buy);
        }
    }
    // One product is chosen at a time: the chosen index's if it is one of
    // them, else the first; the others stay owned.
    const auto index = static_cast<std::size_t>(_data.indexProduct());
    // The size stands for "none kept yet". With index 2 and products 0 and 2 Selected, 2 is kept
    // and 0 becomes Select. If the index points at an unselected product, the first Selected one
    // is kept.
    std::size_t kept = products.size();
    if (_data.indexProduct() >= 0 && index < products.size() &&
        products[index].productState() == ProductState::Selected) {
        kept = index;
    }
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (products[i].productState() != ProductState::Selected) {
            continue;
        }
        if (kept == products.size()) {
            kept = i;
        } else if (i != kept) {
            warn(i, fmt::format("is Selected as well as that of product {}; it reads as {} "
                                "(Select)",
                                kept, static_cast<std::int32_t>(ProductState::Select)));
            products[i].setProductState(ProductState::Select);
        }
    }
}

void StoreData::Save() {
    _data.Save();
}

void StoreData::ResetStore() {
    // Runs before the products change, so a save triggered here still writes their old prices and
    // states.
    _data.setIndexProduct(0);
    auto& products = _data.productDatas();
    for (std::size_t i = 1; i < products.size(); ++i) {
        // At a cost of 3000, product 1 has step 0 and costs 3000; product 3 has step 2 and costs
        // 9000.
        float step = static_cast<float>(i - 1);
        products[i].ChangePrice(truncatedPrice(_firstProductCost + _firstProductCost * step));
    }
    for (ProductData& product : products) {
        if (product.price() >= 0.0f) {
            // A product with a negative price is not put up for sale; it only loses Selected,
            // which leaves that state free for product 0.
            product.setProductState(ProductState::Buy);
        } else if (product.productState() == ProductState::Selected) {
            product.setProductState(ProductState::Select);
        }
    }
    // An empty list has no first product to choose.
    if (!products.empty()) {
        // Must follow the loop, which would otherwise turn product 0 back to Buy.
        products[0].setProductState(ProductState::Selected);
        products[0].ChangePrice(0);
    }
}

} // namespace store
