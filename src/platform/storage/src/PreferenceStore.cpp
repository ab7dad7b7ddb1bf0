// SQLite underneath: one table, four prepared statements kept for the store's life.
#include "platform/storage/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/storage/DataDirectory.h"
#include "platform/storage/FileStore.h"
#include "platform/storage/Utf8.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// How long a statement waits for another connection's lock.
constexpr int kBusyMilliseconds = 2000;

constexpr const char* kCreateTable = "CREATE TABLE IF NOT EXISTS preferences ("
                                     "key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)";

struct StatementDeleter {
    // unique_ptr calls this only for a non-null statement. The connection must still be there to
    // finalize against, so close() drops the statements first.
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets the statement and drops its bindings however the step ended.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    ~Use() {
        // A statement that has been stepped cannot take new bindings until it is reset, and one
        // left on a row keeps its read lock. Resetting alone would keep the old texts bound.
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    // A copy would reset the same statement a second time, possibly in the middle of another use.
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

    // Binds the texts in order from parameter 1; answers the SQLite code of the first failure.
    int bind(std::string_view first, std::string_view second = {}, int count = 1) {
        // The explicit length lets the view lack a terminating zero, and SQLITE_TRANSIENT makes
        // SQLite copy the bytes, so the view may die before the step. The cast to int relies on
        // callers having refused texts that are tooLong.
        int code = sqlite3_bind_text(statement_, 1, first.data(), static_cast<int>(first.size()),
                                     SQLITE_TRANSIENT);
        // count, not emptiness, decides whether there is a second parameter, because an empty
        // value is a legitimate one to store.
        if (code == SQLITE_OK && count > 1) {
            code = sqlite3_bind_text(statement_, 2, second.data(), static_cast<int>(second.size()),
                                     SQLITE_TRANSIENT);
        }
        return code;
    }
    int step() { return sqlite3_step(statement_); }

private:
    sqlite3_stmt* statement_;
};

bool isDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT. Without the mask such variants would not count as damage.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite binds lengths as int; longer texts are refused rather than cut.
bool tooLong(std::string_view text) {
    // The limit lies below 2^31 - 1, so a length that passes fits the int casts in Use::bind.
    return text.size() > 1'000'000'000u;
}

// One hook serves every store in the process. The function-local static is built on first use, so
// it does not depend on the initialization order of other files.
PreferenceStore::AfterWriteHook& afterWriteHook() {
    static PreferenceStore::AfterWriteHook hook;
    return hook;
}

std::unique_ptr<PreferenceStore>& sharedStore() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

} // namespace

// Published by open() only when all four are prepared, so a non-null statements_ means that each
// of them can be used. The public operations test just that pointer.
struct PreferenceStore::Statements {
    Statement has;
    Statement get;
    Statement set;
    Statement remove;
};

// Tries the file first, then a fresh file if the old one was damaged and could be moved aside, and
// at last a database in memory. Construction itself does not report failure; persistent_ tells
// whether the writes outlive the run.
PreferenceStore::PreferenceStore(std::string path, bool quiet) : path_(std::move(path)) {
    bool damaged = false;
    Status opened = open(path_, damaged);
    if (opened) {
        return;
    }
    // Only damage moves the file away. A file that fails for another reason, such as a lock held
    // elsewhere, stays where it is and this run uses memory.
    if (damaged) {
        Status moved = moveAside();
        if (moved) {
            opened = open(path_, damaged);
            if (opened) {
                return;
            }
        } else {
            // The log below then names the failed move, which is what prevented the fresh start.
            opened = moved;
        }
    }
    if (quiet) {
        Log::info("preferences are kept in memory for this run only ({})",
                  Utf8::escapeForLine(opened.error()));
    } else {
        Log::error("the preference store '{}' cannot be used ({}); preferences are kept in "
                   "memory for this run only",
                   Utf8::escapeForLine(path_), Utf8::escapeForLine(opened.error()));
    }
    persistent_ = false;
    // Only fails without memory; the operations then answer failures.
    if (Status inMemory = open(":memory:", damaged); !inMemory) {
        Log::error("the preference store cannot start in memory either: {}", inMemory.error());
    }
}

PreferenceStore::~PreferenceStore() {
    close();
}

