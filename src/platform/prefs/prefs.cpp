/*
 * Keeps a map of values in memory in step with one SQLite table. The constructor opens the file
 * for writing, moves it aside and tries once more if it is unreadable, and otherwise falls back to
 * reading alone. Setters and deletes change the map first and then hand a prepared statement to
 * write(), which does nothing unless open() got far enough to set writable_. Getters look at the
 * map and not at the file.
 */
#include "platform/prefs/prefs.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/log.h"

namespace fd {
namespace {

constexpr const char* kFileName = "prefs.sqlite";

bool unreadableCode(int code) {
    // SQLite keeps the primary code in the low byte of an extended one: 267, a special case of
    // SQLITE_CORRUPT, gives 267 & 0xff = 11, SQLITE_CORRUPT itself. Without the mask a damaged
    // file could pass for one out of reach.
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_ERROR ||
           primary == SQLITE_FORMAT || primary == SQLITE_SCHEMA;
}

// A file path as the path of an SQLite URI: every byte but the plain ones escaped.
std::string uriPath(const std::filesystem::path& file) {
    std::string out;
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // A percent sign, two hex digits and the closing zero fill the four bytes: a space
            // becomes %20. A bare ? or # would end the path in the URI.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

Prefs::Prefs(const std::filesystem::path& dataDir) : file_(dataDir / kFileName) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) log::error("cannot create the data folder {}: {}", dataDir.string(), ec.message());

    OpenResult result = open();
    // There is one retry: if the move failed, the second open() meets the same file and the
    // constructor goes on to reading.
    if (result == OpenResult::Unreadable) {
        close();
        moveAsideCorrupt();
        result = open();
    }
    if (result == OpenResult::Ok && writable_) return;
    // Copied now because openForReading() can overwrite fault_ through fail(), and the log should
    // say why writing failed.
    std::string notWritable = result == OpenResult::Ok ? "the file is read-only" : fault_;
    if (result != OpenResult::Ok) result = openForReading();
    if (result != OpenResult::Ok) {
        close();
        log::error("preference store {} is not available ({}); progress will not be saved",
                   file_.string(), notWritable);
        return;
    }
    log::warn(
        "preference store {} cannot be written ({}): it is open for reading only, and "
        "progress will not be saved",
        file_.string(), notWritable);
}

Prefs::~Prefs() {
    close();
}

Prefs::OpenResult Prefs::open() {
    int rc =
        sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "open");
    // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
    sqlite3_extended_result_codes(db_, 1);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        rc = sqlite3_exec(db_, pragma, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc, pragma);
    }
    if (OpenResult integrity = checkIntegrity(); integrity != OpenResult::Ok) return integrity;
    // The system opens a file it may not write for reading, and says so only here.
    if (sqlite3_db_readonly(db_, "main") == 1) return readCache();
    rc = sqlite3_exec(db_,
                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                      "int_value INTEGER, float_value REAL)",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "create table");
    // The table must exist by now, as preparing a statement that names a missing table fails.
    rc = prepareStatements();
    if (rc != SQLITE_OK) return fail(rc, "prepare");
    writable_ = true;
    return readCache();
}

// A store that cannot be written (a read-only folder, a full disk) still shows the progress it
// holds. Read-only first, which still reads the journal of a run that ended without closing;
// then as a file that nothing changes, which needs no journal or lock beside it.
Prefs::OpenResult Prefs::openForReading() {
    OpenResult result = OpenResult::Unavailable;
    for (const char* mode : {"mode=ro", "immutable=1"}) {
        close();
        std::string uri = "file:" + uriPath(file_) + "?" + mode;
        int rc =
            sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        result = rc == SQLITE_OK ? readCache() : fail(rc, "open for reading");
        if (result == OpenResult::Ok) break;
    }
    return result;
}

Prefs::OpenResult Prefs::readCache() {
    int rc = loadCache();
    return rc == SQLITE_OK ? OpenResult::Ok : fail(rc, "read");
}

Prefs::OpenResult Prefs::fail(int code, const char* step) {
    fault_ = std::string(step) + " failed: " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    return unreadableCode(code) ? OpenResult::Unreadable : OpenResult::Unavailable;
}

Prefs::OpenResult Prefs::checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    // For a sound file quick_check answers with the single row "ok", so the first row decides. Its
    // text belongs to the statement and must be compared before the finalize.
    bool ok =
        rc == SQLITE_ROW &&
        std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return fail(rc, "integrity check");
    if (ok) return OpenResult::Ok;
    fault_ = "the integrity check failed";
    return OpenResult::Unreadable;
}

