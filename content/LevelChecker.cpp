// Checking a folder of levels and printing what was found, in file-name order.
#include "content/LevelChecker.h"

#include "content/Levels.h"
#include "platform/storage/Utf8.h"

#include <fmt/format.h>

#include <filesystem>
#include <vector>

namespace content {

namespace {

// Names come from outside: escaped so that no byte of theirs reaches the
// terminal raw.
std::string shown(const std::string& name) {
    return platform::Utf8::escapeForLine(name);
}

void line(std::FILE* out, const std::string& text) {
    std::fputs(text.c_str(), out);
    std::fputc('\n', out);
}

} // namespace

int LevelChecker::run(const std::string& folder, std::FILE* out) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        line(out, fmt::format("{}: (folder): not a folder that can be read", shown(folder)));
        return 1;
    }
    std::string listError;
    std::vector<std::string> paths = Levels::levelPaths(folder, &listError);
    if (!listError.empty()) {
        line(out, fmt::format("{}: (folder): cannot be listed: {}", shown(folder), listError));
        return 1;
    }
    // A JSON file the game does not read as a level is most likely a
    // misnamed one; the schema and the par times are the folder's own.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (name.ends_with(".json") && !Levels::isLevelFileName(name) &&
            name != "level.schema.json" && name != Levels::kParTimesFile) {
            line(out, fmt::format("{}: (file): warning: not read as a level (level files are "
                                  "named level_*.json)",
                                  shown(name)));
        }
    }
    if (paths.empty()) {
        line(out, fmt::format("{}: (folder): no level files (level_*.json)", shown(folder)));
        return 1;
    }
    int good = 0;
    int refused = 0;
    int warnings = 0;
    for (const auto& path : paths) {
        LevelCheck result = Levels::checkFile(path);
        std::string file = shown(std::filesystem::path(path).filename().string());
        if (result.level) {
            ++good;
            line(out, fmt::format("{}: good: {} ships ({})", file, result.level->ships.size(),
                                  Levels::sidesSummary(*result.level)));
        } else {
            ++refused;
        }
        for (const auto& p : result.problems) {
            line(out, p);
        }
        for (const auto& w : result.warnings) {
            ++warnings;
            line(out, w);
        }
    }
    line(out, fmt::format("checked {} level files: {} good, {} refused, {} warnings", paths.size(),
                          good, refused, warnings));
    return refused == 0 ? 0 : 1;
}

} // namespace content
