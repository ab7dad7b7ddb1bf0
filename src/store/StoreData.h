// A store (an authored data asset): products with names, prices and states,
// and the product the player has chosen. Its record is saved in the
// preference store under its name, so several stores keep separate records
// and two of one name share one. The store spends no coins itself: a store
// screen pays with the coin balance, then marks the product and saves.
#pragma once

#include "data/IAwaka.h"
#include "store/Data.h"

#include <string>
#include <vector>

namespace store {

class StoreData : public data::IAwaka {
public:
    StoreData() = default;

    // Load hook: the record takes the store's name, then the stored record (if
    // any) replaces the authored index and products; else the authored record
    // is stored.
    // A loaded state no rule makes is warned of (once per load, naming the
    // record and the field) and read safely: an unknown state as Buy, a second
    // Selected product as Select.
    void Awake() override;
    void Save();
    // Default prices and states: product 0 chosen and free, product i priced
    // _firstProductCost * i (truncated) and to be bought. Saves only the index
    // (when it was not 0); the rest reaches storage with the next Save.
    void ResetStore();

    Data& data() { return _data; }
    const Data& data() const { return _data; }
    const std::vector<std::string>& sprites() const { return _sprites; }

    // --- authored ---
    std::string _storeName = "Store name";
    float _firstProductCost = 3000.0f;
    Data _data;
    // The pictures of the products, by sprite name, for a store screen.
    std::vector<std::string> _sprites;

private:
    void readSafely();
};

} // namespace store
