#include "app/platform/sqlite_store.h"

#include "app/platform/host.h"

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Rows = std::map<std::string, core::StoreValue>;  // same as SqliteStore::Rows

// Past this many journal pages (64 MB) a checkpoint runs even mid-battle: a stall once in a
// very long session beats a journal that grows without end when no calm moment ever comes.
constexpr int kJournalSafetyPages = 16384;
constexpr int kBusyTimeoutMs = 1000;

const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";

// Damage that moving the file aside cures; other failures (disk full, I/O) are only reported.
bool is_damage(int rc) {
  int base = rc & 0xff;
  return base == SQLITE_CORRUPT || base == SQLITE_NOTADB;
}

bool is_in_use(int rc) {
  int base = rc & 0xff;
  return base == SQLITE_BUSY || base == SQLITE_LOCKED;
}

std::string errmsg(sqlite3* db, int rc) {
  if (db) return sqlite3_errmsg(db);
  return sqlite3_errstr(rc);
}

// SQLite is opened through a URI so that no path is ever read as one by accident.
std::string file_uri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= 0x20 || c >= 0x7f) {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      uri += buf;
    } else {
      uri += char(c);
    }
  }
  if (query) {
    uri += '?';
    uri += query;
  }
  return uri;
}

sqlite3* open_connection(const std::string& path, int flags, const char* query, int& rc) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(file_uri(path, query).c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // A file under suspicion must not be written by a checkpoint when it is closed.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

// One-row pragma or query; returns the first column of the first row as text.
int query_text(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const unsigned char* t = sqlite3_column_text(st, 0);
    out = t ? reinterpret_cast<const char*>(t) : "";
    rc = SQLITE_OK;
  } else if (rc == SQLITE_DONE) {
    out.clear();
    rc = SQLITE_OK;
  }
  sqlite3_finalize(st);
  return rc;
}

enum class Verdict { good, bad, in_use };

// Is the table `kv` exactly (key TEXT PRIMARY KEY, value)? Empty when it is, else why not.
std::string check_shape(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('kv')", -1, &st,
                         nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  std::vector<std::string> cols;
  bool key_ok = false;
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (cols.empty()) key_ok = name == "key" && sqlite3_stricmp(type.c_str(), "TEXT") == 0 &&
                               sqlite3_column_int(st, 2) == 1;
    else if (cols.size() == 1) key_ok = key_ok && name == "value" && sqlite3_column_int(st, 2) == 0;
    cols.push_back(name);
  }
  sqlite3_finalize(st);
  if (cols.size() == 2 && key_ok) return {};
  std::string shape;
  for (auto& c : cols) shape += (shape.empty() ? "" : ", ") + c;
  return "its table has the wrong shape (" + shape + ")";
}

// Checks a connection to a file and makes it ready as the store. `reason` says why not.
Verdict prepare_store(sqlite3* db, std::string& reason) {
  std::string text;
  sqlite3_stmt* check = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &check, nullptr);
  while (check && (rc = sqlite3_step(check)) == SQLITE_ROW) {
    auto* line = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (line && std::strncmp(line, "***", 3) != 0) text += (text.empty() ? "" : "; ") + std::string(line);
  }
  sqlite3_finalize(check);
  if (rc != SQLITE_DONE) {
    reason = errmsg(db, rc);
    return is_in_use(rc) ? Verdict::in_use : Verdict::bad;
  }
  if (text != "ok") {
    reason = "it failed its integrity check (" + text + ")";
    return Verdict::bad;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    reason = "it is read-only";
    return Verdict::bad;
  }
  std::string tables;
  rc = query_text(db,
                  "SELECT group_concat(name, ', ') FROM sqlite_schema WHERE type = 'table' AND "
                  "name NOT LIKE 'sqlite_%'",
                  tables);
  if (rc != SQLITE_OK) {
    reason = errmsg(db, rc);
    return Verdict::bad;
  }
  if (!tables.empty()) {
    bool has_kv = false;
    std::string_view rest = tables;
    while (!rest.empty()) {
      auto comma = rest.find(", ");
      if (rest.substr(0, comma) == "kv") has_kv = true;
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
    }
    if (!has_kv) {
      reason = "it holds no store table (tables: " + tables + ")";
      return Verdict::bad;
    }
    reason = check_shape(db);
    if (!reason.empty()) return Verdict::bad;
  }
  rc = query_text(db, "PRAGMA journal_mode = WAL", text);
  if (rc != SQLITE_OK || sqlite3_stricmp(text.c_str(), "wal") != 0) {
    reason = rc != SQLITE_OK ? errmsg(db, rc) : "it cannot keep a WAL journal (" + text + ")";
    return is_in_use(rc) ? Verdict::in_use : Verdict::bad;
  }
  for (const char* sql : {"PRAGMA synchronous = NORMAL", "PRAGMA wal_autocheckpoint = 0", kCreateTable,
                          "BEGIN IMMEDIATE", "ROLLBACK"}) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      reason = errmsg(db, rc);
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return is_in_use(rc) ? Verdict::in_use : Verdict::bad;
    }
  }
  return Verdict::good;
}