// Leaves either a connection with all statements ready or, on failure, neither. damaged tells the
// constructor whether setting the file aside may help. It may be called again on the same store,
// as the constructor does for its later attempts.
Status PreferenceStore::open(const std::string& target, bool& damaged) {
    close();
    damaged = false;
    auto fail = [&](int code, const std::string& action) {
        // The text belongs to the connection, so it is copied before close(). A failed open may
        // leave no handle at all; then the code alone supplies the message.
        std::string message =
            action + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        damaged = isDamage(code);
        close();
        return Status::failure(message);
    };

    int code =
        sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return fail(code, "cannot open it");
    }
    // From here on results may be extended codes, so comparisons with a primary code need the 0xff
    // mask.
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyMilliseconds);

    // Catches a damaged file at once rather than at some later read; the store is small.
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) {
        return fail(code, "cannot check it");
    }
    // Owns the statement from here, so the early returns finalize it too. When fail() closes
    // first, sqlite3_close_v2 keeps the connection alive until this owner goes at the return.
    Statement checkOwner(check);
    code = sqlite3_step(check);
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        return fail(code, "cannot check it");
    }
    // The first row is enough: a sound file answers the single row "ok", another one starts with
    // its first problem.
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // Copied because the column's text dies with the statement, which is finalized before the
        // verdict is reported.
        std::string verdict = text != nullptr ? text : "";
        if (verdict != "ok") {
            checkOwner.reset();
            close();
            damaged = true;
            return Status::failure("its integrity check fails: " + verdict);
        }
    }
    // Finishes the check's read before the table is created and the write is probed on the same
    // connection.
    checkOwner.reset();

    // SQLite opens some files read-only without an error (a file-format byte of a
    // newer writer, a file it may not write): such a store passes every check and
    // then fails every write, so it counts as damage. Asked after the check, once
    // SQLite has read the header.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        close();
        damaged = true;
        return Status::failure("SQLite can open it only read-only");
    }

    char* message = nullptr;
    code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        // SQLite allocates this message, so it is copied first and then released with
        // sqlite3_free, which accepts null.
        std::string reason = message != nullptr ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        damaged = isDamage(code);
        close();
        return Status::failure("cannot create its table: " + reason);
    }

    auto statements = std::make_unique<Statements>();
    struct Entry {
        Statement* slot;
        const char* sql;
    };
    const Entry entries[] = {
        {&statements->has, "SELECT 1 FROM preferences WHERE key = ?1"},
        {&statements->get, "SELECT value FROM preferences WHERE key = ?1"},
        {&statements->set, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"},
        {&statements->remove, "DELETE FROM preferences WHERE key = ?1"},
    };
    for (const Entry& entry : entries) {
        sqlite3_stmt* statement = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for long.
        code =
            sqlite3_prepare_v3(db_, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (code != SQLITE_OK) {
            statements.reset();
            // A table of the same name but another shape is not a store we can use either.
            auto result = fail(code, "cannot prepare its statements");
            // Set after fail(), which has just written its own judgement from the code: a missing
            // column is a plain SQL error and would not count as damage there.
            damaged = true;
            return result;
        }
        entry.slot->reset(statement);
    }
    // Has to happen before the probe, which runs the set statement through statements_.
    statements_ = std::move(statements);

    // A write in a transaction that is rolled back: damage that the check misses
    // (an index or schema entry that reads fine) and that would make every later
    // write fail shows here, while the file can still be set aside.
    if (Status writable = probeWrite(); !writable) {
        damaged = true;
        close();
        return writable;
    }
    return Status::success();
}

// Inserts a row inside a transaction and rolls it back, so a success leaves no trace in the table.
// Needs the prepared set statement, so open() calls it last.
Status PreferenceStore::probeWrite() {
    // No wait for a lock here: a writer elsewhere answers at once.
    sqlite3_busy_timeout(db_, 0);
    const int began = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    // Restored before the result is looked at, so the normal wait applies again on every path out.
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    if (began != SQLITE_OK) {
        // Another connection is writing (a change of several keys holds the
        // lock a moment): the file is in use, not damaged.
        if ((began & 0xff) == SQLITE_BUSY) {
            return Status::success();
        }
        return Status::failure(std::string("it cannot be written: ") + sqlite3_errmsg(db_));
    }
    int code = SQLITE_OK;
    std::string reason;
    {
        // The scope resets the statement before the ROLLBACK below. The reason is taken inside it,
        // since later SQLite calls replace the connection's error text.
        Use use(statements_->set.get());
        code = use.bind("\x01probe", "", 2);
        if (code == SQLITE_OK) {
            code = use.step();
        }
        if (code != SQLITE_DONE) {
            reason = sqlite3_errmsg(db_);
        }
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // An INSERT returns no rows, so SQLITE_DONE is its one successful outcome; a failed bind ends
    // here as well.
    if (code != SQLITE_DONE) {
        return Status::failure("it cannot be written: " + reason);
    }
    return Status::success();
}

// Statements go before the connection: sqlite3_close_v2 would otherwise keep the database open
// until the last of them is finalized. Calling it on a closed store does nothing.
void PreferenceStore::close() {
    statements_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

// Renames the damaged file (and the journals SQLite keeps beside it) to a free
// "<path>.damaged", "<path>.damaged-2", ... so nothing is lost and the next open
// starts afresh.
Status PreferenceStore::moveAside() {
    std::string aside = path_ + ".damaged";
    for (int n = 2; FileStore::exists(aside) && n < 1000; ++n) {
        aside = path_ + ".damaged-" + std::to_string(n);
    }
    if (std::rename(path_.c_str(), aside.c_str()) != 0) {
        return Status::failure(Utf8::escapeForLine("cannot move the damaged file aside to '" +
                                                   aside +
                                                   "': " + std::generic_category().message(errno)));
    }
    // The journals have to leave with their file. SQLite finds them by name, so one left behind
    // would be taken as belonging to the new database at path_.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::string companion = path_ + suffix;
        if (FileStore::exists(companion)) {
            std::rename(companion.c_str(), (aside + suffix).c_str());
        }
    }
    Log::error("the preference store '{}' is damaged; it is kept as '{}' and a new one is "
               "started",
               Utf8::escapeForLine(path_), Utf8::escapeForLine(aside));
    return Status::success();
}

// Reads the connection's latest error, so call it right after the failing step, before the
// statement is reset or another SQLite call runs. Needs an open connection.
std::string PreferenceStore::failure(const char* action, std::string_view key) const {
    // The path and the key may hold outside bytes.
    return Utf8::escapeForLine(fmt::format("the preference store '{}' cannot {} the key '{}': {}",
                                           path_, action, key, sqlite3_errmsg(db_)));
}

// Opens the store on first use and again whenever the data directory's path has changed. That
// replacement, like closeShared(), ends the life of references handed out earlier, so fetch the
// store anew rather than keeping one.
PreferenceStore& PreferenceStore::shared() {
    auto& store = sharedStore();
    std::string path = DataDirectory::path() + "/" + kFileName;
    if (!store || store->path() != path) {
        // Closes the old store before the new folder is checked and its database opened.
        store.reset();
        // An unusable folder makes the constructor report the fallback to memory as information,
        // not as an error.
        const bool folderUnusable = !DataDirectory::check();
        store = std::make_unique<PreferenceStore>(std::move(path), folderUnusable);
    }
    return *store;
}

void PreferenceStore::closeShared() {
    sharedStore().reset();
}

// False also stands for a store that is not open and for a failed lookup; the latter is logged.
bool PreferenceStore::has(std::string_view key) {
    if (!statements_ || tooLong(key)) {
        return false;
    }
    Use use(statements_->has.get());
    if (use.bind(key) != SQLITE_OK) {
        Log::error("{}", failure("look up", key));
        return false;
    }
    int code = use.step();
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        Log::error("{}", failure("look up", key));
    }
    return code == SQLITE_ROW;
}

// nullopt covers an absent key, an unopened store and a failed read alike. A stored empty value
// comes back as an empty string instead.
std::optional<std::string> PreferenceStore::get(std::string_view key) {
    if (!statements_ || tooLong(key)) {
        return std::nullopt;
    }
    sqlite3_stmt* statement = statements_->get.get();
    Use use(statement);
    if (use.bind(key) != SQLITE_OK) {
        Log::error("{}", failure("read", key));
        return std::nullopt;
    }
    int code = use.step();
    if (code == SQLITE_ROW) {
        // The pointer stays valid only until the reset in Use's destructor; the returned string is
        // built before that. Asking for the byte count keeps zeros inside the value, and a
        // zero-length value gives a null pointer, handled below.
        const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, 0));
        int size = sqlite3_column_bytes(statement, 0);
        return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
    }
    if (code != SQLITE_DONE) {
        Log::error("{}", failure("read", key));
    }
    return std::nullopt;
}

