// POSIX underneath (open, fsync, rename) because the atomic write needs fsync on the
// file and on its folder, which the standard library does not offer.
#include "platform/storage/FileStore.h"

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <utility>

namespace platform {

namespace {

FileStore::BeforeRenameHook& beforeRenameHook() {
    static FileStore::BeforeRenameHook hook;
    return hook;
}

std::string reason(int error) {
    return std::generic_category().message(error);
}

// Paths come from outside (a folder given on the command line, a file name in
// it): every message is escaped whole before it is logged or handed back.
template <class T> Result<T> failed(Report report, const std::string& raw) {
    std::string message = Utf8::escapeForLine(raw);
    if (report == Report::Log) {
        Log::warning("{}", message);
    }
    return Result<T>::failure(std::move(message));
}

Status failedStatus(Report report, const std::string& raw) {
    std::string message = Utf8::escapeForLine(raw);
    if (report == Report::Log) {
        Log::warning("{}", message);
    }
    return Status::failure(std::move(message));
}

// An empty path, or one with a NUL byte (which the system would cut short and so
// address another file), is refused before it reaches the system.
std::string badPath(const std::string& path) {
    if (path.empty()) {
        return "the path is empty";
    }
    if (path.find('\0') != std::string::npos) {
        return "the path contains a NUL byte";
    }
    return {};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and answers errno on failure, 0 on success.
    int close() {
        int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int fd_;
};

template <class Buffer>
Result<Buffer> readWhole(const std::string& path, std::size_t maxBytes, Report report) {
    if (auto bad = badPath(path); !bad.empty()) {
        return failed<Buffer>(report, "cannot read '" + path + "': " + bad);
    }
    // Non-blocking so that a FIFO at the path is refused below instead of waiting
    // for a writer; reads of a regular file are unaffected.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        return failed<Buffer>(report, "cannot read '" + path + "': " + reason(errno));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        return failed<Buffer>(report, "cannot read '" + path + "': " + reason(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return failed<Buffer>(report, "cannot read '" + path + "': it is a folder");
    }
    if (!S_ISREG(info.st_mode)) {
        return failed<Buffer>(report, "cannot read '" + path + "': it is not a regular file");
    }
    auto size = static_cast<std::uint64_t>(info.st_size);
    if (size > maxBytes) {
        return failed<Buffer>(report, "cannot read '" + path + "': it holds " +
                                          std::to_string(size) + " bytes, more than the " +
                                          std::to_string(maxBytes) + " allowed");
    }
    Buffer buffer;
    try {
        buffer.reserve(static_cast<std::size_t>(size));
    } catch (const std::exception&) {
        return failed<Buffer>(report, "cannot read '" + path + "': not enough memory for " +
                                          std::to_string(size) + " bytes");
    }
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failed<Buffer>(report, "cannot read '" + path + "': " + reason(errno));
        }
        // The file may have grown since fstat.
        if (static_cast<std::size_t>(n) > maxBytes - buffer.size()) {
            return failed<Buffer>(report, "cannot read '" + path + "': it holds more than the " +
                                              std::to_string(maxBytes) + " bytes allowed");
        }
        try {
            buffer.insert(buffer.end(), chunk, chunk + n);
        } catch (const std::exception&) {
            return failed<Buffer>(report, "cannot read '" + path + "': not enough memory");
        }
    }
    return Result<Buffer>::success(std::move(buffer));
}

