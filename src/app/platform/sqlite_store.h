#pragma once
// The save store on SQLite: one table of keys holding an int or a string, WAL journal, and no
// automatic checkpoint (an automatic one stalls a write for milliseconds; the game calls
// checkpoint() at calm moments instead). A regular file that cannot serve as the store is moved
// aside after its readable values are salvaged, so a bad file never stops the game or eats
// progress. A path that holds something else (a directory, a device, a FIFO), a folder that is
// not there, or a store another game holds open is refused: nothing there is renamed. The
// store is held with a lock on "<path>.lock", which the kernel drops when the process ends.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore : public core::KeyValueStore {
 public:
  // Never fails: a bad file is moved aside to a fresh store; if no file store can be made, or
  // the path is refused, the returned store lives in memory (path() is then ":memory:").
  // ":memory:" asks for that at once.
  static std::unique_ptr<SqliteStore> open(const std::string& path);
  // The same, but a refused path returns null with `refusal` saying why, in one line.
  static std::unique_ptr<SqliteStore> open(const std::string& path, std::string& refusal);
  // Why `path` cannot be the store file, or empty: only a regular file, or nothing, in a folder
  // that exists, may be.
  static std::string refusal_of(const std::string& path);
  // A private, unpredictable store file in the temporary folder (made by mkstemp, mode 0600),
  // named `prefix` and six random characters; first removes the ones of that prefix that runs
  // killed before their end left there. ":memory:" if no file can be made.
  static std::string make_temp_path(const std::string& prefix);
  // Removes a store file with its journal, its shared memory and its lock.
  static void remove_files(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  std::optional<int> get_int(std::string_view key) override;
  std::optional<std::string> get_string(std::string_view key) override;
  bool set_int(std::string_view key, int value) override;
  bool set_string(std::string_view key, std::string_view value) override;
  bool set_all(const core::StoreWrites& writes) override;
  bool has_key(std::string_view key) override;
  bool delete_key(std::string_view key) override;
  bool delete_all() override;
  // TRUNCATE checkpoint: folds the whole journal into the file and cuts the journal to zero.
  void checkpoint() override;
  std::vector<std::pair<std::string, core::StoreValue>> all() override;

  // Checkpoints and closes; later calls fail quietly. The destructor does the same.
  void close();

  std::string path() const { return path_; }
  bool in_memory() const { return path_ == ":memory:"; }
  // Where a bad file found at open (or at a failing statement) was moved; empty if none was.
  const std::string& moved_aside_to() const { return moved_to_; }
  // Pages in the journal since the last checkpoint (what a checkpoint would copy).
  int journal_pages() const { return wal_pages_; }

 private:
  struct Statements;
  using Rows = std::map<std::string, core::StoreValue>;
  SqliteStore() = default;

  bool attach(sqlite3* db, std::string path);
  // Takes the lock of the store at `path`; false with `refusal` set when another game holds it.
  bool lock(const std::string& path, std::string& refusal);
  void detach();
  // Moves the bad file at `path` aside and goes on with a fresh store holding `rows`, or with an
  // in-memory one if that fails; logs one line either way.
  void start_over(const std::string& path, const std::string& reason, Rows rows, bool may_move);
  // A statement met a damaged file: salvage, move it aside and go on with a fresh store.
  bool recover(std::string_view what);
  // Binds, steps and resets statement `which`; after damage recovers once and runs it again.
  template <class Bind, class Row>
  int run(int which, std::string_view verb, std::string_view key, Bind&& bind, Row&& row);
  static int on_wal_commit(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> st_;
  std::string path_;
  std::string moved_to_;
  int wal_pages_ = 0;
  bool recovering_ = false;
  int lock_fd_ = -1;  // held for the store's life
  // With TVQ_STORE_TRACE=FILE, one line per committed write goes there, written once the
  // commit has returned: what the kill harness checks a killed game's store against. A write of
  // several values is announced ("batch" and its keys) before it commits and traced in one piece
  // after, so a kill between the two tells the harness which keys were in flight.
  int trace_fd_ = -1;
  void trace(std::string_view op, std::string_view key, const core::StoreValue* value = nullptr);
  static std::string trace_line(std::string_view op, std::string_view key, const core::StoreValue* value);
};

}  // namespace platform
