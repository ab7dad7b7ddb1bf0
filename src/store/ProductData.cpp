// A product's own changes; saving is the store's.
#include "store/ProductData.h"

namespace store {

void ProductData::BuyProduct() {
    _price = 0.0f;
    _productState = ProductState::Select;
}

void ProductData::ChangePrice(std::int32_t price) {
    _price = static_cast<float>(price);
}

} // namespace store
