// Reading and checking the level files; building the level templates.
#include "content/Levels.h"

#include "game/ShipID.h"
#include "game/ShipType.h"
#include "main/GameLevel.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Json.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <limits>

namespace content {

namespace {

using nlohmann::json;

// A level file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxLevelBytes = 1 << 20;
constexpr std::size_t kMaxShips = 64;

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Collects the first refusal; every check after it is skipped.
class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}

    bool failed() const { return !message_.empty(); }
    const std::string& message() const { return message_; }

    void fail(const std::string& field, const std::string& reason) {
        if (!failed()) {
            message_ = file_ + ": " + field + ": " + reason;
        }
    }

    const json* member(const json& object, const std::string& key, const std::string& field) {
        auto it = object.find(key);
        if (it == object.end()) {
            fail(field, "missing");
            return nullptr;
        }
        return &*it;
    }

    std::optional<int> integer(const json& object, const std::string& key, const std::string& field,
                               int min, int max) {
        const json* v = member(object, key, field);
        if (v == nullptr) {
            return std::nullopt;
        }
        if (!v->is_number_integer()) {
            fail(field, "expected an integer, found " + describe(*v));
            return std::nullopt;
        }
        auto value = v->get<long long>();
        if (value < min || value > max) {
            fail(field, "expected an integer from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", found " + std::to_string(value));
            return std::nullopt;
        }
        return static_cast<int>(value);
    }

    std::optional<float> number(const json& value, const std::string& field) {
        if (!value.is_number()) {
            fail(field, "expected a number, found " + describe(value));
            return std::nullopt;
        }
        double d = value.get<double>();
        if (!std::isfinite(d) || std::abs(d) > 1.0e6) {
            fail(field, "expected a finite number of at most 1e6");
            return std::nullopt;
        }
        return static_cast<float>(d);
    }

    static std::string describe(const json& v) {
        if (v.is_null()) {
            return "null";
        }
        if (v.is_boolean()) {
            return "a boolean";
        }
        if (v.is_number_integer()) {
            return "an integer";
        }
        if (v.is_number()) {
            return "a number";
        }
        if (v.is_string()) {
            return "a string";
        }
        if (v.is_array()) {
            return "an array";
        }
        return "an object";
    }

private:
    std::string file_;
    std::string message_;
};

std::optional<int> sideOf(const std::string& name) {
    if (name == "Player") {
        return 0;
    }
    if (name == "Red") {
        return 1;
    }
    if (name == "Gray") {
        return 2;
    }
    return std::nullopt;
}

std::optional<LevelShip> readShip(Checker& c, const json& item, const std::string& at) {
    if (!item.is_object()) {
        c.fail(at, "expected an object, found " + Checker::describe(item));
        return std::nullopt;
    }
    LevelShip ship;
    if (const json* pos = c.member(item, "position", at + ".position")) {
        if (!pos->is_array() || pos->size() != 3) {
            c.fail(at + ".position", "expected an array of three numbers [x, y, z]");
            return std::nullopt;
        }
        for (int k = 0; k < 3; ++k) {
            auto v = c.number((*pos)[static_cast<std::size_t>(k)],
                              at + ".position[" + std::to_string(k) + "]");
            if (!v) {
                return std::nullopt;
            }
            ship.position[k] = *v;
        }
    } else {
        return std::nullopt;
    }
    if (const json* side = c.member(item, "side", at + ".side")) {
        auto s = side->is_string() ? sideOf(side->get<std::string>()) : std::nullopt;
        if (!s) {
            c.fail(at + ".side", "expected \"Player\", \"Red\" or \"Gray\"");
            return std::nullopt;
        }
        ship.side = *s;
    } else {
        return std::nullopt;
    }
    auto maxCount = c.integer(item, "maxCount", at + ".maxCount", 1, 100000);
    if (!maxCount) {
        return std::nullopt;
    }
    ship.maxCount = *maxCount;
    auto startCount = c.integer(item, "startCount", at + ".startCount", 0, ship.maxCount);
    if (!startCount) {
        return std::nullopt;
    }
    ship.startCount = *startCount;
    if (const json* income = c.member(item, "income", at + ".income")) {
        auto v = c.number(*income, at + ".income");
        if (!v) {
            return std::nullopt;
        }
        if (*v < 0.0f) {
            c.fail(at + ".income", "expected a number of 0 or more");
            return std::nullopt;
        }
        ship.income = *v;
    } else {
        return std::nullopt;
    }
    return ship;
}

} // namespace

std::string Levels::defaultFolder() {
    return std::string(TIDELINES_CONTENT_DIR) + "/levels";
}

