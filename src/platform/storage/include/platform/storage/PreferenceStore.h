// The key-value preference store: text values under text keys, kept in a SQLite
// table in the data directory so they persist across runs. Keys and values only
// ever reach SQLite as bound parameters of prepared statements.
// A damaged database file, or one SQLite can open only read-only, is logged, moved
// aside (kept, never deleted) and replaced by a fresh store; when no file can be used at all, the
// store lives in memory for this run and says so in the log.
// Process-wide; not safe to use from two threads at once.
#pragma once

#include "platform/storage/Status.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.sqlite";

    // Opens the store at path, creating the file and its table when missing.
    // quiet: a fallback to memory is logged at information level only (the
    // folder's problem has been said already).
    explicit PreferenceStore(std::string path, bool quiet = false);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The game's store: kFileName in DataDirectory::path(), opened on first use and
    // reopened when the data directory has changed since. A data directory that
    // cannot be used is said by whoever checks it; the store then only notes that
    // it lives in memory.
    static PreferenceStore& shared();
    // Closes the game's store (the next shared() opens it again).
    static void closeShared();

    // A failing database answers false or none; the failure is logged.
    bool has(std::string_view key);
    std::optional<std::string> get(std::string_view key);
    // Stores the value under the key, replacing any earlier one.
    Status set(std::string_view key, std::string_view value);
    // Deletes the key; a key that is not there is a success.
    Status remove(std::string_view key);

    // Everything set or removed while one lives reaches the file at commit(),
    // together, or not at all: a kill before it, a write that failed inside
    // it or no commit leave the store as it was. One made while another
    // lives joins it. The store must outlive it.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        // Rolls back unless committed.
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // The outermost one writes it all; a failure (logged) rolls it all back.
        Status commit();

    private:
        PreferenceStore& store_;
        bool open_ = true;
    };

    // Test seam: called after every set and remove that succeeded (inside a
    // transaction too, before its commit). A test ends the process there to
    // see what a kill at that point leaves. Empty by default.
    using AfterWriteHook = std::function<void(std::string_view key)>;
    static void setAfterWriteHook(AfterWriteHook hook);

    const std::string& path() const { return path_; }
    // False when the store fell back to memory: nothing set now survives the run.
    bool persistent() const { return persistent_; }

private:
    struct Statements;

    // Answers the failure's reason; damaged tells a file SQLite cannot use as its
    // database (as opposed to one it may not open).
    Status open(const std::string& target, bool& damaged);
    // Tries a write and rolls it back; a failure means the store cannot be written.
    Status probeWrite();
    void close();
    Status moveAside();
    std::string failure(const char* action, std::string_view key) const;
    void begin();
    Status end(bool commit);

    std::string path_;
    bool persistent_ = true;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    // Open transactions (the outermost began it); a write failed inside them.
    int depth_ = 0;
    bool transactionFailed_ = false;
    bool inTransaction_ = false;
};

} // namespace platform
