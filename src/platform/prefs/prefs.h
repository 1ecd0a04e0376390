#pragma once
// The persistent preference store: per key an int slot and a float slot, like a phone's
// preference store. Backed by an SQLite file; every write is committed before the call returns,
// and reads come from a cache loaded when the store opens.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace fd {

class Prefs {
  public:
    // Opens (or creates) `dataDir`/prefs.sqlite, creating the folder. A file that cannot be
    // read as a store is moved aside as prefs.sqlite.corrupt-<timestamp> and the store starts
    // empty. A file that cannot be written is opened for reading: its values show, and writes
    // change only this run's values.
    explicit Prefs(const std::filesystem::path& dataDir);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    int getInt(std::string_view key, int fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    // True when either slot of the key holds a value.
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();
    // The writes `writes` makes reach the file together or not at all, so a kill between two
    // of them cannot leave one without the other. Reads inside see them at once, as always.
    void together(const std::function<void()>& writes);

    const std::filesystem::path& file() const { return file_; }
    // False when writes are not kept beyond this run.
    bool writable() const { return writable_; }

  private:
    struct Slots {
        std::optional<int> intValue;
        std::optional<float> floatValue;
    };

    // What opening the file found: usable, unreadable as a store (to be moved aside), or out of
    // reach (permissions, another process holding it), which must not cost the player the file.
    enum class OpenResult { Ok, Unreadable, Unavailable };

    OpenResult open();
    OpenResult openForReading();
    OpenResult readCache();
    // Keeps the reason for the log and tells an unreadable file from one out of reach.
    OpenResult fail(int code, const char* step);
    OpenResult checkIntegrity();
    int prepareStatements();
    int loadCache();
    void close();
    void moveAsideCorrupt();
    Slots& slots(std::string_view key);
    // Runs a prepared write with `key` bound as its first parameter (when it has one); a write
    // that does not reach a writable file is logged.
    void write(sqlite3_stmt* statement, std::string_view key);
    // Runs a statement without results; false (and logged) when it fails.
    bool exec(const char* sql);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    bool writable_ = false;
    std::string fault_;  // why the last step failed, for the log
    int together_ = 0;   // how deep in together() calls: only the outermost one commits
    sqlite3_stmt* setInt_ = nullptr;
    sqlite3_stmt* setFloat_ = nullptr;
    sqlite3_stmt* deleteKey_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::map<std::string, Slots, std::less<>> cache_;
};

}  // namespace fd