std::optional<LevelFile> Levels::parse(const std::string& path, std::string_view text,
                                       std::string* error) {
    Checker c(fileName(path));
    auto refuse = [&]() -> std::optional<LevelFile> {
        if (error != nullptr) {
            *error = c.message();
        }
        return std::nullopt;
    };

    auto parsed = platform::Json::parse(text, fileName(path));
    if (!parsed) {
        // The helper's message names the file, the line and the column.
        c.fail("(file)", "not valid JSON: " + parsed.error());
        return refuse();
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        c.fail("(file)", "expected an object with \"ships\"");
        return refuse();
    }
    LevelFile level;
    level.path = path;
    if (auto it = root.find("name"); it != root.end()) {
        if (!it->is_string()) {
            c.fail("name", "expected a string, found " + Checker::describe(*it));
            return refuse();
        }
        level.name = it->get<std::string>();
    }
    const json* ships = c.member(root, "ships", "ships");
    if (ships == nullptr) {
        return refuse();
    }
    if (!ships->is_array()) {
        c.fail("ships", "expected an array, found " + Checker::describe(*ships));
        return refuse();
    }
    if (ships->empty() || ships->size() > kMaxShips) {
        c.fail("ships", "expected 1 to " + std::to_string(kMaxShips) + " ships, found " +
                            std::to_string(ships->size()));
        return refuse();
    }
    for (std::size_t i = 0; i < ships->size(); ++i) {
        auto ship = readShip(c, (*ships)[i], "ships[" + std::to_string(i) + "]");
        if (!ship) {
            return refuse();
        }
        level.ships.push_back(*ship);
    }
    bool hasPlayer = std::any_of(level.ships.begin(), level.ships.end(),
                                 [](const LevelShip& s) { return s.side == 0; });
    if (!hasPlayer) {
        c.fail("ships", "no ship of the \"Player\" side (the level would be lost at once)");
        return refuse();
    }
    const float minDistance = 2.0f * kShipTriggerRadius;
    for (std::size_t i = 0; i < level.ships.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            float d = glm::distance(level.ships[i].position, level.ships[j].position);
            if (d < minDistance) {
                c.fail("ships[" + std::to_string(i) + "].position",
                       fmt::format("{:.2f} units from ships[{}], closer than {:.2f} "
                                   "(their trigger volumes would overlap)",
                                   d, j, minDistance));
                return refuse();
            }
        }
    }
    if (level.name.empty()) {
        level.name = std::filesystem::path(path).stem().string();
    }
    return level;
}

std::optional<LevelFile> Levels::load(const std::string& path, std::string* error) {
    auto text = platform::FileStore::readText(path, kMaxLevelBytes, platform::Report::Silent);
    if (!text) {
        if (error != nullptr) {
            *error = fileName(path) + ": (file): cannot be read: " + text.error();
        }
        return std::nullopt;
    }
    return parse(path, *text, error);
}

std::vector<LevelFile> Levels::loadFolder(const std::string& folder) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        auto name = entry.path().filename().string();
        if (entry.is_regular_file(ec) && name.starts_with("level_") && name.ends_with(".json")) {
            paths.push_back(entry.path().string());
        }
    }
    if (ec) {
        platform::Log::error("levels: cannot list {}: {}", folder, ec.message());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<LevelFile> levels;
    for (const auto& path : paths) {
        std::string error;
        if (auto level = load(path, &error)) {
            levels.push_back(std::move(*level));
        } else {
            platform::Log::error("level refused: {}", error);
        }
    }
    return levels;
}

platform::SceneObject& Levels::buildTemplate(platform::World& world, const LevelFile& level,
                                             const platform::SceneObject& shipTemplate) {
    platform::SceneObject& root = world.createTemplate(level.name);
    root.addComponent<main::GameLevel>();
    for (std::size_t i = 0; i < level.ships.size(); ++i) {
        const LevelShip& setup = level.ships[i];
        platform::SceneObject& ship = world.instantiate(shipTemplate, root.transform());
        ship.setName("Ship " + std::to_string(i + 1));
        ship.setTag("Ship");
        ship.transform().setPosition(setup.position);
        ShipID* id = ship.getComponent<ShipID>();
        assert(id != nullptr &&
               "Levels::buildTemplate: the ship template needs a ShipID on its root");
        id->startType = static_cast<ShipType>(setup.side);
        id->startCount = setup.startCount;
        id->maxCount = setup.maxCount;
        id->incomePerLevel = setup.income;
    }
    return root;
}

} // namespace content
