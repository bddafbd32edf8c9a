#include "platform/backend/sqlite/SqlitePreferences.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace dots::platform {

namespace fs = std::filesystem;

namespace {

enum Kind : int { KindInt = 1, KindFloat = 2, KindString = 3 };

// Compared word for word with what an existing file holds, so any other
// layout (or a hostile constraint) is recognised. REAL keeps every float
// exactly except the sign of zero; SQLite stores a NaN as NULL.
constexpr const char* CreateTableSql =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL CHECK (kind IN (1, 2, 3)), "
    "int_value INTEGER, float_value REAL, text_value TEXT)";

struct DatabaseDeleter {
  void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const noexcept { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseDeleter>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Damage is the file's fault and makes us move it aside; anything else
// (permissions, locks, a read-only folder, a full disk, no memory) leaves the
// file alone.
enum class Failure { None, Damaged, Other };

bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

// SQLite's message, with the system's reason where a file could not be
// opened or used ("unable to open database file: Permission denied").
std::string ErrorText(sqlite3* db) {
  std::string text = sqlite3_errmsg(db);
  const int code = sqlite3_errcode(db) & 0xff;
  const int systemCode = sqlite3_system_errno(db);
  if ((code == SQLITE_CANTOPEN || code == SQLITE_IOERR) && systemCode != 0) {
    text += std::string(": ") + std::strerror(systemCode);
  }
  return text;
}

// A URI that opens the file without locks or a shared-memory file, for a
// place where neither can be made; it sees the main file only, not its
// write-ahead log.
std::string ImmutableUri(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  std::string uri = "file:";
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (const unsigned char c : (error ? file : absolute).string()) {
    if (std::isalnum(c) || (c != 0 && std::strchr("/._-~", c) != nullptr)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += Hex[c >> 4];
      uri += Hex[c & 0xf];
    }
  }
  return uri + "?immutable=1";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  const int bytes = sqlite3_column_bytes(statement, column);
  return text == nullptr ? std::string() : std::string(text, static_cast<std::size_t>(bytes));
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, length);
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  return fs::path(file.string() + std::string(suffix));
}

bool Exists(const fs::path& file) {
  std::error_code error;
  return fs::exists(fs::symlink_status(file, error));
}

constexpr std::string_view Companions[] = {"-wal", "-shm", "-journal"};

// Renames the file and its journal companions to a free
// "<file>.damaged-YYYYMMDD-HHMMSS[-N]" name; a companion left behind would be
// replayed into the fresh store.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& problem) {
  const std::string base = file.string() + ".damaged-" + LocalTimestamp();
  aside = base;
  for (int counter = 2; Exists(aside); ++counter) {
    if (counter > 1000) {
      problem = "no free name beside it";
      return false;
    }
    aside = base + "-" + std::to_string(counter);
  }
  std::error_code error;
  fs::rename(file, aside, error);
  if (error) {
    problem = error.message();
    return false;
  }
  for (std::string_view suffix : Companions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::rename(companion, WithSuffix(aside, suffix), error);
    if (error) fs::remove(companion, error);
    if (error) {
      problem = "could not move " + companion.string() + ": " + error.message();
      return false;
    }
  }
  return true;
}

void RemoveWithCompanions(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
  for (std::string_view suffix : Companions) fs::remove(WithSuffix(file, suffix), ignored);
}

// A new store is made whole under a name of its own and then linked into
// place, so that games starting at the same moment never meet a half-made
// file (two of them turning one empty file into a store at once can make it
// look damaged). Linking fails when another game was first: its file stays.
// Where links are not possible, TryOpen makes the store in place.
void CreateStore(const fs::path& file) {
  const fs::path made = WithSuffix(file, ".new-" + std::to_string(::getpid()));
  RemoveWithCompanions(made);
  bool whole = false;
  {
    sqlite3* raw = nullptr;
    const int code = sqlite3_open_v2(made.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database db(raw);
    const std::string create = std::string("PRAGMA journal_mode = WAL; BEGIN IMMEDIATE; ") + CreateTableSql +
                               "; PRAGMA user_version = " + std::to_string(SqlitePreferences::SchemaVersion) +
                               "; COMMIT;";
    whole = code == SQLITE_OK && sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }  // closing moves the write-ahead log into the file and removes it
  if (whole) (void)::link(made.c_str(), file.c_str());
  RemoveWithCompanions(made);
}

}  // namespace

struct SqlitePreferences::Connection {
  Database db;
  Statement begin, commit, rollback, upsert, remove, clear, select;