bool read_value(sqlite3_stmt* st, int col, core::StoreValue& out) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: {
      sqlite3_int64 v = sqlite3_column_int64(st, col);
      if (v < INT_MIN || v > INT_MAX) return false;
      out = int(v);
      return true;
    }
    case SQLITE_TEXT: {
      auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
      out = std::string(t, size_t(sqlite3_column_bytes(st, col)));
      return true;
    }
    default:
      return false;
  }
}

// Reads every row of kv that can still be read. A scan stops at a damaged page; it starts
// again past it (rows are in rowid order) a bounded number of times.
void salvage_from(sqlite3* db, Rows& rows) {
  // Lets a file shorter than its header says be read up to where it ends.
  sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT rowid, key, value FROM kv WHERE rowid > ? ORDER BY rowid", -1,
                         &st, nullptr) != SQLITE_OK)
    return;
  sqlite3_int64 after = LLONG_MIN;
  sqlite3_int64 jump = 1;
  for (int attempt = 0; attempt < 64; ++attempt) {
    sqlite3_bind_int64(st, 1, after);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      after = sqlite3_column_int64(st, 0);
      jump = 1;
      core::StoreValue v;
      if (sqlite3_column_type(st, 1) == SQLITE_TEXT && read_value(st, 2, v)) {
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        rows[std::string(k, size_t(sqlite3_column_bytes(st, 1)))] = std::move(v);
      }
    }
    sqlite3_reset(st);
    if (rc == SQLITE_DONE) break;
    if (after == LLONG_MIN) after = 0;
    if (after > LLONG_MAX - jump || jump > LLONG_MAX / 4) break;
    after += jump;
    jump *= 4;
  }
  sqlite3_finalize(st);
}

// A file cut in the middle of a page reads as if the rest of that page were zeros: a row there
// can come back half blank. Such a file is read from a copy that ends at its last whole page.
// The journal is not read then (a cut file's journal is no safer than the file). False when
// the file is not cut mid-page.
bool salvage_cut_file(const std::string& path, Rows& rows) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string bytes;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) bytes.append(buf, size_t(n));
  ::close(fd);
  if (bytes.size() < 100 || bytes.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return false;
  std::size_t page = (std::size_t(static_cast<unsigned char>(bytes[16])) << 8) | static_cast<unsigned char>(bytes[17]);
  if (page == 1) page = 65536;
  if (page < 512 || (page & (page - 1)) || bytes.size() % page == 0) return false;
  bytes.resize(bytes.size() / page * page);
  if (bytes.empty()) return true;
  bytes[18] = bytes[19] = 1;  // the copy has no journal to look for
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    sqlite3_close(db);
    return true;
  }
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  if (copy) {
    std::memcpy(copy, bytes.data(), bytes.size());
    if (sqlite3_deserialize(db, "main", copy, sqlite3_int64(bytes.size()), sqlite3_int64(bytes.size()),
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK)
      salvage_from(db, rows);
  }
  sqlite3_close(db);
  return true;
}

