// The persistent data directory: where the progress file, the preference store and
// the saved records live. Resolved in this order: the override (the program's
// --data-dir), else $TIDELINES_DATA_DIR, else $XDG_DATA_HOME/tidelines, else
// ~/.local/share/tidelines. Answered as an absolute path without a trailing slash,
// so callers append "/player.data" and the like.
#pragma once

#include <string>

namespace platform {

class DataDirectory {
public:
    static constexpr const char* kEnvironmentVariable = "TIDELINES_DATA_DIR";
    static constexpr const char* kFolderName = "tidelines";

    // Set from --data-dir before anything is stored; an empty text clears it.
    static void setOverride(std::string directory);
    static const std::string& overridePath();

    // The directory by the order above, without touching the disk.
    static std::string resolve();
    // resolve(), creating the directory when it does not exist. A directory that
    // cannot be created is logged; the path is answered anyway, so the writes that
    // follow fail with their own logged reasons.
    static std::string path();
};

} // namespace platform