// Temporaries of this file left by writes that died before their rename: named as
// writeWhole names them and older than a live write can be, so never one that
// another running instance is writing now. Each removal is best effort.
void removeStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = "." + name + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view entryName(entry->d_name);
        // mkostemp's six characters after the prefix.
        if (entryName.size() != prefix.size() + 6 || !entryName.starts_with(prefix)) {
            continue;
        }
        std::string candidate = folder + "/" + std::string(entryName);
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
            now - info.st_mtime < FileStore::kStaleTemporarySeconds) {
            continue;
        }
        if (::unlink(candidate.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    if (removed > 0) {
        Log::info("removed {} temporary file{} of '{}' left by interrupted writes", removed,
                  removed == 1 ? "" : "s", Utf8::escapeForLine(folder + "/" + name));
    }
}

// Files whose stale temporaries are gone: only a process that died leaves one
// behind (a failed write removes its own), so one look per file and process,
// at its first completed write, finds them all.
std::unordered_set<std::string>& cleanedFiles() {
    static std::unordered_set<std::string> files;
    return files;
}

Status writeWhole(const std::string& path, const char* data, std::size_t size, Report report) {
    const std::string what = "cannot write '" + path + "': ";
    if (auto bad = badPath(path); !bad.empty()) {
        return failedStatus(report, what + bad);
    }
    std::filesystem::path target(path);
    std::string name = target.filename().string();
    if (name.empty() || name == "." || name == "..") {
        return failedStatus(report, what + "the path names a folder, not a file");
    }
    std::string folder = target.parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }

    const bool cleaned = cleanedFiles().contains(path);
    if (!cleaned) {
        removeStaleTemporaries(folder, name);
    }

    // Hidden and unique, so a leftover from a crash is never read as the file itself
    // and two writers never share one.
    std::string temporary = folder + "/." + name + ".tmp-XXXXXX";
    FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        return failedStatus(report, what + "cannot create a temporary file in '" + folder +
                                        "': " + reason(errno));
    }
    auto abandon = [&](const std::string& message) {
        ::unlink(temporary.c_str());
        return failedStatus(report, message);
    };

    struct stat old {};
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(fd.get(), old.st_mode & 07777);
    }

    std::size_t written = 0;
    while (written < size) {
        ssize_t n = ::write(fd.get(), data + written, size - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon(what + reason(errno));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) {
        return abandon(what + "cannot sync the temporary file: " + reason(errno));
    }
    if (int error = fd.close(); error != 0) {
        return abandon(what + "cannot close the temporary file: " + reason(error));
    }

    if (auto& hook = beforeRenameHook(); hook && !hook(temporary)) {
        return Status::failure(
            Utf8::escapeForLine(what + "stopped before the rename by the test hook"));
    }

    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return abandon(what + reason(errno));
    }

    if (!cleaned) {
        cleanedFiles().insert(path);
    }
    // The rename is durable only once the folder is synced. The new content is in
    // place either way, so a failure here is a warning, not a failed write.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || ::fsync(dir.get()) != 0) {
        if (report == Report::Log) {
            Log::warning("wrote '{}' but cannot sync its folder '{}': {}",
                         Utf8::escapeForLine(path), Utf8::escapeForLine(folder), reason(errno));
        }
    }
    DataDirectory::persist();
    return Status::success();
}

// stat for the existence checks: a missing entry is a plain "no"; anything else
// (no permission, I/O error) is logged, then also answered "no".
bool statQuietly(const std::string& path, struct stat& info) {
    if (!badPath(path).empty()) {
        return false;
    }
    if (::stat(path.c_str(), &info) == 0) {
        return true;
    }
    if (errno != ENOENT && errno != ENOTDIR) {
        Log::warning("cannot look at '{}': {}", Utf8::escapeForLine(path), reason(errno));
    }
    return false;
}

} // namespace

Result<std::string> FileStore::readText(const std::string& path, std::size_t maxBytes,
                                        Report report) {
    return readWhole<std::string>(path, maxBytes, report);
}

Result<std::vector<std::uint8_t>> FileStore::readBinary(const std::string& path,
                                                        std::size_t maxBytes, Report report) {
    return readWhole<std::vector<std::uint8_t>>(path, maxBytes, report);
}

Status FileStore::writeText(const std::string& path, std::string_view text, Report report) {
    return writeWhole(path, text.data(), text.size(), report);
}

Status FileStore::writeBinary(const std::string& path, std::span<const std::uint8_t> bytes,
                              Report report) {
    return writeWhole(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), report);
}

bool FileStore::exists(const std::string& path) {
    struct stat info {};
    return statQuietly(path, info) && !S_ISDIR(info.st_mode);
}

Status FileStore::remove(const std::string& path, Report report) {
    const std::string what = "cannot delete '" + path + "': ";
    if (auto bad = badPath(path); !bad.empty()) {
        return failedStatus(report, what + bad);
    }
    if (::unlink(path.c_str()) != 0) {
        return failedStatus(report, what + reason(errno));
    }
    DataDirectory::persist();
    return Status::success();
}

bool FileStore::directoryExists(const std::string& path) {
    struct stat info {};
    return statQuietly(path, info) && S_ISDIR(info.st_mode);
}

Status FileStore::createDirectory(const std::string& path, Report report) {
    const std::string what = "cannot create the folder '" + path + "': ";
    if (auto bad = badPath(path); !bad.empty()) {
        return failedStatus(report, what + bad);
    }
    // Each missing folder from the top down, owner-only whatever the umask: the
    // data folder holds the player's progress and preferences.
    std::filesystem::path target = std::filesystem::path(path).lexically_normal();
    std::filesystem::path step;
    for (const auto& part : target) {
        step /= part;
        const std::string& at = step.native();
        if (part.empty() || at == "/" || directoryExists(at)) {
            continue;
        }
        if (::mkdir(at.c_str(), kFolderMode) != 0) {
            if (errno == EEXIST && directoryExists(at)) {
                continue; // made by someone else meanwhile
            }
            return failedStatus(report, what + (errno == EEXIST
                                                    ? "'" + at + "' is in the way and not a folder"
                                                    : reason(errno)));
        }
        // mkdir takes the umask off; a umask such as 0777 would leave the owner out.
        ::chmod(at.c_str(), kFolderMode);
    }
    if (!directoryExists(path)) {
        return failedStatus(report, what + "something else is in the way");
    }
    return Status::success();
}

void FileStore::setBeforeRenameHook(BeforeRenameHook hook) {
    beforeRenameHook() = std::move(hook);
}

} // namespace platform