// Tries the live connection first; if the file cannot even be read that way, read-only and
// then immutable (no locks, no journal) connections may still reach the main file.
void salvage(sqlite3* db, const std::string& path, Rows& rows) {
  if (!path.empty() && fs::is_regular_file(path) && salvage_cut_file(path, rows)) return;
  if (db) salvage_from(db, rows);
  if (!rows.empty() || path.empty()) return;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0) return;
  for (const char* query : {"mode=ro", "immutable=1"}) {
    int rc;
    sqlite3* ro = open_connection(path, SQLITE_OPEN_READONLY, query, rc);
    if (!ro) continue;
    salvage_from(ro, rows);
    sqlite3_close(ro);
    if (!rows.empty()) return;
  }
}

std::string timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists_any(const std::string& p) {
  std::error_code ec;  // symlink_status: a dangling link still takes the name
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Renames without ever replacing an existing file.
bool rename_no_replace(const std::string& from, const std::string& to, int& err) {
#ifdef RENAME_NOREPLACE
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  err = errno;
#else
  err = ENOSYS;  // a C library without renameat2 (emscripten's)
#endif
  if (err != EINVAL && err != ENOSYS) return false;
  // File systems without RENAME_NOREPLACE: link() refuses an existing name too.
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return true;
  }
  err = errno;
  if (err == EEXIST) return false;
  if (exists_any(to)) {
    err = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;  // directories end up here
  err = errno;
  return false;
}

// Moves the file at `path` and its journal files aside to "<path>.corrupt-<time>[-N]".
// Returns the new name, or empty with `error` set.
std::string move_aside(const std::string& path, std::string& error) {
  std::error_code ec;
  auto type = fs::status(path, ec).type();
  if (type != fs::file_type::regular && type != fs::file_type::not_found) {
    error = "it is not a regular file";  // never rename a folder or a device
    return {};
  }
  std::string stamp = path + ".corrupt-" + timestamp();
  for (int n = 0; n < 1000; ++n) {
    std::string base = n == 0 ? stamp : stamp + "-" + std::to_string(n);
    if (exists_any(base) || exists_any(base + "-wal") || exists_any(base + "-shm")) continue;
    int err = 0;
    if (exists_any(path) && !rename_no_replace(path, base, err)) {
      if (err == EEXIST) continue;
      error = std::strerror(err);
      return {};
    }
    // The journal belongs to the bad file: left in place it would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
      std::string from = path + suffix;
      if (exists_any(from) && !rename_no_replace(from, base + suffix, err) && err != ENOENT) {
        error = "moved the file but not its " + std::string(suffix + 1) + " (" + std::strerror(err) + ")";
        return {};
      }
    }
    return base;
  }
  error = "no free name to move it to";
  return {};
}

// Writes every row in one transaction; a key listed twice keeps its last value.
template <class Writes>
int insert_rows(sqlite3* db, const Writes& rows) {
  if (rows.empty()) return SQLITE_OK;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &st, nullptr);
  for (auto it = rows.begin(); rc == SQLITE_OK && it != rows.end(); ++it) {
    sqlite3_bind_text(st, 1, it->first.data(), int(it->first.size()), SQLITE_STATIC);
    if (auto* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(st, 2, *i);
    } else {
      auto& s = std::get<std::string>(it->second);
      sqlite3_bind_text(st, 2, s.data(), int(s.size()), SQLITE_STATIC);
    }
    rc = sqlite3_step(st);
    rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

sqlite3* open_memory() {
  int rc;
  sqlite3* db = open_connection(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr, rc);
  if (db && sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    db = nullptr;
  }
  return db;
}

// Opens `path` and readies it as the store; on failure returns null with the live (or no)
// connection left in `suspect` for salvage.
sqlite3* open_file_store(const std::string& path, std::string& reason, Verdict& verdict,
                         sqlite3*& suspect) {
  suspect = nullptr;
  std::error_code ec;
  auto status = fs::status(path, ec);
  if (status.type() == fs::file_type::directory) {
    reason = "it is a directory";
    verdict = Verdict::bad;
    return nullptr;
  }
  // An empty file is what a first run killed in its first moments leaves: a store with nothing
  // in it yet, not damage. With a journal beside it, though, the journal may hold something.
  if (status.type() == fs::file_type::regular && fs::file_size(path, ec) == 0 && exists_any(path + "-wal") &&
      fs::file_size(path + "-wal", ec) > 0) {
    reason = "it is an empty file beside a journal";
    verdict = Verdict::bad;
    return nullptr;
  }
  if (status.type() == fs::file_type::not_found && exists_any(path + "-wal")) {
    // The journal may be the only copy of what it holds; a new file would drop it or replay it.
    reason = "its journal is there without the file";
    verdict = Verdict::bad;
    return nullptr;
  }
  if (status.type() != fs::file_type::not_found && status.type() != fs::file_type::regular) {
    reason = "it is not a regular file";
    verdict = Verdict::bad;
    return nullptr;
  }
  int rc;
  sqlite3* db = open_connection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr, rc);
  if (!db) {
    reason = sqlite3_errstr(rc);
    verdict = is_in_use(rc) ? Verdict::in_use : Verdict::bad;
    return nullptr;
  }
  verdict = prepare_store(db, reason);
  if (verdict == Verdict::good) return db;
  suspect = db;
  return nullptr;
}

}  // namespace

