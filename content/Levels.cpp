// Reading and checking the level files; building the level templates.
#include "content/Levels.h"

#include "content/MainScene.h"
#include "game/ShipID.h"
#include "game/ShipType.h"
#include "main/GameLevel.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Json.h"
#include "platform/storage/Utf8.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

namespace content {

namespace {

using nlohmann::json;

// A level file is a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxLevelBytes = 1 << 20;
// Checked before a single ship is read. The distance check compares each pair of ships, so 64
// ships mean at most 64 * 63 / 2 = 2016 comparisons.
constexpr std::size_t kMaxShips = 64;

// Drops the folders: "/a/b/level_01.json" gives "level_01.json". Digests and messages built on it
// therefore do not change when the folder is moved.
std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// A file's name for a message: bytes that are not UTF-8 and control characters
// escaped, so the log and the checker's report carry no raw bytes.
std::string shownName(const std::string& path) {
    return platform::Utf8::escapeForLine(fileName(path));
}

// What a directory entry is when it is not a regular file, for the warning.
std::string kindOf(const std::filesystem::directory_entry& entry) {
    std::error_code ignored;
    // status() follows links, so an entry that was listed but whose target is gone comes back as
    // not_found. Other failures end in the default case.
    auto status = entry.status(ignored);
    switch (status.type()) {
    case std::filesystem::file_type::directory:
        return "it is a folder";
    case std::filesystem::file_type::fifo:
        return "it is a FIFO";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "it is a device";
    case std::filesystem::file_type::socket:
        return "it is a socket";
    case std::filesystem::file_type::not_found:
        return "it is a link to nothing";
    default:
        return "it is not a regular file";
    }
}

// Collects every problem of a file; each check goes on past the ones
// before it, so a level maker sees all of them at once.
class Checker {
public:
    explicit Checker(std::string file) : file_(std::move(file)) {}

    bool failed() const { return !problems_.empty(); }
    std::vector<std::string> take() { return std::move(problems_); }

    // One problem reads "level_01.json: ships[2].side: missing". The finished line is escaped as a
    // whole because the reason may quote text taken from the file.
    void fail(const std::string& field, const std::string& reason) {
        problems_.push_back(platform::Utf8::escapeForLine(file_ + ": " + field + ": " + reason));
    }

    // Looks up key but reports under field, the full path such as "ships[2].side". A null answer
    // has already been reported, so callers only note the failure. The pointer leads into the
    // document and holds only as long as that does.
    const json* member(const json& object, const std::string& key, const std::string& field) {
        auto it = object.find(key);
        if (it == object.end()) {
            fail(field, "missing");
            return nullptr;
        }
        return &*it;
    }

    // Both bounds are inclusive. A value written as 5.0 is refused, since JSON stores it as a
    // floating-point number. Every empty answer has added exactly one problem.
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
        // Unsigned values above the signed range are out of range too.
        if (v->is_number_unsigned() &&
            v->get<unsigned long long>() >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
            fail(field, "expected an integer from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", found " + v->dump());
            return std::nullopt;
        }
        auto value = v->get<long long>();
        if (value < min || value > max) {
            fail(field, "expected an integer from " + std::to_string(min) + " to " +
                            std::to_string(max) + ", found " + std::to_string(value));
            return std::nullopt;
        }
        // The value lies between two ints here, so the cast loses nothing.
        return static_cast<int>(value);
    }