  // Steps a statement that gives no rows and makes it ready for reuse;
  // SQLite's message is kept in `error` on failure.
  bool Run(sqlite3_stmt* statement, std::string& error) {
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) error = sqlite3_errmsg(db.get());
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_DONE;
  }
};

struct SqlitePreferences::OpenAttempt {
  std::unique_ptr<Connection> connection;
  Entries entries;
  Failure failure = Failure::None;
  std::string reason;
  int unreadableRows = 0;
  bool readOnly = false;  // read, then closed: nothing may be written
};

// Opens and checks one file and reads every entry; writes nothing to a file
// before it is known to be ours, and nothing at all unless `access` is
// ReadWrite.
SqlitePreferences::OpenAttempt SqlitePreferences::TryOpen(const fs::path& file, std::chrono::milliseconds busyTimeout,
                                                          Access access) {
  OpenAttempt attempt;
  auto fail = [&](Failure failure, std::string reason) {
    attempt.connection.reset();
    attempt.entries.clear();
    attempt.failure = failure;
    attempt.reason = std::move(reason);
    return std::move(attempt);
  };

  std::error_code error;
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status)) {
    if (!fs::is_regular_file(status)) return fail(Failure::Damaged, "it is not a regular file");
    std::uintmax_t bytes = 0;
    for (const fs::path& part : {file, WithSuffix(file, "-wal")}) {
      if (const std::uintmax_t size = fs::file_size(part, error); !error) bytes += size;
    }
    if (bytes > MaxFileBytes) return fail(Failure::Damaged, "it is far too large");
  }

  auto connection = std::make_unique<Connection>();
  sqlite3* raw = nullptr;
  const bool writable = access == Access::ReadWrite;
  const int flags = writable                     ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
  const std::string name = access == Access::Immutable ? ImmutableUri(file) : file.string();
  const int openCode = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  connection->db.reset(raw);
  sqlite3* db = raw;
  if (openCode != SQLITE_OK) {
    return fail(IsDamage(openCode) ? Failure::Damaged : Failure::Other,
                db != nullptr ? ErrorText(db) : sqlite3_errstr(openCode));
  }
  // SQLite opens a write-protected file read-only without a word.
  if (writable && sqlite3_db_readonly(db, "main") == 1) return fail(Failure::Other, "the file is write-protected");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  // Until the file is known to be ours, closing must not checkpoint into it
  // or delete its write-ahead log: a damaged file is kept whole.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  auto prepare = [&](const char* sql, Statement& statement) {
    sqlite3_stmt* rawStatement = nullptr;
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &rawStatement, nullptr);
    statement.reset(rawStatement);
    return code;
  };
  auto sqliteFailure = [&](int code) {
    return fail(IsDamage(code) ? Failure::Damaged : Failure::Other, ErrorText(db));
  };
  // Runs a query and returns the first column of its first row.
  auto firstValue = [&](const char* sql, std::string& value) {
    Statement statement;
    int code = prepare(sql, statement);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement.get());
    if (code == SQLITE_ROW) {
      value = ColumnText(statement.get(), 0);
      return SQLITE_OK;
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
  };

  // One read transaction, so that the version and the tables are seen as
  // one: another game starting at the same moment may be making them.
  if (int code = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr); code != SQLITE_OK) return sqliteFailure(code);
  std::string text;
  if (int code = firstValue("PRAGMA user_version", text); code != SQLITE_OK) return sqliteFailure(code);
  const long long version = std::strtoll(text.c_str(), nullptr, 10);
  if (int code = firstValue("PRAGMA integrity_check(1)", text); code != SQLITE_OK) return sqliteFailure(code);
  if (text != "ok") {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return fail(Failure::Damaged, "integrity check: " + text);
  }

  struct SchemaObject {
    std::string type, name, sql;
  };
  std::vector<SchemaObject> objects;
  {
    Statement statement;
    if (int code = prepare("SELECT type, name, sql FROM sqlite_schema", statement); code != SQLITE_OK) {
      return sqliteFailure(code);
    }
    int code;
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
      objects.push_back(
          {ColumnText(statement.get(), 0), ColumnText(statement.get(), 1), ColumnText(statement.get(), 2)});
    }
    if (code != SQLITE_DONE) return sqliteFailure(code);
  }
  const bool fresh = version == 0 && objects.empty();
  if (version == 0 && !objects.empty()) return fail(Failure::Damaged, "it holds tables of another program");
  if (version < 0) return fail(Failure::Damaged, "its schema version " + std::to_string(version) + " is not valid");
  if (version > SchemaVersion) {
    return fail(Failure::Damaged, "its schema version " + std::to_string(version) + " is newer than this game reads");
  }
  if (!fresh) {
    bool ours = objects.size() == 2;
    for (const SchemaObject& object : objects) {
      ours = ours && ((object.type == "table" && object.name == "entries" && object.sql == CreateTableSql) ||
                      (object.type == "index" && object.name == "sqlite_autoindex_entries_1" && object.sql.empty()));
    }
    if (!ours) return fail(Failure::Damaged, "its tables are not laid out as this game expects");
  }
  if (int code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); code != SQLITE_OK) return sqliteFailure(code);

  if (!writable) {
    attempt.readOnly = true;
    if (fresh) return attempt;  // an empty file: nothing stored yet
    return ReadEntries(std::move(connection), std::move(attempt));
  }

  // The file is ours (or empty) from here on: it may be written.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (int code = firstValue("PRAGMA journal_mode = WAL", text); code != SQLITE_OK || text != "wal") {
    return fail(Failure::Other, code != SQLITE_OK ? sqlite3_errmsg(db) : "it cannot use a write-ahead log");
  }
  if (int code = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return sqliteFailure(code);
  }
  if (fresh) {
    // Another game started at the same moment may have made the table first;
    // SQLite keeps the statement without "IF NOT EXISTS", as CreateTableSql.
    std::string create = CreateTableSql;
    create.insert(std::string_view("CREATE TABLE ").size(), "IF NOT EXISTS ");
    create = "BEGIN IMMEDIATE; " + create + "; PRAGMA user_version = " + std::to_string(SchemaVersion) + "; COMMIT;";
    if (int code = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr); code != SQLITE_OK) {
      std::string reason = ErrorText(db);
      if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return fail(Failure::Other, std::move(reason));
    }
  }

  const std::pair<const char*, Statement*> statements[] = {
      {"BEGIN IMMEDIATE", &connection->begin},
      {"COMMIT", &connection->commit},
      {"ROLLBACK", &connection->rollback},
      {"INSERT OR REPLACE INTO entries(key, kind, int_value, float_value, text_value) VALUES (?1, ?2, ?3, ?4, ?5)",
       &connection->upsert},
      {"DELETE FROM entries WHERE key = ?1", &connection->remove},
      {"DELETE FROM entries", &connection->clear},
      {"SELECT kind, int_value FROM entries WHERE key = ?1", &connection->select},
  };
  for (const auto& [sql, statement] : statements) {
    if (int code = prepare(sql, *statement); code != SQLITE_OK) return sqliteFailure(code);
  }
  return ReadEntries(std::move(connection), std::move(attempt));
}