namespace {
enum Which { kGet, kSet, kHas, kDel, kDelAll, kAll, kCount };
}  // namespace

struct SqliteStore::Statements {
  sqlite3_stmt* s[kCount] = {};
  ~Statements() {
    for (sqlite3_stmt* st : s) sqlite3_finalize(st);
  }
};

bool SqliteStore::attach(sqlite3* db, std::string path) {
  static const char* const sql[kCount] = {
      "SELECT value FROM kv WHERE key = ?",
      "INSERT INTO kv(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
      "SELECT 1 FROM kv WHERE key = ?",
      "DELETE FROM kv WHERE key = ?",
      "DELETE FROM kv",
      "SELECT key, value FROM kv ORDER BY key",
  };
  auto st = std::make_unique<Statements>();
  for (int i = 0; i < kCount; ++i) {
    if (sqlite3_prepare_v3(db, sql[i], -1, SQLITE_PREPARE_PERSISTENT, &st->s[i], nullptr) != SQLITE_OK)
      return false;
  }
  db_ = db;
  st_ = std::move(st);
  path_ = std::move(path);
  wal_pages_ = 0;
  if (!in_memory()) {
    // The file passed its checks: closing may now fold the journal in and delete it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_wal_hook(db_, &SqliteStore::on_wal_commit, this);
  }
  return true;
}

void SqliteStore::detach() {
  st_.reset();
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

int SqliteStore::on_wal_commit(void* self, sqlite3* db, const char* name, int pages) {
  auto* store = static_cast<SqliteStore*>(self);
  store->wal_pages_ = pages;
  store_written(store->path_);  // a page copies it to the browser's storage now
  if (pages >= kJournalSafetyPages) {
    core::log_debug("save store: journal past its limit, checkpointing now");
    if (sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_OK)
      store->wal_pages_ = 0;
  }
  return SQLITE_OK;
}

std::string SqliteStore::refusal_of(const std::string& path) {
  if (path.empty() || path == ":memory:") return {};
  std::error_code ec;
  auto link = fs::symlink_status(path, ec).type();
  auto type = fs::status(path, ec).type();
  if (link == fs::file_type::symlink && type == fs::file_type::not_found)
    return "'" + path + "' is a link to nothing";
  switch (type) {
    case fs::file_type::regular:
    case fs::file_type::not_found: break;
    case fs::file_type::directory: return "'" + path + "' is a folder, not a store file";
    case fs::file_type::fifo: return "'" + path + "' is a FIFO, not a store file";
    case fs::file_type::socket: return "'" + path + "' is a socket, not a store file";
    case fs::file_type::block:
    case fs::file_type::character: return "'" + path + "' is a device, not a store file";
    default: return "'" + path + "' is not a regular file";
  }
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  if (!fs::is_directory(parent, ec)) return "the folder of '" + path + "' is not there";
  return {};
}

bool SqliteStore::lock(const std::string& path, std::string& refusal) {
  std::string lock_path = path + ".lock";
  int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd);
    refusal = "'" + lock_path + "' is not a regular file; it is where the store's lock goes";
    return false;
  }
  if (fd < 0 && errno == ELOOP) {
    refusal = "'" + lock_path + "' is a link; it is where the store's lock goes";
    return false;
  }
  // A folder we may not write to: the store file itself carries the lock (it is not replaced
  // there, since nothing can be moved aside in such a folder either).
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return true;  // nothing to lock: the store cannot be a file there either
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      refusal = "the store '" + path + "' is in use by another game; close it first";
      return false;
    }
    return true;  // a file system without locks: go on as before
  }
  lock_fd_ = fd;
  return true;
}

