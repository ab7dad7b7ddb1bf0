// Whole-file reads and writes, existence checks, deletion and folder creation.
// Writes never leave a half-written file: they go to a temporary file in the same
// folder, which is synced and then renamed over the target, and the folder is
// synced so that the rename survives a power cut. Every failure answers
// false or no value with the path and the reason, and (unless Report::Silent) logs
// it as a warning. Nothing here throws.
#pragma once

#include "platform/storage/Report.h"
#include "platform/storage/Result.h"
#include "platform/storage/Status.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileStore {
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();
    // A write's temporary file older than this was left by a write that died
    // before its rename (a live write takes milliseconds); the first write of the
    // same file in a later process removes it.
    static constexpr long kStaleTemporarySeconds = 60;
    // Folders this creates are owner-only.
    static constexpr unsigned kFolderMode = 0700;

    // The whole content of a regular file. A file larger than maxBytes is refused.
    static Result<std::string> readText(const std::string& path, std::size_t maxBytes = kNoLimit,
                                        Report report = Report::Log);
    static Result<std::vector<std::uint8_t>> readBinary(const std::string& path,
                                                        std::size_t maxBytes = kNoLimit,
                                                        Report report = Report::Log);

    // Replaces the file's whole content atomically. The folder must exist.
    // A file that is new gets owner-only permissions; a replaced file keeps its own.
    // At the first write of a file in a process, temporaries of it older than
    // kStaleTemporarySeconds are removed first.
    static Status writeText(const std::string& path, std::string_view text,
                            Report report = Report::Log);
    static Status writeBinary(const std::string& path, std::span<const std::uint8_t> bytes,
                              Report report = Report::Log);

    // True for an existing file that is not a folder.
    static bool exists(const std::string& path);
    // Deletes a file; a missing one is a failure.
    static Status remove(const std::string& path, Report report = Report::Log);

    static bool directoryExists(const std::string& path);
    // Creates the folder and any missing parents, each owner-only (kFolderMode)
    // whatever the umask; an existing folder is a success and keeps its mode.
    static Status createDirectory(const std::string& path, Report report = Report::Log);

    // Test seam: called in every write after the temporary file is written and synced,
    // just before the rename. Answering false stops the write there, as if the process
    // had died: no rename, no clean-up, and the write answers a failure. Empty by default.
    using BeforeRenameHook = std::function<bool(const std::string& temporaryPath)>;
    static void setBeforeRenameHook(BeforeRenameHook hook);
};

} // namespace platform