    // Takes integers as well as fractions. The limit of 1e6 applies to both signs and is itself
    // allowed; it is tested on the double, before the narrowing to float.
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
        // Must stand before the is_number() test, which is true for integers too and would call
        // them "a number".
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
    std::vector<std::string> problems_;
};

// The match is exact, so "player" or "RED" is no side. The numbers are used again as indexes into
// kSideNames and cast to ShipType when ships are placed, so all three have to keep the same order.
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

// One ship's fields, each checked on its own. A ship with a bad field is
// none; positionOk tells whether its position can still be compared.
std::optional<LevelShip> readShip(Checker& c, const json& item, const std::string& at,
                                  bool& positionOk) {
    // Set first so that the early return for an item that is no object also leaves it false.
    positionOk = false;
    if (!item.is_object()) {
        c.fail(at, "expected an object, found " + Checker::describe(item));
        return std::nullopt;
    }
    LevelShip ship;
    bool ok = true;
    if (const json* pos = c.member(item, "position", at + ".position")) {
        if (!pos->is_array() || pos->size() != 3) {
            c.fail(at + ".position", "expected an array of three numbers [x, y, z]");
            ok = false;
        } else {
            positionOk = true;
            // Goes on after a bad coordinate, so ["a", 0, "b"] reports both position[0] and
            // position[2].
            for (int k = 0; k < 3; ++k) {
                auto v = c.number((*pos)[static_cast<std::size_t>(k)],
                                  at + ".position[" + std::to_string(k) + "]");
                if (v) {
                    ship.position[k] = *v;
                } else {
                    positionOk = false;
                }
            }
            ok = ok && positionOk;
        }
    } else {
        ok = false;
    }
    if (const json* side = c.member(item, "side", at + ".side")) {
        auto s = side->is_string() ? sideOf(side->get<std::string>()) : std::nullopt;
        if (s) {
            ship.side = *s;
        } else {
            c.fail(at + ".side", "expected \"Player\", \"Red\" or \"Gray\"");
            ok = false;
        }
    } else {
        ok = false;
    }
    auto maxCount = c.integer(item, "maxCount", at + ".maxCount", 1, 100000);
    if (maxCount) {
        ship.maxCount = *maxCount;
    } else {
        ok = false;
    }
    // Without a good maxCount the start count is only checked against the
    // largest one allowed.
    auto startCount =
        c.integer(item, "startCount", at + ".startCount", 0, maxCount ? *maxCount : 100000);
    if (startCount) {
        ship.startCount = *startCount;
    } else {
        ok = false;
    }
    if (const json* income = c.member(item, "income", at + ".income")) {
        auto v = c.number(*income, at + ".income");
        if (!v) {
            // number() has already reported its own failure, so this branch adds no second
            // message. The sign test is separate because number() allows negative values, which
            // positions need.
            ok = false;
        } else if (*v < 0.0f) {
            c.fail(at + ".income", "expected a number of 0 or more");
            ok = false;
        } else {
            ship.income = *v;
        }
    } else {
        ok = false;
    }
    if (!ok) {
        return std::nullopt;
    }
    return ship;
}

// Indexed by the side numbers sideOf() gives out.
const char* const kSideNames[3] = {"Player", "Red", "Gray"};

} // namespace

// The search runs once, on the first call, and its answer is kept for the rest of the run; a
// folder created later is not noticed. The last candidate is returned without a test that it
// exists, so callers must be ready for a folder that cannot be listed.
std::string Levels::defaultFolder() {
    // Installed beside the program (<prefix>/bin and <prefix>/share/tidelines,
    // wherever the prefix was moved), else the source tree of a build, else the
    // install prefix (the browser's files sit there).
    static const std::string found = [] {
        std::error_code error;
        const std::filesystem::path program =
            std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) {
            // Two steps up from the program: /opt/t/bin/tidelines leads to
            // /opt/t/share/tidelines/levels. Where /proc/self/exe cannot be read, this candidate
            // is passed over.
            const std::filesystem::path beside =
                program.parent_path().parent_path() / "share/tidelines/levels";
            if (std::filesystem::is_directory(beside, error)) {
                return beside.string();
            }
        }
        const std::string source = std::string(TIDELINES_CONTENT_DIR) + "/levels";
        if (std::filesystem::is_directory(source, error)) {
            return source;
        }
        return std::string(TIDELINES_INSTALLED_DATA_DIR) + "/levels";
    }();
    return found;
}

namespace {

// Holds the folder set by setFolder(); empty means none was set. As a static inside a function it
// is built on first use, whatever order other files' globals are set up in.
std::string& folderSlot() {
    static std::string folder;
    return folder;
}

// FNV-1a, 64 bits: a change detector for level sets, not a secret.
struct Fnv64 {
    std::uint64_t h = 14695981039346656037ull;
    void add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
    }
    // A separator no file name holds, so "ab"+"c" and "a"+"bc" differ.
    void end() { add(std::string_view("\0", 1)); }
    std::string hex() const { return fmt::format("{:016x}", h); }
};

// Makes different spellings of one folder comparable: relative paths, ".." and links are resolved
// as far as the path exists. If that fails, the text is returned as it was given, and comparisons
// then work on the spelling.
std::string canonical(const std::string& folder) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    return ec ? folder : p.string();
}

} // namespace

// Setting an empty string goes back to the default folder.
void Levels::setFolder(std::string folder) {
    folderSlot() = std::move(folder);
}

