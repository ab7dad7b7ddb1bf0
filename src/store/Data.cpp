// The store record's saving: the preference kind, keyed by the store's name.
#include "store/Data.h"

#include "data/ObjectSaver.h"

namespace store {

void Data::setIndexProduct(std::int32_t index) {
    data::ObjectSaver::OnModifyValue(*this, _indexProduct, index,
                                     data::ObjectSaver::SaveType::Preferences, _storeName);
}

void Data::InitData(std::string storeName) {
    _storeName = std::move(storeName);
}

void Data::Save() const {
    data::ObjectSaver::SaveObject(*this, data::ObjectSaver::SaveType::Preferences, _storeName);
}

} // namespace store