// Reads every entry into the attempt; a read-only connection is closed after.
SqlitePreferences::OpenAttempt SqlitePreferences::ReadEntries(std::unique_ptr<Connection> connection,
                                                              OpenAttempt attempt) {
  sqlite3* db = connection->db.get();
  sqlite3_stmt* rawSelect = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT key, kind, int_value, float_value, text_value FROM entries", -1, &rawSelect,
                                nullptr);
  Statement select(rawSelect);
  auto fail = [&](int failed) {
    attempt.entries.clear();
    attempt.failure = IsDamage(failed) ? Failure::Damaged : Failure::Other;
    attempt.reason = ErrorText(db);
    return std::move(attempt);
  };
  if (code != SQLITE_OK) return fail(code);
  sqlite3_stmt* row = select.get();
  while ((code = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key = ColumnText(row, 0);
    const int valueType[] = {sqlite3_column_type(row, 2), sqlite3_column_type(row, 3), sqlite3_column_type(row, 4)};
    const sqlite3_int64 kind = sqlite3_column_int64(row, 1);
    bool readable = sqlite3_column_type(row, 0) == SQLITE_TEXT;
    if (readable && kind == KindInt && valueType[0] == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      readable = value >= INT_MIN && value <= INT_MAX;
      if (readable) attempt.entries[std::move(key)] = static_cast<int>(value);
    } else if (readable && kind == KindFloat && (valueType[1] == SQLITE_FLOAT || valueType[1] == SQLITE_NULL)) {
      const double value =
          valueType[1] == SQLITE_NULL ? std::numeric_limits<double>::quiet_NaN() : sqlite3_column_double(row, 3);
      readable = !(std::isfinite(value) && std::fabs(value) > FLT_MAX);
      if (readable) attempt.entries[std::move(key)] = static_cast<float>(value);
    } else if (readable && kind == KindString && (valueType[2] == SQLITE_TEXT || valueType[2] == SQLITE_BLOB)) {
      attempt.entries[std::move(key)] = ColumnText(row, 4);
    } else {
      readable = false;
    }
    if (!readable) ++attempt.unreadableRows;
  }
  if (code != SQLITE_DONE) return fail(code);

  if (!attempt.readOnly) attempt.connection = std::move(connection);
  return attempt;
}

