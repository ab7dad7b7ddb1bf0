// Lookups into the shared ship registry.
#include "game/StreamData.h"

#include "game/ShipID.h"

ShipID* StreamData::ship(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= shipIDs->size()) {
        return nullptr;
    }
    return (*shipIDs)[static_cast<std::size_t>(index)].get();
}
