// Names of the sides, as shown in object names and logs.
#include "game/ShipType.h"

const char* shipTypeName(ShipType type) {
    switch (type) {
    case ShipType::Player:
        return "Player";
    case ShipType::Red:
        return "Red";
    case ShipType::Gray:
        return "Gray";
    }
    return "Unknown";
}