namespace {
const char* const kStoreSuffixes[] = {"", "-wal", "-shm", "-journal", ".lock"};
}  // namespace

void SqliteStore::remove_files(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : kStoreSuffixes) {
    std::string p = path;  // appended in place: g++ 12 warns falsely on string + literal
    p += suffix;
    fs::remove(p, ec);
  }
}

std::string SqliteStore::make_temp_path(const std::string& prefix) {
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec);
  if (ec) return ":memory:";
  // Stale: ours (same owner), older than a minute (never one a run is just creating), and held
  // by no running game (its lock is free).
  const auto now = fs::file_time_type::clock::now();
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    bool journal_or_lock = false;
    for (const char* suffix : kStoreSuffixes)
      if (*suffix && name.ends_with(suffix)) journal_or_lock = true;
    if (journal_or_lock) continue;
    struct stat st {};
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::getuid()) continue;
    std::error_code tec;
    auto age = now - fs::last_write_time(it->path(), tec);
    if (tec || age < std::chrono::minutes(1)) continue;
    std::string lock = it->path().string() + ".lock";
    int fd = ::open(lock.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      continue;  // a game is running on it
    }
    remove_files(it->path().string());
    if (fd >= 0) ::close(fd);
  }
  std::string tmpl = (dir / (prefix + "XXXXXX")).string();
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return ":memory:";
  ::close(fd);
  return tmpl;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path) {
  std::string refusal;
  auto store = open(path, refusal);
  if (store) return store;
  core::log_error("save store " + path + ": " + refusal + "; left it as it is, progress will not be saved");
  return open(":memory:");
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, std::string& refusal) {
  std::unique_ptr<SqliteStore> store(new SqliteStore());
  std::string target = path.empty() ? ":memory:" : path;
  refusal = refusal_of(target);
  if (!refusal.empty()) return nullptr;
  if (target != ":memory:" && !store->lock(target, refusal)) return nullptr;
  if (const char* t = std::getenv("TVQ_STORE_TRACE"); t && *t && target != ":memory:")
    store->trace_fd_ = ::open(t, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  std::string reason;
  Rows rows;
  bool may_move = true;
  if (target != ":memory:") {
    Verdict verdict;
    sqlite3* suspect = nullptr;
    sqlite3* db = open_file_store(target, reason, verdict, suspect);
    if (db) {
      if (store->attach(db, target)) {
        store->checkpoint();  // a journal left by a crash is folded in while nothing waits
        return store;
      }
      reason = sqlite3_errmsg(db);
      suspect = db;
    }
    salvage(suspect, target, rows);
    if (suspect) sqlite3_close(suspect);
    // A file another process holds is not ours to move; one that is not there needs no moving.
    may_move = verdict != Verdict::in_use && (exists_any(target) || exists_any(target + "-wal"));
  }
  store->start_over(target, reason, std::move(rows), may_move);
  return store;
}

void SqliteStore::start_over(const std::string& path, const std::string& reason, Rows rows,
                             bool may_move) {
  auto count = std::to_string(rows.size()) + (rows.size() == 1 ? " value" : " values");
  std::string problem;
  if (path != ":memory:") {
    std::string error;
    std::string moved = may_move ? move_aside(path, error) : std::string();
    if (!moved.empty()) {
      moved_to_ = moved;
      std::string fresh_reason;
      Verdict verdict;
      sqlite3* suspect = nullptr;
      sqlite3* db = open_file_store(path, fresh_reason, verdict, suspect);
      int rc = db ? insert_rows(db, rows) : SQLITE_OK;
      if (db && rc == SQLITE_OK && attach(db, path)) {
        checkpoint();
        core::log_warning("save store " + path + ": " + reason + "; moved it to " + moved +
                          ", salvaged " + count + ", started a fresh store");
        return;
      }
      if (db) fresh_reason = sqlite3_errmsg(db);
      if (db) sqlite3_close(db);
      if (suspect) sqlite3_close(suspect);
      problem = "moved it to " + moved + " but a fresh store failed too (" + fresh_reason + "); ";
    } else if (may_move) {
      problem = "could not move it aside (" + error + "); ";
    } else if (exists_any(path)) {
      problem = "left it in place; ";
    }
  }
  sqlite3* db = open_memory();
  if (db && insert_rows(db, rows) == SQLITE_OK && attach(db, ":memory:")) {
    if (path != ":memory:")
      core::log_error("save store " + path + ": " + reason + "; " + problem + "keeping " + count +
                      " in memory only, progress will not be saved");
    return;
  }
  if (db) sqlite3_close(db);
  core::log_error("save store " + path + ": cannot even open an in-memory store; nothing will be kept");
}

bool SqliteStore::recover(std::string_view what) {
  if (recovering_ || !db_ || in_memory()) return false;
  recovering_ = true;
  Rows rows;
  salvage(db_, path_, rows);
  std::string reason = std::string(what) + " failed (" + sqlite3_errmsg(db_) + ")";
  std::string path = path_;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  detach();
  start_over(path, reason, std::move(rows), true);
  recovering_ = false;
  return db_ != nullptr;
}

template <class Bind, class Row>
int SqliteStore::run(int which, std::string_view verb, std::string_view key, Bind&& bind, Row&& row) {
  for (int round = 0;; ++round) {
    if (!db_) return SQLITE_MISUSE;
    sqlite3_stmt* st = st_->s[which];
    bind(st);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
    // An unreset SELECT would hold a read transaction open and stall every checkpoint.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc == SQLITE_DONE) return rc;
    std::string what = std::string(verb) + (key.empty() ? "" : " ") + std::string(key);
    if (round == 0 && is_damage(rc) && recover(what)) continue;
    core::log_error("save store: " + what + " failed: " +
                    (db_ ? std::string(sqlite3_errmsg(db_)) : std::string(sqlite3_errstr(rc))));
    return rc;
  }
}

namespace {
void bind_key(sqlite3_stmt* st, std::string_view key) {
  sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
}
}  // namespace

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
  if (db_) {
    checkpoint();
    detach();
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);  // the lock goes with the descriptor
  lock_fd_ = -1;
  if (trace_fd_ >= 0) ::close(trace_fd_);
  trace_fd_ = -1;
}