std::string Levels::folder() {
    return folderSlot().empty() ? defaultFolder() : folderSlot();
}

std::string Levels::absolute(const std::string& folder) {
    return canonical(folder);
}

bool Levels::isDefaultFolder(const std::string& folder) {
    return canonical(folder) == canonical(defaultFolder());
}

// The name depends on where the folder is, not on what it holds: editing a level keeps the same
// progress file, moving the folder selects another. Changing the hash or its text form would cut
// players off from progress saved under the old name.
std::string Levels::progressFileName(const std::string& folder) {
    if (isDefaultFolder(folder)) {
        return "player.data";
    }
    Fnv64 h;
    h.add(canonical(folder));
    return "player-" + h.hex() + ".data";
}

// Covers the name and the bytes of each level file, so renaming, editing, adding or removing one
// changes the result. It relies on levelPaths() sorting, because a directory may be listed in any
// order. The par times are not part of it.
std::string Levels::digest(const std::string& folder) {
    Fnv64 h;
    for (const auto& path : levelPaths(folder)) {
        h.add(fileName(path));
        h.end();
        auto text = platform::FileStore::readText(path, kMaxLevelBytes, platform::Report::Silent);
        // A file that cannot be read still counts, by its name and this fixed text, instead of
        // dropping out of the digest.
        h.add(text ? *text : std::string("(unreadable)"));
        h.end();
    }
    return h.hex();
}

// Takes the same steps as digest() does for one path, so a folder with a single level file has the
// same digest as that file.
std::string Levels::fileDigest(const std::string& path) {
    Fnv64 h;
    h.add(fileName(path));
    h.end();
    auto text = platform::FileStore::readText(path, kMaxLevelBytes, platform::Report::Silent);
    h.add(text ? *text : std::string("(unreadable)"));
    h.end();
    return h.hex();
}

// Works on text already read; path is used for messages, for the fallback name and as the level's
// path, and is not opened. The answer holds either a level or at least one problem, not both. It
// returns early only where nothing further could be checked.
LevelCheck Levels::check(const std::string& path, std::string_view text) {
    LevelCheck out;
    Checker c(shownName(path));
    // Each way out goes through here, and only once: it empties the checker and moves the result
    // away.
    auto finish = [&]() {
        out.problems = c.take();
        if (!out.problems.empty()) {
            out.level.reset();
        }
        return std::move(out);
    };

    auto parsed = platform::Json::parse(text, shownName(path));
    if (!parsed) {
        // The helper's message names the file, the line and the column.
        c.fail("(file)", "not valid JSON: " + parsed.error());
        return finish();
    }
    const json& root = *parsed;
    if (!root.is_object()) {
        c.fail("(file)", "expected an object with \"ships\"");
        return finish();
    }
    LevelFile level;
    level.path = path;
    // The name is optional, so it is looked up directly; member() would report a missing one as a
    // problem.
    if (auto it = root.find("name"); it != root.end()) {
        if (it->is_string()) {
            level.name = it->get<std::string>();
        } else {
            c.fail("name", "expected a string, found " + Checker::describe(*it));
        }
    }
    const json* ships = c.member(root, "ships", "ships");
    if (ships == nullptr) {
        return finish();
    }
    if (!ships->is_array()) {
        c.fail("ships", "expected an array, found " + Checker::describe(*ships));
        return finish();
    }
    if (ships->empty() || ships->size() > kMaxShips) {
        c.fail("ships", "expected 1 to " + std::to_string(kMaxShips) + " ships, found " +
                            std::to_string(ships->size()));
        return finish();
    }
    // Positions that could be read, for the distance checks, by ship index.
    std::vector<std::optional<platform::Vec3>> positions;
    // A side that could not be read might have been the player's.
    bool hasPlayer = false;
    bool sidesKnown = true;
    for (std::size_t i = 0; i < ships->size(); ++i) {
        const json& item = (*ships)[i];
        bool positionOk = false;
        auto ship = readShip(c, item, "ships[" + std::to_string(i) + "]", positionOk);
        // Adds one entry for each item, good or bad, so that positions[i] belongs to ships[i] of
        // the file. level.ships skips bad ships, and its indexes would drift.
        positions.emplace_back();
        if (positionOk) {
            // Read again from the JSON because readShip() returns nothing when another field is
            // bad. A ship with a wrong income but a good position still takes part in the distance
            // check.
            const json& p = item["position"];
            positions.back() =
                platform::Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
        // Also read apart from readShip(): a \"Player\" ship refused for its maxCount still counts
        // as the player's, so the file is not blamed for lacking one.
        std::optional<int> side;
        if (item.is_object()) {
            auto it = item.find("side");
            if (it != item.end() && it->is_string()) {
                side = sideOf(it->get<std::string>());
            }
        }
        sidesKnown = sidesKnown && side.has_value();
        hasPlayer = hasPlayer || side == 0;
        if (ship) {
            level.ships.push_back(*ship);
        }
    }
    // Silent as soon as one side is unknown. Sides Red and Gray give this problem; Red and a
    // misspelt "Plyer" give only the problem of the misspelt side.
    if (!hasPlayer && sidesKnown) {
        c.fail("ships", "no ship of the \"Player\" side (the level would be lost at once)");
    }
    const float minDistance = 2.0f * kShipTriggerRadius;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Compares with earlier ships only, so each pair is met once, and stops at once if this
        // ship has no readable position.
        for (std::size_t j = 0; j < i && positions[i]; ++j) {
            if (!positions[j]) {
                continue;
            }
            float d = glm::distance(*positions[i], *positions[j]);
            // Ships exactly two radii apart only touch and are accepted.
            if (d < minDistance) {
                c.fail("ships[" + std::to_string(i) + "].position",
                       fmt::format("{:.2f} units from ships[{}], closer than {:.2f} "
                                   "(their trigger volumes would overlap)",
                                   d, j, minDistance));
                // One report per ship is enough: with three ships on one spot, ships[1] and
                // ships[2] are each reported against ships[0].
                break;
            }
        }
    }
    // Warnings are worked out only for a level that will be accepted, so a refused file carries
    // none.
    if (c.failed()) {
        return finish();
    }
    // A missing name and an empty one are treated alike: level_03.json becomes "level_03".
    if (level.name.empty()) {
        level.name = std::filesystem::path(path).stem().string();
    }
    // Must run before the level is moved into the result on the next line.
    out.warnings = warningsFor(level);
    out.level = std::move(level);
    return finish();
}