SqlitePreferences::SqlitePreferences(fs::path file) : _file(std::move(file)) {}

SqlitePreferences::~SqlitePreferences() = default;

std::unique_ptr<SqlitePreferences> SqlitePreferences::Open(const fs::path& file,
                                                           std::chrono::milliseconds busyTimeout) {
  std::unique_ptr<SqlitePreferences> store(new SqlitePreferences(file));
  const std::string name = file.string();
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  if (error) {
    Log::Warning("Preferences: could not create the folder " + file.parent_path().string() + " (" + error.message() +
                 "); settings will not be kept after the game ends");
    return store;
  }

  if (!Exists(file)) CreateStore(file);
  const bool hadLog = Exists(WithSuffix(file, "-wal"));
  const bool hadSharedMemory = Exists(WithSuffix(file, "-shm"));
  OpenAttempt attempt = TryOpen(file, busyTimeout, Access::ReadWrite);
  std::string writeProblem;
  if (attempt.failure == Failure::Other && Exists(file)) {
    // A read-only folder or mount, or a full disk, may still let the file be
    // read: without a shared-memory file of its own only when immutable.
    // SQLite's reason names a file it could not make; the folder says why.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    writeProblem = ::access(folder.c_str(), W_OK) != 0
                       ? "its folder cannot be written: " + std::string(std::strerror(errno))
                       : attempt.reason;
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
      OpenAttempt reading = TryOpen(file, busyTimeout, access);
      // Companions made by these attempts go: a reader beside a write-protected
      // file makes them with its modes, which would stop every later write.
      std::error_code ignored;
      if (!hadLog && fs::file_size(WithSuffix(file, "-wal"), ignored) == 0) {
        fs::remove(WithSuffix(file, "-wal"), ignored);
        if (!hadSharedMemory) fs::remove(WithSuffix(file, "-shm"), ignored);
      }
      if (reading.failure == Failure::Other) continue;
      attempt = std::move(reading);
      if (access == Access::Immutable && attempt.failure == Failure::None) {
        std::error_code sizeError;
        if (const std::uintmax_t bytes = fs::file_size(WithSuffix(file, "-wal"), sizeError); !sizeError && bytes > 0) {
          writeProblem += "; its latest changes, still in its write-ahead log, could not be read";
        }
      }
      break;
    }
  }
  if (attempt.failure == Failure::Damaged && Exists(file)) {
    fs::path aside;
    std::string problem;
    if (!MoveAside(file, aside, problem)) {
      Log::Warning("Preferences: " + name + " is damaged (" + attempt.reason + ") and could not be moved aside (" +
                   problem + "); settings will not be kept after the game ends");
      return store;
    }
    Log::Warning("Preferences: " + name + " is damaged (" + attempt.reason + "); moved it to " + aside.string() +
                 " and started with defaults");
    CreateStore(file);
    attempt = TryOpen(file, busyTimeout, Access::ReadWrite);
  }
  if (attempt.failure != Failure::None) {
    Log::Warning("Preferences: could not open " + name + " (" + attempt.reason + "); " +
                 (Exists(file) ? "left it as it is, playing with defaults; " : "") +
                 "settings will not be kept after the game ends");
    return store;
  }
  store->_connection = std::move(attempt.connection);
  store->_entries = std::move(attempt.entries);
  if (attempt.unreadableRows > 0) {
    Log::Warning("Preferences: ignored " + std::to_string(attempt.unreadableRows) + " unreadable entries in " + name);
  }
  if (attempt.readOnly) {
    Log::Warning("Preferences: " + name + " can be read but not written (" + writeProblem + "); playing with its " +
                 std::to_string(store->_entries.size()) + " entries, changes will not be kept after the game ends");
  } else {
    Log::Info("Preferences: " + std::to_string(store->_entries.size()) + " entries from " + name);
  }
  return store;
}

