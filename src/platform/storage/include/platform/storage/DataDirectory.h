// The persistent data directory: where the progress file, the preference store and
// the saved records live. Resolved in this order: the override (the program's
// --data-dir), else $TIDELINES_DATA_DIR, else $XDG_DATA_HOME/tidelines, else
// ~/.local/share/tidelines. Answered as an absolute path without a trailing slash,
// so callers append "/player.data" and the like.
// Process-wide: set the override before worlds run on other threads; changing
// it while another thread reads it is not safe.
#pragma once

#include "platform/storage/Status.h"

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
    // cannot be created is logged (once); the path is answered anyway, so the writes
    // that follow fail with their own logged reasons.
    static std::string path();
    // Whether the directory can be used: created when missing, a folder, writable.
    // The failure names it and says why; path() then logs nothing more about it, so
    // a caller that reports this at start has said it once.
    static Status check();
    // Called after each write to the data folder. In the browser the folder
    // lives in memory and is copied to the page's IndexedDB here (in the
    // background; writes meanwhile are copied by one more pass); elsewhere a
    // write is durable when it answers and this does nothing.
    static void persist();
};

} // namespace platform