// For callers that want one reason: only the first problem is passed on, and warnings are dropped.
// On success *error is left untouched.
std::optional<LevelFile> Levels::parse(const std::string& path, std::string_view text,
                                       std::string* error) {
    LevelCheck result = check(path, text);
    if (!result.level && error != nullptr) {
        *error = result.problems.empty() ? shownName(path) + ": (file): refused"
                                         : result.problems.front();
    }
    return std::move(result.level);
}

// A read failure is turned into a problem of the file, in the same form as the others, and the
// store is told to stay silent so that the caller decides what to print.
LevelCheck Levels::checkFile(const std::string& path) {
    auto text = platform::FileStore::readText(path, kMaxLevelBytes, platform::Report::Silent);
    if (!text) {
        LevelCheck out;
        out.problems.push_back(shownName(path) + ": (file): cannot be read: " +
                               platform::Utf8::escapeForLine(text.error()));
        return out;
    }
    return check(path, *text);
}

// The same short answer as parse(), but reads the file itself.
std::optional<LevelFile> Levels::load(const std::string& path, std::string* error) {
    LevelCheck result = checkFile(path);
    if (!result.level && error != nullptr) {
        *error = result.problems.empty() ? shownName(path) + ": (file): refused"
                                         : result.problems.front();
    }
    return std::move(result.level);
}

// Case counts, and the underscore is needed: "level.schema.json" is no level file, while
// "level_.json" is.
bool Levels::isLevelFileName(const std::string& name) {
    return name.starts_with("level_") && name.ends_with(".json");
}

// If the folder cannot be opened, the list is empty and *error says why; an empty list without an
// error means there are no level files. Entries that are no regular files are logged and left out.
std::vector<std::string> Levels::levelPaths(const std::string& folder, std::string* error) {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        auto name = entry.path().filename().string();
        if (!isLevelFileName(name)) {
            continue;
        }
        std::error_code typeError;
        // Follows links, so a link to a regular file is taken as a level.
        if (entry.is_regular_file(typeError)) {
            paths.push_back(entry.path().string());
        } else {
            platform::Log::warning("levels: {} is skipped: {}",
                                   platform::Utf8::escapeForLine(entry.path().string()),
                                   kindOf(entry));
        }
    }
    if (ec && error != nullptr) {
        *error = ec.message();
    }
    // Sorted as text, not by number: level_10.json comes before level_2.json, while level_02.json
    // comes before level_10.json. This order is the order of the levels loadFolder() returns.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A refused file is logged and leaves no gap: if the second of three is refused, the third moves