int SqlitePreferences::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value != nullptr ? *value : defaultValue;
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value != nullptr ? *value : defaultValue;
}

std::string SqlitePreferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value != nullptr ? *value : std::string(defaultValue);
}

void SqlitePreferences::Put(std::string_view key, Value value) {
  auto it = _entries.find(key);
  if (it == _entries.end()) {
    _entries.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  MarkChanged(key);
}

void SqlitePreferences::MarkChanged(std::string_view key) {
  if (_changed.find(key) == _changed.end()) _changed.emplace(key);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) return;
  _entries.erase(it);
  MarkChanged(key);
}

void SqlitePreferences::DeleteAll() {
  _entries.clear();
  _changed.clear();
  _clearAll = true;
}

bool SqlitePreferences::Save() {
  // Open has said once that changes will not be kept.
  if (_connection == nullptr) return false;
  if (!HasUnsavedChanges()) return true;
  return Commit(nullptr);
}

int SqlitePreferences::AddToInt(std::string_view key, int delta) {
  if (_connection != nullptr) {
    int value = 0;
    // Inside the write transaction, so the value read is the one the last
    // writer (this game or another running at the same time) committed.
    const bool saved = Commit([&](Connection& c, std::string& error) {
      sqlite3_stmt* select = c.select.get();
      sqlite3_bind_text64(select, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      int stored = 0;
      int code = sqlite3_step(select);
      if (code == SQLITE_ROW && sqlite3_column_int64(select, 0) == KindInt &&
          sqlite3_column_type(select, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number >= INT_MIN && number <= INT_MAX) stored = static_cast<int>(number);
      }
      if (code == SQLITE_ROW || code == SQLITE_DONE) code = SQLITE_OK;
      if (code != SQLITE_OK) error = sqlite3_errmsg(c.db.get());
      sqlite3_reset(select);
      sqlite3_clear_bindings(select);
      if (code != SQLITE_OK) return false;
      value = SaturatingAdd(stored, delta);
      sqlite3_stmt* upsert = c.upsert.get();
      sqlite3_bind_text64(upsert, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      sqlite3_bind_int(upsert, 2, KindInt);
      sqlite3_bind_int(upsert, 3, value);
      return c.Run(upsert, error);
    });
    if (saved) {
      _entries.insert_or_assign(std::string(key), value);
      return value;
    }
  }
  const int value = SaturatingAdd(GetInt(key, 0), delta);
  Put(key, value);  // kept for the next save
  return value;
}

bool SqlitePreferences::Commit(const std::function<bool(Connection&, std::string& error)>& alsoWrite) {
  Connection& c = *_connection;
  std::string error;
  auto write = [&] {
    if (!c.Run(c.begin.get(), error)) return false;
    if (_clearAll && !c.Run(c.clear.get(), error)) return false;
    for (const std::string& key : _changed) {
      sqlite3_stmt* statement = c.remove.get();
      auto it = _entries.find(key);
      if (it != _entries.end()) {
        statement = c.upsert.get();
        const Value& value = it->second;
        if (const int* number = std::get_if<int>(&value)) {
          sqlite3_bind_int(statement, 2, KindInt);
          sqlite3_bind_int(statement, 3, *number);
        } else if (const float* real = std::get_if<float>(&value)) {
          sqlite3_bind_int(statement, 2, KindFloat);
          sqlite3_bind_double(statement, 4, *real);
        } else {
          const std::string& text = std::get<std::string>(value);
          sqlite3_bind_int(statement, 2, KindString);
          sqlite3_bind_text64(statement, 5, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
      }
      sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
      if (!c.Run(statement, error)) return false;
    }
    if (alsoWrite && !alsoWrite(c, error)) return false;
    return c.Run(c.commit.get(), error);
  };
  if (!write()) {
    std::string ignored;
    if (sqlite3_get_autocommit(c.db.get()) == 0) c.Run(c.rollback.get(), ignored);
    // Once per run of failures: a full disk fails every save until space is freed.
    if (!_saveFailing) {
      Log::Warning("Preferences: could not save to " + _file.string() + " (" + error +
                   "); changes are kept in memory and retried at each save");
    }
    _saveFailing = true;
    return false;
  }
  if (_saveFailing) Log::Info("Preferences: saved to " + _file.string() + " again");
  _saveFailing = false;
  _changed.clear();
  _clearAll = false;
  return true;
}

}  // namespace dots::platform
