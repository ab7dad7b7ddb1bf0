// The store record: the chosen product's index and the products, saved as
// {"_indexProduct":0,"_productDatas":[{"_productState":0,"_productName":"...","_price":0.0}]}
// under "store.Data" followed by the store's name. The name itself is not
// saved: it is set from the store asset before every load.
#pragma once

#include "store/ProductData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

class Data {
public:
    static constexpr std::string_view kRecordTypeName = "store.Data";

    Data() = default;
    explicit Data(std::vector<ProductData> products) : _productDatas(std::move(products)) {}

    std::int32_t indexProduct() const { return _indexProduct; }
    // A different index is stored and the whole record saved at once; an equal
    // one does nothing. Any index is taken, whether a product has it or not.
    void setIndexProduct(std::int32_t index);

    // The products, for the store screen to read and change (then Save).
    std::vector<ProductData>& productDatas() { return _productDatas; }
    const std::vector<ProductData>& productDatas() const { return _productDatas; }

    const std::string& storeName() const { return _storeName; }
    // Sets the identifier under which the record is saved.
    void InitData(std::string storeName);
    // Stores the whole record under "store.Data" + the store name.
    void Save() const;

    template <class Self, class Visit> static void fields(Self& self, Visit&& visit) {
        visit("_indexProduct", self._indexProduct);
        visit("_productDatas", self._productDatas);
    }

private:
    std::int32_t _indexProduct = 0;
    std::vector<ProductData> _productDatas;
    std::string _storeName;
};

} // namespace store