// up to index 1. Positions in the result therefore do not match positions in levelPaths().
std::vector<LevelFile> Levels::loadFolder(const std::string& folder) {
    std::string listError;
    std::vector<std::string> paths = levelPaths(folder, &listError);
    if (!listError.empty()) {
        platform::Log::error("levels: cannot list {}: {}", platform::Utf8::escapeForLine(folder),
                             listError);
    }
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

// The result runs parallel to levels, with 0 for a level without a par time. A folder without the
// file is normal and gives all zeros without a message.
std::vector<float> Levels::parTimes(const std::string& folder,
                                    const std::vector<LevelFile>& levels) {
    std::vector<float> out(levels.size(), 0.0f);
    const std::string path = folder + "/" + kParTimesFile;
    if (!platform::FileStore::exists(path)) {
        return out;
    }
    auto text = platform::FileStore::readText(path, 1 << 20, platform::Report::Silent);
    // The last argument turns exceptions off: broken JSON yields a discarded value, which is no
    // object and so ends in the warning below.
    json parsed = text ? json::parse(text.value(), nullptr, false) : json();
    if (!text || !parsed.is_object()) {
        platform::Log::warning("{}: not read as par times ({}); every win gives three stars",
                               shownName(path), text ? "not a JSON object" : text.error());
        return out;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string file = std::filesystem::path(levels[i].path).filename().string();
        // Looked up by file name, not by the level's shown name: {"level_01.json": 42.5} gives
        // 42.5 to that file's level. Entries that are no number, or are 0 or less, leave the 0 in
        // place.
        auto it = parsed.find(file);
        if (it != parsed.end() && it->is_number() && it->get<double>() > 0.0) {
            out[i] = static_cast<float>(it->get<double>());
        }
    }
    return out;
}

std::vector<std::string> Levels::names(const std::vector<LevelFile>& levels) {
    std::vector<std::string> out;
    out.reserve(levels.size());
    for (const LevelFile& level : levels) {
        out.push_back(level.name);
    }
    return out;
}

// Answers reference pixels counted from the bottom edge: clip.y / clip.w of -1 gives 0, 0 gives
// half of kReferenceHeight and 1 the full height. The point must lie in front of the camera, since
// the division by w means nothing otherwise; warningsFor() makes sure of that first.
float Levels::screenHeightOf(platform::Vec3 position) {
    const platform::Mat4 view =
        glm::lookAtLH(kGameCameraPosition, platform::Vec3(0.0f), platform::Vec3(0.0f, 1.0f, 0.0f));
    const platform::Mat4 projection = glm::perspectiveLH_NO(
        glm::radians(kGameCameraFieldOfView),
        static_cast<float>(kReferenceWidth) / kReferenceHeight, 0.3f, 1000.0f);
    platform::Vec4 clip = projection * view * platform::Vec4(position, 1.0f);
    return (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(kReferenceHeight);
}

// Uses the same view and projection as screenHeightOf(); the two must be changed together or the
// warnings would contradict each other. Depth against the near and far planes is not tested.
bool Levels::inCameraView(platform::Vec3 position) {
    const platform::Mat4 view =
        glm::lookAtLH(kGameCameraPosition, platform::Vec3(0.0f), platform::Vec3(0.0f, 1.0f, 0.0f));
    const platform::Mat4 projection = glm::perspectiveLH_NO(
        glm::radians(kGameCameraFieldOfView),
        static_cast<float>(kReferenceWidth) / kReferenceHeight, 0.3f, 1000.0f);
    // The whole trigger volume on the water, not only the centre, must be seen.
    const float r = kShipTriggerRadius;
    for (platform::Vec3 d : {platform::Vec3(r, 0, 0), platform::Vec3(-r, 0, 0),
                             platform::Vec3(0, 0, r), platform::Vec3(0, 0, -r)}) {
        platform::Vec4 clip = projection * view * platform::Vec4(position + d, 1.0f);
        // Comparing with w is the -1 to 1 test without dividing. The test for w comes first
        // because points behind the camera have no meaningful place on the screen.
        if (clip.w <= 0.0f || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) {
            return false;
        }
    }
    return true;
}

// Warnings do not refuse a level. check() calls this only once all ships have been read, so index
// i here is also the ship's index in the file.
std::vector<std::string> Levels::warningsFor(const LevelFile& level) {
    std::vector<std::string> out;
    const std::string file = shownName(level.path);
    bool anyOther = std::any_of(level.ships.begin(), level.ships.end(),
                                [](const LevelShip& s) { return s.side != 0; });
    if (!anyOther) {
        out.push_back(file +
                      ": ships: warning: no \"Red\" and no \"Gray\" ship (the level is won at "
                      "once)");
    }
    for (std::size_t i = 0; i < level.ships.size(); ++i) {
        const LevelShip& s = level.ships[i];
        // The order matters: the point measured, one radius along +z, is one of the four
        // inCameraView() tests, so it is known to be in front of the camera. It also keeps a ship
        // from getting both this warning and the next.
        if (inCameraView(s.position) &&
            screenHeightOf(s.position + platform::Vec3(0.0f, 0.0f, kShipTriggerRadius)) >
                kTopBandPixels) {
            out.push_back(fmt::format("{}: ships[{}].position: warning: [{:g}, {:g}, {:g}] is "
                                      "under the caption and the pause and speed buttons at "
                                      "the top of the screen",
                                      file, i, s.position.x, s.position.y, s.position.z));
        }
        if (!inCameraView(s.position)) {
            out.push_back(
                fmt::format("{}: ships[{}].position: warning: [{:g}, {:g}, {:g}] is outside the "
                            "camera's view",
                            file, i, s.position.x, s.position.y, s.position.z));
        }
    }
    return out;
}

std::string Levels::sidesSummary(const LevelFile& level) {
    int counts[3] = {0, 0, 0};
    for (const LevelShip& s : level.ships) {
        // check() gives only sides 0 to 2; the test keeps a level filled in elsewhere from
        // counting outside the array.
        if (s.side >= 0 && s.side < 3) {
            ++counts[s.side];
        }
    }
    std::string out;
    for (int side = 0; side < 3; ++side) {
        if (!out.empty()) {
            out += ", ";
        }
        // Sides without ships are listed too, for example "Player 1, Red 2, Gray 0".
        out += fmt::format("{} {}", kSideNames[side], counts[side]);
    }
    return out;
}

// Creates only the root with its GameLevel; the ships come when the stored function runs. That
// function owns copies of the ship list and the name, so level may be gone by then. The ship
// template is held by reference and looked up again at that moment.
platform::SceneObject& Levels::buildTemplate(platform::World& world, const LevelFile& level,
                                             const platform::SceneObject& shipTemplate) {
    platform::SceneObject& root = world.createTemplate(level.name);
    auto& gameLevel = root.addComponent<main::GameLevel>();
    // A game holds every level but plays a few: each is filled when first placed.
    gameLevel._fillTemplate = [ships = level.ships, name = level.name,
                               from = platform::Ref<const platform::SceneObject>(&shipTemplate)](
                                  platform::SceneObject& into) {
        if (const platform::SceneObject* ship = from.get()) {
            addShips(into.world(), into, ships, *ship);
        } else {
            platform::Log::error("level \"{}\": the ship template is gone; it is placed empty",
                                 name);
        }
    };
    return root;
}

void Levels::addShips(platform::World& world, platform::SceneObject& root,
                      const std::vector<LevelShip>& ships,
                      const platform::SceneObject& shipTemplate) {
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const LevelShip& setup = ships[i];
        platform::SceneObject& ship = world.instantiate(shipTemplate, root.transform());
        // Counts from 1, while the checker's messages count from 0: "Ship 1" is ships[0].
        ship.setName("Ship " + std::to_string(i + 1));
        ship.setTag("Ship");
        ship.transform().setPosition(setup.position);
        ShipID* id = ship.getComponent<ShipID>();
        assert(id != nullptr && "Levels::addShips: the ship template needs a ShipID on its root");
        // A plain cast, so ShipType's values must match the numbers sideOf() gives: 0 for
        // \"Player\", 1 for \"Red\", 2 for \"Gray\".
        id->startType = static_cast<ShipType>(setup.side);
        id->startCount = setup.startCount;
        id->maxCount = setup.maxCount;
        id->incomePerLevel = setup.income;
    }
}

} // namespace content