Status PreferenceStore::set(std::string_view key, std::string_view value) {
    if (!statements_) {
        return Status::failure(
            fmt::format("the preference store '{}' is not open", Utf8::escapeForLine(path_)));
    }
    if (tooLong(key) || tooLong(value)) {
        std::string message = fmt::format("the preference store '{}' cannot store a key or value "
                                          "of more than 10^9 bytes",
                                          Utf8::escapeForLine(path_));
        Log::error("{}", message);
        return Status::failure(message);
    }
    {
        // The block ends the use of the statement before the hook and persist() run. The error
        // message is made inside it, while the connection still holds the reason.
        Use use(statements_->set.get());
        if (use.bind(key, value, 2) != SQLITE_OK || use.step() != SQLITE_DONE) {
            std::string message = failure("store", key);
            Log::error("{}", message);
            // Within a transaction one failed write condemns the whole change: end() will roll
            // back even if commit is asked for. Outside one, depth_ is 0 and the flag keeps its
            // value.
            transactionFailed_ = transactionFailed_ || depth_ > 0;
            return Status::failure(message);
        }
    }
    // Called after each successful write, also within a transaction, so before the outcome of the
    // commit is known.
    if (auto& hook = afterWriteHook()) {
        hook(key);
    }
    DataDirectory::persist();
    return Status::success();
}