int Prefs::prepareStatements() {
    struct Statement {
        sqlite3_stmt** slot;
        const char* sql;
    };
    // Each upsert names one value column, so writing a key's int leaves its float as it was, and
    // the other way round. If one fails to prepare, close() finalizes those already in their
    // slots.
    const Statement statements[] = {
        {&setInt_,
         "INSERT INTO prefs (key, int_value) VALUES (?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value"},
        {&setFloat_,
         "INSERT INTO prefs (key, float_value) VALUES (?1, ?2) "
         "ON CONFLICT(key) DO UPDATE SET float_value = excluded.float_value"},
        {&deleteKey_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (const Statement& s : statements) {
        int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.slot, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int Prefs::loadCache() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, int_value, float_value FROM prefs", -1, &select,
                                nullptr);
    // A row sets rc to SQLITE_ROW, and the body puts it back to SQLITE_OK to keep the loop going.
    // Ending on anything but SQLITE_DONE means the read broke off, and the half-filled cache is
    // dropped.
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        Slots& slots = cache_[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))];
        // NULL marks an empty slot, which makes the getters give their fallback; reading the
        // column unchecked would turn it into 0.
        if (sqlite3_column_type(select, 1) != SQLITE_NULL)
            slots.intValue = sqlite3_column_int(select, 1);
        if (sqlite3_column_type(select, 2) != SQLITE_NULL)
            slots.floatValue = static_cast<float>(sqlite3_column_double(select, 2));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        cache_.clear();
        return rc;
    }
    return SQLITE_OK;
}

// Can run twice or on a half-opened store, since SQLite ignores null here. Statements go first, as
// sqlite3_close refuses while one is open. The cache stays, so its values can still be read.
void Prefs::close() {
    for (sqlite3_stmt** s : {&setInt_, &setFloat_, &deleteKey_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    writable_ = false;
}

void Prefs::moveAsideCorrupt() {
    std::string aside = file_.string() + ".corrupt-" + utcTimestamp();
    // Two moves within one second would share a name, so a number is added until the name is free.
    for (int n = 1; std::filesystem::exists(aside); ++n)
        aside = file_.string() + ".corrupt-" + utcTimestamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        log::error("cannot move the unreadable preference store {} ({}) aside: {}", file_.string(),
                   fault_, ec.message());
        return;
    }
    // The journal files belong to the moved file; a fresh store must not pick them up.
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = file_.string() + suffix;
        if (std::filesystem::exists(journal, ec))
            std::filesystem::rename(journal, aside + suffix, ec);
    }
    log::error("preference store {} was unreadable ({}); moved to {} and starting empty",
               file_.string(), fault_, aside);
}

int Prefs::getInt(std::string_view key, int fallback) const {
    auto it = cache_.find(key);
    // A key that holds just a float gives the fallback here.
    return it != cache_.end() && it->second.intValue ? *it->second.intValue : fallback;
}

float Prefs::getFloat(std::string_view key, float fallback) const {
    auto it = cache_.find(key);
    return it != cache_.end() && it->second.floatValue ? *it->second.floatValue : fallback;
}

bool Prefs::hasKey(std::string_view key) const {
    return cache_.contains(key);
}

Prefs::Slots& Prefs::slots(std::string_view key) {
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(std::string(key), Slots{}).first;
    return it->second;
}

void Prefs::setInt(std::string_view key, int value) {
    // The cache takes the value even when the file cannot. Parameter 2 is bound here and the key
    // in write(), which clears both; setInt_ is null if the store could not be opened for writing.
    slots(key).intValue = value;
    if (setInt_) sqlite3_bind_int(setInt_, 2, value);
    write(setInt_, key);
}

void Prefs::setFloat(std::string_view key, float value) {
    slots(key).floatValue = value;
    if (setFloat_) sqlite3_bind_double(setFloat_, 2, value);
    write(setFloat_, key);
}

void Prefs::deleteKey(std::string_view key) {
    auto it = cache_.find(key);
    if (it != cache_.end()) cache_.erase(it);
    write(deleteKey_, key);
}

void Prefs::deleteAll() {
    cache_.clear();
    write(deleteAll_, {});
}

void Prefs::together(const std::function<void()>& writes) {
    const bool outermost = together_++ == 0;
    // Takes the write lock at once, so a lock held elsewhere shows here and not halfway through
    // the writes. A nested call finds together_ above 0 and joins the open transaction.
    const bool began = outermost && writable_ && exec("BEGIN IMMEDIATE");
    writes();
    --together_;
    // A commit that fails leaves the transaction open: undo it, so later writes stand alone.
    if (began && !exec("COMMIT")) exec("ROLLBACK");
}

bool Prefs::exec(const char* sql) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) log::error("preference store: {} failed: {}", sql, sqlite3_errmsg(db_));
    return rc == SQLITE_OK;
}

void Prefs::write(sqlite3_stmt* statement, std::string_view key) {
    if (!writable_) return;  // the player was told once, when the store opened
    // The statement of deleteAll() has no parameter to bind. The key goes with its length, as a
    // string_view need not end in a zero.
    if (sqlite3_bind_parameter_count(statement) >= 1)
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(statement);
    // Without the reset the statement could not be bound again for the next write.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) log::error("preference '{}' not saved: {}", key, sqlite3_errmsg(db_));
}

}  // namespace fd