std::optional<int> SqliteStore::get_int(std::string_view key) {
  std::optional<int> out;
  run(kGet, "reading", key, [&](sqlite3_stmt* st) { out.reset(); bind_key(st, key); },
      [&](sqlite3_stmt* st) {
        core::StoreValue v;
        if (read_value(st, 0, v) && v.index() == 0) out = std::get<int>(v);
      });
  return out;
}

std::optional<std::string> SqliteStore::get_string(std::string_view key) {
  std::optional<std::string> out;
  run(kGet, "reading", key, [&](sqlite3_stmt* st) { out.reset(); bind_key(st, key); },
      [&](sqlite3_stmt* st) {
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return;
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.emplace(t, size_t(sqlite3_column_bytes(st, 0)));
      });
  return out;
}

bool SqliteStore::set_int(std::string_view key, int value) {
  bool ok = run(kSet, "writing", key,
                [&](sqlite3_stmt* st) {
                  bind_key(st, key);
                  sqlite3_bind_int(st, 2, value);
                },
                [](sqlite3_stmt*) {}) == SQLITE_DONE;
  if (ok && trace_fd_ >= 0) {
    core::StoreValue v = value;
    trace("set", key, &v);
  }
  return ok;
}

bool SqliteStore::set_string(std::string_view key, std::string_view value) {
  bool ok = run(kSet, "writing", key,
                [&](sqlite3_stmt* st) {
                  bind_key(st, key);
                  sqlite3_bind_text(st, 2, value.data(), int(value.size()), SQLITE_STATIC);
                },
                [](sqlite3_stmt*) {}) == SQLITE_DONE;
  if (ok && trace_fd_ >= 0) {
    core::StoreValue v = std::string(value);
    trace("set", key, &v);
  }
  return ok;
}