Status PreferenceStore::remove(std::string_view key) {
    if (!statements_) {
        return Status::failure(
            fmt::format("the preference store '{}' is not open", Utf8::escapeForLine(path_)));
    }
    if (tooLong(key)) {
        // set() refuses such a key, so there is nothing to delete. Removing an absent key succeeds
        // too, as a DELETE that matches no row still ends in SQLITE_DONE.
        return Status::success();
    }
    {
        Use use(statements_->remove.get());
        if (use.bind(key) != SQLITE_OK || use.step() != SQLITE_DONE) {
            std::string message = failure("delete", key);
            Log::error("{}", message);
            transactionFailed_ = transactionFailed_ || depth_ > 0;
            return Status::failure(message);
        }
    }
    if (auto& hook = afterWriteHook()) {
        hook(key);
    }
    DataDirectory::persist();
    return Status::success();
}

void PreferenceStore::setAfterWriteHook(AfterWriteHook hook) {
    // Replaces the previous hook for all stores; an empty one switches the calls off.
    afterWriteHook() = std::move(hook);
}

void PreferenceStore::begin() {
    // Only the outermost begin reaches SQLite: with two nested scopes depth_ runs 1, 2, 1, 0 and
    // SQL is sent at the first and last step. The count grows even without a connection, so that
    // each end() still has its match.
    if (depth_++ > 0 || db_ == nullptr) {
        return;
    }
    transactionFailed_ = false;
    // IMMEDIATE: another process writing now makes it wait here (the busy
    // timeout), not fail at the commit.
    inTransaction_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!inTransaction_) {
        Log::error("the preference store '{}' cannot begin a transaction ({}); its writes are "
                   "stored one by one",
                   Utf8::escapeForLine(path_), sqlite3_errmsg(db_));
    }
}

Status PreferenceStore::end(bool commit) {
    // An inner scope decides nothing yet. If BEGIN had failed, each write was already stored, and
    // reported, on its own, so nothing is left to commit.
    if (depth_ == 0 || --depth_ > 0 || !inTransaction_) {
        return Status::success();
    }
    inTransaction_ = false;
    if (commit && !transactionFailed_) {
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
            return Status::success();
        }
        // Built before the ROLLBACK, which would replace the error text.
        std::string message = Utf8::escapeForLine(
            fmt::format("the preference store '{}' cannot commit a change of several keys: {}; "
                        "none of them is stored",
                        path_, sqlite3_errmsg(db_)));
        Log::error("{}", message);
        // A COMMIT that fails, on a lock for instance, can leave the transaction open, and the
        // next BEGIN would then be refused.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Status::failure(message);
    }
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    if (!commit) {
        return Status::success();
    }
    std::string message = Utf8::escapeForLine(fmt::format(
        "the preference store '{}' did not store a change of several keys: one of its writes "
        "failed, so none of them is stored",
        path_));
    Log::error("{}", message);
    return Status::failure(message);
}

PreferenceStore::Transaction::Transaction(PreferenceStore& store) : store_(store) {
    store_.begin();
}

// Leaving the scope without commit(), by an early return or an exception, undoes the writes. The
// store must outlive this object.
PreferenceStore::Transaction::~Transaction() {
    if (open_) {
        (void)store_.end(false);
    }
}

Status PreferenceStore::Transaction::commit() {
    if (!open_) {
        return Status::success();
    }
    // Cleared before end() so that the destructor does not end the transaction a second time, even
    // when the commit fails.
    open_ = false;
    return store_.end(true);
}

} // namespace platform
