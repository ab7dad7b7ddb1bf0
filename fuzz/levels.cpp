// Harness of the level loader: any bytes as a level file are accepted as a level
// that can be played or refused with one message naming the file, in UTF-8 so it
// can go to the log as it stands.
#include "FuzzInput.h"

#include "content/Levels.h"
#include "platform/storage/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = content::Levels::parse("levels/level_01.json", text, &error);
    if (!level) {
        fuzz::require(error.starts_with("level_01.json: "), "a refusal names the file");
        if (!platform::Utf8::valid(error)) {
            fuzz::broken("a refusal is UTF-8: " + platform::Utf8::escapeInvalid(error));
        }
        return 0;
    }
    fuzz::require(error.empty(), "an accepted level leaves no message");
    fuzz::require(!level->ships.empty(), "an accepted level has ships");
    bool player = false;
    for (const content::LevelShip& ship : level->ships) {
        fuzz::require(ship.side >= 0 && ship.side <= 2, "a ship's side is one of the three");
        fuzz::require(ship.maxCount >= 1 && ship.startCount >= 0 &&
                          ship.startCount <= ship.maxCount,
                      "a ship's counts are in range");
        fuzz::require(ship.income >= 0.0f, "a ship's income is not negative");
        player = player || ship.side == 0;
    }
    fuzz::require(player, "an accepted level has a player ship");
    return 0;
}