// "set<TAB>key<TAB>i<TAB>value", "set<TAB>key<TAB>s<TAB>FNV-1a 64 of the text", "del<TAB>key",
// "delall".
std::string SqliteStore::trace_line(std::string_view op, std::string_view key, const core::StoreValue* value) {
  std::string line(op);
  if (!key.empty()) {
    line += '\t';
    line += key;
  }
  if (value) {
    if (auto* i = std::get_if<int>(value)) {
      line += "\ti\t" + std::to_string(*i);
    } else {
      uint64_t h = 1469598103934665603ull;
      for (unsigned char c : std::get<std::string>(*value)) h = (h ^ c) * 1099511628211ull;
      char buf[24];
      std::snprintf(buf, sizeof buf, "\ts\t%016llx", static_cast<unsigned long long>(h));
      line += buf;
    }
  }
  line += '\n';
  return line;
}

void SqliteStore::trace(std::string_view op, std::string_view key, const core::StoreValue* value) {
  std::string line = trace_line(op, key, value);
  (void)!::write(trace_fd_, line.data(), line.size());
}

bool SqliteStore::set_all(const core::StoreWrites& writes) {
  const bool traced = trace_fd_ >= 0 && !writes.empty();
  if (traced) {
    std::string keys;
    for (const auto& [key, value] : writes) keys += (keys.empty() ? "" : ",") + key;
    trace("batch", keys);
  }
  bool ok = false;
  for (int round = 0; db_; ++round) {
    int rc = insert_rows(db_, writes);
    if (rc == SQLITE_OK) {
      ok = true;
      break;
    }
    std::string what = "writing " + std::to_string(writes.size()) + " values together";
    if (round == 0 && is_damage(rc) && recover(what)) continue;
    core::log_error("save store: " + what + " failed: " +
                    (db_ ? std::string(sqlite3_errmsg(db_)) : std::string(sqlite3_errstr(rc))));
    break;
  }
  if (traced) {
    // One write, so the batch reaches the trace whole or not at all; a failed one is closed empty.
    std::string lines;
    if (ok)
      for (const auto& [key, value] : writes) lines += trace_line("set", key, &value);
    lines += "end\n";
    (void)!::write(trace_fd_, lines.data(), lines.size());
  }
  return ok;
}

bool SqliteStore::has_key(std::string_view key) {
  bool found = false;
  run(kHas, "reading", key, [&](sqlite3_stmt* st) { found = false; bind_key(st, key); },
      [&](sqlite3_stmt*) { found = true; });
  return found;
}

bool SqliteStore::delete_key(std::string_view key) {
  bool ok = run(kDel, "deleting", key, [&](sqlite3_stmt* st) { bind_key(st, key); },
                [](sqlite3_stmt*) {}) == SQLITE_DONE;
  if (ok && trace_fd_ >= 0) trace("del", key);
  return ok;
}

bool SqliteStore::delete_all() {
  bool ok = run(kDelAll, "deleting all values", {}, [](sqlite3_stmt*) {}, [](sqlite3_stmt*) {}) == SQLITE_DONE;
  if (ok && trace_fd_ >= 0) trace("delall", {});
  return ok;
}

std::vector<std::pair<std::string, core::StoreValue>> SqliteStore::all() {
  std::vector<std::pair<std::string, core::StoreValue>> out;
  run(kAll, "reading all values", {}, [&](sqlite3_stmt*) { out.clear(); },
      [&](sqlite3_stmt* st) {
        core::StoreValue v;
        if (!read_value(st, 1, v)) return;
        auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        out.emplace_back(std::string(k, size_t(sqlite3_column_bytes(st, 0))), std::move(v));
      });
  return out;
}

void SqliteStore::checkpoint() {
  if (!db_ || in_memory()) return;
  // TRUNCATE: we are the only connection, so nothing can make it wait, and it leaves the journal
  // at zero bytes (no disk kept by a past battle, a quick open after a crash).
  int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    wal_pages_ = 0;
  } else if (is_damage(rc)) {
    recover("a checkpoint");
  } else {
    core::log_warning("save store: checkpoint failed: " + std::string(sqlite3_errmsg(db_)));
  }
}

}  // namespace platform
