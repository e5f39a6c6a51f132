/*
 * Checks a key-value store kept in a SQLite file: what comes back, what survives damage and what
 * survives a kill. Each test has a temporary folder of its own, and its log sink sorts lines into
 * warnings and errors, whose count tells what an open did: one warning for a bad file moved aside,
 * one error for a fall back to memory. An open store holds its path, so a test lets go of it
 * before reopening, unless the refusal is what it checks. Forked children share the folder but not
 * the parent's memory, so they report through pipes.
 */
#include "app/platform/sqlite_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/log.h"
#include "support/killed_child.h"
#include "support/raw_sql.h"

namespace {

namespace fs = std::filesystem;
using platform::SqliteStore;
using Rows = std::map<std::string, core::StoreValue>;

std::string read_file(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

void write_file(const std::string& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::string random_bytes(std::size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = char(rng());
  return s;
}

// Built with += : g++ 12 warns falsely (-Wrestrict) about "literal" + std::to_string() at -O2.
std::string numbered(const char* prefix, int i) {
  std::string s = prefix;
  s += std::to_string(i);
  return s;
}

// A value that tells from its key whether it came back whole.
std::string payload(const std::string& key, std::size_t size = 300) {
  // Repeats the key and cuts the result to size. For k100001 that is 38 times the 8 characters of
  // "k100001;", 304 in all, cut to 300.
  std::string s;
  while (s.size() < size) s += key + ";";
  s.resize(size);
  return s;
}

using testing_support::raw_exec;

Rows as_rows(const std::vector<std::pair<std::string, core::StoreValue>>& all) {
  return Rows(all.begin(), all.end());
}

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char tmpl[] = "/tmp/tvq-store-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    ::chmod(dir.c_str(), 0755);  // the unprivileged child below must reach into it
    path = dir + "/save.db";
    // Only warnings and errors are kept; other levels are dropped. The sink holds a pointer to
    // this fixture, so TearDown has to remove it before the fixture goes.
    core::set_log_sink([this](core::LogLevel level, std::string_view line) {
      if (level == core::LogLevel::Warning) warnings.emplace_back(line);
      if (level == core::LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    core::set_log_sink({});
    // Tests take permissions away, and a folder without write permission would keep its files from
    // being deleted, so the owner's rights come back first. Errors go to ec instead of being
    // thrown.
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(dir, ec))
      fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  // Lists moved main files only. The -wal and -shm files that travel with one carry the same
  // prefix and would make one move count as several.
  std::vector<std::string> corrupt_names() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      bool journal = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.rfind("save.db.corrupt-", 0) == 0 && !journal) out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Fills a store at `path` with rows of every kind and returns them.

 public:
  // Even rows are ints and odd rows strings: k100000 holds -3, k100001 a payload, k100002 holds
  // 11. The store is closed before the return, so a caller may spoil the file or open it at once.
  // Public, because the bad file cases call it from outside the class.
  Rows fill(int count, std::size_t size = 300) {
    Rows rows;
    auto s = SqliteStore::open(path);
    for (int i = 0; i < count; ++i) {
      std::string key = numbered("k", 100000 + i);
      if (i % 2) {
        rows[key] = payload(key, size);
        s->set_string(key, payload(key, size));
      } else {
        rows[key] = i * 7 - 3;
        s->set_int(key, i * 7 - 3);
      }
    }
    s->close();
    return rows;
  }

 protected:
  std::string dir, path;
  std::vector<std::string> warnings, errors;
};

// ---- values

class StoreValues : public StoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::unique_ptr<SqliteStore> open() { return SqliteStore::open(GetParam() ? path : ":memory:"); }
};

TEST_P(StoreValues, IntsAndStringsRoundTrip) {
  auto s = open();
  // The lengths are given for strings with a NUL inside, since a plain literal would end there.
  // The empty key, the extremes of int and a value of many pages are the other edges.
  const std::pair<std::string, core::StoreValue> values[] = {
      {"zero", 0},
      {"min", INT_MIN},
      {"max", INT_MAX},
      {"", -1},
      {"ключ", std::string("значение")},
      {"empty", std::string()},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
      {"big", random_bytes(200000, 1)},
  };
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v)) ASSERT_TRUE(s->set_int(k, *i));
    else ASSERT_TRUE(s->set_string(k, std::get<std::string>(v)));
  }
  // Read back only after everything is written, so that a value overwritten through a confused key
  // would show.
  for (auto& [k, v] : values) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(s->has_key(k));
    if (auto* i = std::get_if<int>(&v)) {
      EXPECT_EQ(s->get_int(k), *i);
      EXPECT_EQ(s->get_string(k), std::nullopt);
    } else {
      EXPECT_EQ(s->get_string(k), std::get<std::string>(v));
      EXPECT_EQ(s->get_int(k), std::nullopt);
    }
  }
  EXPECT_EQ(s->get_int("absent"), std::nullopt);
  EXPECT_EQ(s->get_string("absent"), std::nullopt);
  EXPECT_EQ(s->get_int_or("absent", 42), 42);
  EXPECT_EQ(s->get_string_or("absent", "dflt"), "dflt");
  EXPECT_FALSE(s->has_key("absent"));
  EXPECT_FALSE(s->has_key("zer"));
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(errors.empty());
}

TEST_P(StoreValues, WritingOneKindReplacesTheOther) {
  auto s = open();
  ASSERT_TRUE(s->set_int("coins", 5));
  ASSERT_TRUE(s->set_string("coins", "five"));
  EXPECT_EQ(s->get_int("coins"), std::nullopt);
  EXPECT_EQ(s->get_string("coins"), "five");
  ASSERT_TRUE(s->set_int("coins", 6));
  EXPECT_EQ(s->get_int("coins"), 6);
  EXPECT_EQ(s->get_string("coins"), std::nullopt);
  EXPECT_EQ(s->all().size(), 1u);
}

TEST_P(StoreValues, DeleteKeyDeleteAllAndSortedAll) {
  auto s = open();
  for (const char* k : {"b", "a", "ab", "B", "a\x7f", "\xc3\xa9", "0"}) ASSERT_TRUE(s->set_int(k, int(k[0])));
  s->set_string("mid", "m");
  auto all = s->all();
  std::vector<std::string> keys;
  for (auto& [k, v] : all) keys.push_back(k);
  // Keys sort by byte value, taken as unsigned: 0x7f comes after the b of ab, and 0xc3 after every
  // ASCII letter.
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "B", "a", "ab", "a\x7f", "b", "mid", "\xc3\xa9"}));
  EXPECT_EQ(std::get<std::string>(all[6].second), "m");
  EXPECT_EQ(std::get<int>(all[0].second), int('0'));

  EXPECT_TRUE(s->delete_key("ab"));
  EXPECT_TRUE(s->delete_key("never there"));
  EXPECT_FALSE(s->has_key("ab"));
  EXPECT_EQ(s->get_int("ab"), std::nullopt);
  EXPECT_EQ(s->all().size(), 7u);
  EXPECT_TRUE(s->delete_all());
  EXPECT_TRUE(s->all().empty());
  EXPECT_FALSE(s->has_key("a"));
  ASSERT_TRUE(s->set_int("a", 1));  // still usable after delete_all
  EXPECT_EQ(s->get_int("a"), 1);
}

// Covers tests of this suite written further down too; the registration does not depend on their
// place in the source.
INSTANTIATE_TEST_SUITE_P(FileAndMemory, StoreValues, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

// ---- persistence

TEST_P(StoreValues, SeveralWritesTogether) {
  auto s = open();
  s->set_string("b", "old");
  // The four pairs hold three keys: a appears twice and b was a string before. The later empty
  // write succeeds and changes nothing.
  ASSERT_TRUE(s->set_all({{"a", 1}, {"b", 2}, {"c", std::string("three")}, {"a", 4}}));
  EXPECT_EQ(s->get_int("a"), 4);  // written twice: the last value
  EXPECT_EQ(s->get_int("b"), 2);  // a string replaced by an int
  EXPECT_EQ(s->get_string("c"), "three");
  EXPECT_TRUE(s->set_all({}));
  EXPECT_EQ(s->all().size(), 3u);
}

TEST_F(StoreTest, ValuesSurviveCloseAndReopen) {
  Rows rows = fill(500, 2048);
  // A closed store leaves its values in the main file, with the journal gone or empty.
  EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0);
  {
    auto s = SqliteStore::open(path);
    EXPECT_EQ(s->path(), path);
    EXPECT_FALSE(s->in_memory());
    EXPECT_EQ(as_rows(s->all()), rows);
    s->set_int("k100000", 99);
    s->delete_key("k100001");
    // No close(): the destructor must do as well.
  }
  auto s = SqliteStore::open(path);
  rows["k100000"] = 99;
  rows.erase("k100001");
  EXPECT_EQ(as_rows(s->all()), rows);
  EXPECT_TRUE(warnings.empty());
  EXPECT_TRUE(errors.empty());

  // The journal is a WAL kept on disk, so other tools read the same values.
  sqlite3* db = nullptr;
  // This second connection reads while s is still open, so holding the store does not lock plain
  // SQLite readers out.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  // The text belongs to the statement, so it is compared before sqlite3_finalize.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal");
  sqlite3_finalize(st);
  sqlite3_close(db);
}

TEST_F(StoreTest, CallsAfterCloseFailQuietly) {
  auto s = SqliteStore::open(path);
  s->set_int("a", 1);
  s->close();
  // After close a write returns false and a read finds nothing. The reopened file still has 1, so
  // neither refused write got through.
  EXPECT_FALSE(s->set_int("a", 2));
  EXPECT_FALSE(s->set_all({{"a", 3}}));
  EXPECT_EQ(s->get_int("a"), std::nullopt);
  EXPECT_TRUE(s->all().empty());
  s->checkpoint();
  s->close();
  EXPECT_EQ(SqliteStore::open(path)->get_int("a"), 1);
}

// The kill harness reads this trace: a several-value write is announced before it commits and
// traced whole after; a closed store traces nothing.
TEST_F(StoreTest, TraceAnnouncesAWriteOfSeveralValuesAndClosesIt) {
  std::string trace = dir + "/trace";
  ::setenv("TVQ_STORE_TRACE", trace.c_str(), 1);
  // The variable is needed only while the store opens; the writes below are traced after it is
  // gone from the environment.
  auto s = SqliteStore::open(path);
  ::unsetenv("TVQ_STORE_TRACE");
  s->set_int("x", 1);
  ASSERT_TRUE(s->set_all({{"a", 2}, {"b", 3}}));
  EXPECT_TRUE(s->set_all({}));
  s->close();
  EXPECT_FALSE(s->set_all({{"c", 4}}));
  std::ifstream in(trace);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Tabs separate key, kind and value, with i for an int. The batch line lists its keys, then come
  // its values and end. The empty batch and the write after close leave no line.
  EXPECT_EQ(text, "set\tx\ti\t1\nbatch\ta,b\nset\ta\ti\t2\nset\tb\ti\t3\nend\n");
}

TEST_F(StoreTest, CheckpointWritesNoValueAndEmptiesTheJournal) {
  auto s = SqliteStore::open(path);
  std::string big(2048, 'x');
  // Far past SQLite's automatic checkpoint (1000 pages): ours is off, so the journal keeps all.
  for (int i = 0; i < 1500; ++i) ASSERT_TRUE(s->set_string(numbered("r", i % 300), big + std::to_string(i)));
  ASSERT_TRUE(s->set_int("n", 7));
  // Each of the 1501 writes is a commit of its own and adds at least one page to the journal,
  // though only 301 keys exist.
  EXPECT_GT(s->journal_pages(), 1500);
  auto wal_before = fs::file_size(path + "-wal");
  EXPECT_GT(wal_before, 1500u * 4096u);
  auto main_before = fs::file_size(path);
  auto before = s->all();

  s->checkpoint();
  EXPECT_EQ(s->all(), before);
  // The journal file is cut to zero length, not just marked as reusable.
  EXPECT_EQ(fs::file_size(path + "-wal"), 0u);
  EXPECT_EQ(s->journal_pages(), 0);
  EXPECT_GT(fs::file_size(path), main_before);
  s->checkpoint();  // nothing to do is fine too
  EXPECT_EQ(s->all(), before);
  // The folded values are in the main file alone.
  s.reset();
  EXPECT_FALSE(fs::exists(path + "-wal"));
  EXPECT_EQ(SqliteStore::open(path)->all(), before);
  EXPECT_TRUE(warnings.empty());
}

// ---- bad files

struct BadFileCase {
  // One way to spoil a store file. A partial of 1 asks for exactly the returned rows; 0.3 asks for
  // at least 30 percent of them, each one whole, and for at least one to be missing.
  const char* name;
  // Spoils the file at the path; returns the values that must come back.
  std::function<Rows(StoreTest&, const std::string&)> spoil;
  // Some of the values may be lost (the file lost part of its pages): only those that come back
  // must be whole, and at least this share of them must.
  double partial = 1.0;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

class BadFiles : public StoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFiles, AreMovedAsideAndAFreshStoreStarts) {
  const BadFileCase& c = GetParam();
  Rows expect = c.spoil(*this, path);
  // Everything on disk is noted before the open: the spoilt file's bytes and the moved names
  // already in use with their contents.
  std::string before = fs::is_regular_file(path) ? read_file(path) : std::string();
  auto taken_before = corrupt_names();
  std::map<std::string, std::string> taken_contents;
  for (auto& t : taken_before) taken_contents[t] = read_file(t);

  auto s = SqliteStore::open(path);
  ASSERT_EQ(warnings.size(), 1u) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_NE(warnings[0].find(path), std::string::npos) << warnings[0];
  EXPECT_EQ(s->path(), path);
  EXPECT_FALSE(s->in_memory());

  // Moved under a new name; names taken before are left as they were.
  std::string moved = s->moved_aside_to();
  ASSERT_FALSE(moved.empty());
  EXPECT_NE(warnings[0].find(moved), std::string::npos) << warnings[0];
  EXPECT_EQ(corrupt_names().size(), taken_before.size() + 1);
  EXPECT_TRUE(std::find(taken_before.begin(), taken_before.end(), moved) == taken_before.end());
  for (auto& [t, bytes] : taken_contents) EXPECT_EQ(read_file(t), bytes) << t;
  if (!before.empty()) {
    // Salvaging only reads: the moved file must keep every byte it had, damage included.
    EXPECT_EQ(read_file(moved), before);
  }
  EXPECT_TRUE(fs::exists(moved));
  EXPECT_FALSE(fs::exists(path + "-wal") && fs::file_size(path + "-wal") > 0);

  Rows got = as_rows(s->all());
  if (c.partial >= 1.0) {
    EXPECT_EQ(got, expect);
  } else {
    // at() throws for a key that was never written, so a row made up out of damage fails the test
    // as well.
    for (auto& [k, v] : got) EXPECT_EQ(v, expect.at(k)) << k;
    EXPECT_GE(double(got.size()), c.partial * double(expect.size()));
    // If nothing was lost, the damage missed the rows and the case tested nothing.
    EXPECT_LT(got.size(), expect.size());
  }

  // The fresh store is a working one, and stays one.
  ASSERT_TRUE(s->set_int("after", 3));
  ASSERT_TRUE(s->set_string("after2", "x"));
  s.reset();
  auto again = SqliteStore::open(path);
  EXPECT_EQ(again->get_int("after"), 3);
  EXPECT_EQ(again->get_string("after2"), "x");
  EXPECT_EQ(as_rows(again->all()).size(), got.size() + 2);
  EXPECT_EQ(warnings.size(), 1u);
}

const BadFileCase bad_file_cases[] = {
    {"RandomBytes",
     [](StoreTest&, const std::string& p) {
       write_file(p, random_bytes(8192, 2));
       return Rows{};
     }},
    {"SqliteHeaderThenGarbage",
     [](StoreTest&, const std::string& p) {
       // The length 16 takes in the NUL that ends SQLite's header text, so the file passes a first
       // look at its head and fails further in.
       write_file(p, std::string("SQLite format 3\0", 16) + random_bytes(8192 - 16, 3));
       return Rows{};
     }},
    {"TruncatedInHalfAtAPage",
     [](StoreTest& t, const std::string& p) {
       Rows rows = t.fill(3000);
       // Dividing and multiplying by 4096 rounds half the size down to a whole page: 401 pages
       // give 200, so the cut falls between two pages.
       fs::resize_file(p, fs::file_size(p) / 2 / 4096 * 4096);
       return rows;
     },
     0.3},
    {"TruncatedInHalfMidPage",
     [](StoreTest& t, const std::string& p) {
       Rows rows = t.fill(3000);
       fs::resize_file(p, fs::file_size(p) / 2 / 4096 * 4096 + 1234);
       return rows;
     },
     0.3},
    {"DamagedPageInTheMiddle",
     [](StoreTest& t, const std::string& p) {
       Rows rows = t.fill(3000);
       std::string bytes = read_file(p);
       // A middle page, so page 0 with the header and the table definitions stays readable and
       // most rows can still be reached.
       std::size_t page = (bytes.size() / 4096) / 2;
       bytes.replace(page * 4096, 4096, random_bytes(4096, 4));
       write_file(p, bytes);
       return rows;
     },
     0.8},
    {"WrongTableShape",
     [](StoreTest&, const std::string& p) {
       raw_exec(p, "CREATE TABLE kv(id INTEGER PRIMARY KEY, data BLOB); INSERT INTO kv VALUES(1, x'00');");
       return Rows{};
     }},
    {"ExtraColumnKeepsItsValues",
     [](StoreTest&, const std::string& p) {
       // The key and value columns are there, so a and b come back. The other two rows fit neither
       // kind: 1.5 is not an integer and 9999999999 is above the int limit of 2147483647.
       raw_exec(p,
                "CREATE TABLE kv(key TEXT PRIMARY KEY, value, extra); "
                "INSERT INTO kv VALUES('a', 1, 0), ('b', 'two', 0), ('c', 1.5, 0), ('d', 9999999999, 0);");
       return Rows{{"a", 1}, {"b", std::string("two")}};
     }},
    {"SomeOtherDatabase",
     [](StoreTest&, const std::string& p) {
       raw_exec(p, "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('x', 1);");
       return Rows{};
     }},
    {"NewNameAlreadyTaken",
     [](StoreTest&, const std::string& p) {
       write_file(p, random_bytes(4096, 5));
       // Every name the move could pick in the next seconds, without a counter, is taken.
       for (int dt = 0; dt < 3; ++dt) {
         std::time_t when = std::time(nullptr) + dt;
         std::tm tm{};
         localtime_r(&when, &tm);
         char stamp[32];
         std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
         // Each taken file has content of its own, so that the test sees it if the move overwrites
         // one.
         write_file(p + ".corrupt-" + stamp, "taken " + std::to_string(dt));
       }
       return Rows{};
     }},
};

// The case name becomes part of the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadFiles, ::testing::ValuesIn(bad_file_cases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::string> listing(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Only a regular file is ever moved aside: a path that holds anything else is refused, and
// nothing is renamed or created there.
TEST_F(StoreTest, PathsThatAreNoStoreFileAreRefusedUntouched) {
  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> make;  // returns the path to open
    const char* says;
  } cases[] = {
      {"folder", [](const std::string& d) { fs::create_directory(d + "/home"); write_file(d + "/home/keep.txt", "keep me"); return d + "/home"; }, "is a folder"},
      {"FIFO", [](const std::string& d) { mkfifo((d + "/fifo").c_str(), 0600); return d + "/fifo"; }, "is a FIFO"},
      {"device", [](const std::string&) { return std::string("/dev/null"); }, "is a device"},
      {"link to a folder", [](const std::string& d) { fs::create_directory(d + "/real"); fs::create_directory_symlink(d + "/real", d + "/link"); return d + "/link"; }, "is a folder"},
      {"link to nothing", [](const std::string& d) { fs::create_symlink(d + "/gone", d + "/dangling"); return d + "/dangling"; }, "link to nothing"},
      {"folder not there", [](const std::string& d) { return d + "/no/such/save.db"; }, "is not there"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string p = c.make(dir);
    // Taken after make, so the comparison sees only what the open did.
    auto before = listing(dir);
    std::string refusal;
    // This form returns null and gives the reason in words, where the form with one argument falls
    // back to memory.
    EXPECT_EQ(SqliteStore::open(p, refusal), nullptr);
    EXPECT_NE(refusal.find(c.says), std::string::npos) << refusal;
    EXPECT_NE(refusal.find(p), std::string::npos) << refusal;
    EXPECT_EQ(listing(dir), before);
  }
  EXPECT_EQ(read_file(dir + "/home/keep.txt"), "keep me");
  EXPECT_TRUE(warnings.empty());
  // The form that never fails keeps the game going in memory, still renaming nothing.
  auto s = SqliteStore::open(dir + "/home");
  EXPECT_TRUE(s->in_memory());
  EXPECT_TRUE(fs::is_directory(dir + "/home"));
}

// What a first run killed in its first moments leaves: a fresh store, not damage.
TEST_F(StoreTest, EmptyFileIsAFreshStoreInPlace) {
  write_file(path, "");
  auto s = SqliteStore::open(path);
  EXPECT_TRUE(s->moved_aside_to().empty());
  EXPECT_FALSE(s->in_memory());
  EXPECT_TRUE(warnings.empty() && errors.empty());
  EXPECT_TRUE(corrupt_names().empty());
  ASSERT_TRUE(s->set_int("a", 1));
  s.reset();
  EXPECT_EQ(SqliteStore::open(path)->get_int("a"), 1);
}

TEST_F(StoreTest, ASecondOpenIsRefusedWhileTheFirstHoldsTheStore) {
  auto first = SqliteStore::open(path);
  ASSERT_TRUE(first->set_int("a", 1));
  std::string refusal;
  EXPECT_EQ(SqliteStore::open(path, refusal), nullptr);
  EXPECT_NE(refusal.find("in use"), std::string::npos) << refusal;
  first->close();
  auto again = SqliteStore::open(path, refusal);
  ASSERT_NE(again, nullptr) << refusal;
  EXPECT_EQ(again->get_int("a"), 1);
}

// The lock dies with its process: a killed game never blocks the next start.
TEST_F(StoreTest, AKilledHolderLeavesTheStoreFree) {
  // The pipe tells the parent that the child holds the store and has written its value; without it
  // the refusal below would be a race.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    auto s = SqliteStore::open(path);
    s->set_int("a", 7);
    char c = 1;
    (void)!write(fds[1], &c, 1);
    pause();
    _exit(0);
  }
  char c;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  std::string refusal;
  EXPECT_EQ(SqliteStore::open(path, refusal), nullptr);
  kill(pid, SIGKILL);
  // The lock is surely gone only once the process is, so the reopen waits for its end.
  waitpid(pid, nullptr, 0);
  close(fds[0]);
  close(fds[1]);
  auto s = SqliteStore::open(path, refusal);
  ASSERT_NE(s, nullptr) << refusal;
  EXPECT_EQ(s->get_int("a"), 7);
  EXPECT_TRUE(s->moved_aside_to().empty());
}

TEST_F(StoreTest, StaleJournalOfABadFileIsMovedWithIt) {
  fill(50);
  // A bad main file next to a journal: left in place, that journal would be replayed into the
  // fresh file. What it holds may be salvaged, but only through the moved file.
  auto s = SqliteStore::open(path);
  for (int i = 0; i < 50; ++i) s->set_string(numbered("w", i), std::string(3000, 'w'));
  Rows good = as_rows(s->all());
  // Read while s is open, because closing folds the journal away.
  std::string wal = read_file(path + "-wal");
  ASSERT_GT(wal.size(), 0u);
  std::string copy_dir = dir + "/copy";
  fs::create_directory(copy_dir);
  std::string copy = copy_dir + "/save.db";
  write_file(copy, random_bytes(8192, 6));
  write_file(copy + "-wal", wal);
  auto t = SqliteStore::open(copy);
  EXPECT_FALSE(t->moved_aside_to().empty());
  EXPECT_EQ(read_file(t->moved_aside_to() + "-wal"), wal);
  // The fresh store starts with an empty journal of its own; none of the old one is replayed into
  // it.
  EXPECT_EQ(fs::file_size(copy + "-wal"), 0u);
  Rows salvaged = as_rows(t->all());
  // How many rows come out is left open; those that do must be whole.
  for (auto& [k, v] : salvaged) EXPECT_EQ(v, good.at(k)) << k;
  EXPECT_EQ(warnings.size(), 1u);
  t.reset();
  EXPECT_EQ(as_rows(SqliteStore::open(copy)->all()), salvaged);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoreTest, JournalWithoutItsFileIsMovedAside) {
  auto s = SqliteStore::open(path);
  for (int i = 0; i < 20; ++i) s->set_int(numbered("j", i), i);
  std::string wal = read_file(path + "-wal");
  ASSERT_GT(wal.size(), 0u);
  // Closing removes the journal, so the copy read above is put back after the main file is
  // deleted.
  s.reset();
  fs::remove(path);
  write_file(path + "-wal", wal);
  auto t = SqliteStore::open(path);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_FALSE(t->in_memory());
  EXPECT_EQ(read_file(t->moved_aside_to() + "-wal"), wal);
  // None of the twenty values may slip in from the orphaned journal.
  EXPECT_TRUE(t->all().empty());
  ASSERT_TRUE(t->set_int("a", 1));
  t.reset();
  EXPECT_EQ(as_rows(SqliteStore::open(path)->all()), (Rows{{"a", 1}}));
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(StoreTest, UnopenablePathFallsBackToMemory) {
  write_file(dir + "/plain", "a file, not a directory");
  // In the first path a plain file stands where a folder should be; in the second the folders do
  // not exist.
  for (std::string p : {dir + "/plain/save.db", dir + "/missing/dir/save.db"}) {
    SCOPED_TRACE(p);
    errors.clear();
    warnings.clear();
    auto s = SqliteStore::open(p);
    EXPECT_TRUE(s->in_memory());
    EXPECT_EQ(s->path(), ":memory:");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(p), std::string::npos) << errors[0];
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    ASSERT_TRUE(s->set_int("a", 1));
    EXPECT_EQ(s->get_int("a"), 1);
    s->checkpoint();
    s->close();
  }
  EXPECT_EQ(read_file(dir + "/plain"), "a file, not a directory");
}

// Runs `body` in a child process without the power to write where it may not (root ignores
// permissions, so a root test runner drops to "nobody"); returns what the child reported.
std::string run_unprivileged(const std::function<std::string()>& body) {
  // The body runs on a copy of the parent's memory, so whatever it finds out has to travel back
  // through the pipe. An empty string from it means success and is sent as ok.
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    std::string report;
    // The group goes first: once the user is no longer root, setgid would be refused.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) report = "skip: cannot drop root";
    if (report.empty()) report = body();
    if (report.empty()) report = "ok";
    (void)!write(fds[1], report.data(), report.size());
    // _exit skips the parent's exit handlers and destructors, which the child copied and must not
    // run a second time.
    _exit(0);
  }
  // The parent's copy of the write end must go, or the read loop would wait for an end of file
  // that never comes.
  close(fds[1]);
  std::string report;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) report.append(buf, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return "child died";
  return report;
}

TEST_F(StoreTest, UnwritableDirectoryKeepsValuesInMemory) {
  std::string locked = dir + "/locked";
  fs::create_directory(locked);
  path = locked + "/save.db";
  Rows rows = fill(200);
  ::chmod(path.c_str(), 0644);
  ::chmod(locked.c_str(), 0555);
  std::string report = run_unprivileged([&]() -> std::string {
    errors.clear();
    warnings.clear();
    auto s = SqliteStore::open(path);
    if (!s->in_memory()) return "not in memory";
    if (errors.size() != 1 || !warnings.empty()) return "expected one error line";
    if (errors[0].find(path) == std::string::npos) return "error line names no path: " + errors[0];
    if (as_rows(s->all()) != rows) return "values not salvaged: " + std::to_string(s->all().size());
    if (!s->set_int("new", 1) || s->get_int("new") != 1) return "memory store does not work";
    return {};
  });
  // A child that could not drop root proves nothing about permissions, so the test is skipped.
  if (report.rfind("skip", 0) == 0) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
  ::chmod(locked.c_str(), 0755);
  EXPECT_TRUE(corrupt_names().empty());
  auto s = SqliteStore::open(path);  // the file itself was never touched
  EXPECT_EQ(as_rows(s->all()), rows);
}

TEST_F(StoreTest, ReadOnlyFileIsSalvagedIntoAFreshOne) {
  Rows rows = fill(200);
  ::chmod(path.c_str(), 0444);
  ::chmod(dir.c_str(), 0777);
  // The folder is open to all here, so the child can rename the file it cannot write; that is what
  // sets this case apart from the locked folder.
  std::string report = run_unprivileged([&]() -> std::string {
    warnings.clear();
    auto s = SqliteStore::open(path);
    if (s->in_memory()) return "in memory";
    if (warnings.size() != 1 || !errors.empty()) return "expected one warning line";
    if (s->moved_aside_to().empty()) return "not moved aside";
    if (as_rows(s->all()) != rows) return "values not salvaged";
    if (!s->set_int("new", 1)) return "fresh store does not work";
    return {};
  });
  if (report.rfind("skip", 0) == 0) GTEST_SKIP() << report;
  EXPECT_EQ(report, "ok");
}

TEST_F(StoreTest, DamageFoundByAStatementIsRecovered) {
  Rows rows = fill(3000);
  auto s = SqliteStore::open(path);
  // Reading everything first shows the file whole and fills the page cache that the damage has to
  // get past.
  ASSERT_EQ(as_rows(s->all()), rows);
  // Spoil a page under the open store, then change the file from another connection so that
  // the store drops its cached pages and reads the spoilt one.
  {
    int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    std::string junk = random_bytes(4096, 8);
    off_t page = off_t(fs::file_size(path) / 4096 / 2);
    // Written past SQLite, straight into the middle page, so no connection learns of it.
    ASSERT_EQ(pwrite(fd, junk.data(), junk.size(), page * 4096), ssize_t(junk.size()));
    ::close(fd);
  }
  raw_exec(path, "PRAGMA user_version = 7");
  // A plain read meets the bad page, moves the file aside and returns what could be saved, all
  // within this call.
  Rows got = as_rows(s->all());
  ASSERT_EQ(warnings.size(), 1u) << (errors.empty() ? "" : errors[0]);
  EXPECT_FALSE(s->moved_aside_to().empty());
  EXPECT_FALSE(s->in_memory());
  EXPECT_GT(got.size(), rows.size() / 2);
  EXPECT_LT(got.size(), rows.size());
  for (auto& [k, v] : got) EXPECT_EQ(v, rows.at(k)) << k;
  EXPECT_TRUE(s->set_int("after", 1));
  s.reset();
  auto again = SqliteStore::open(path);
  EXPECT_EQ(as_rows(again->all()).size(), got.size() + 1);
  EXPECT_EQ(warnings.size(), 1u);
}

// ---- a process killed mid-write

TEST_F(StoreTest, KilledWriterLosesNoReportedValue) {
  std::mt19937 rng(11);
  std::map<std::string, std::string> reported;  // key -> what the child said it wrote
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      auto s = SqliteStore::open(path);
      for (int i = 0; i < 1000000; ++i) {
        std::string key = "r" + std::to_string(round) + "-" + std::to_string(i);
        // The value follows from i and round, so the parent can work it out from the key alone:
        // two of three are ints, every third a payload of 2048 bytes.
        bool ok = i % 3 ? s->set_int(key, i * 31 + round) : s->set_string(key, payload(key, 2048));
        if (!ok) _exit(3);
        std::string line = key + "\n";
        if (i % 7 == 0) {
          if (!s->set_int("counter", i)) _exit(3);
          line += "counter " + std::to_string(i) + "\n";
        }
        // Reported only after the store said yes, so each line the parent reads is a promise the
        // file has to keep.
        if (write(fds[1], line.data(), line.size()) != ssize_t(line.size())) _exit(4);
        // Regular checkpoints let a kill fall inside one as well.
        if (i % 400 == 399) s->checkpoint();
      }
      _exit(0);
    }
    // With only the child holding the write end, getline stops once the child is dead and the pipe
    // is drained.
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    int kill_after = std::uniform_int_distribution<int>(1, 4000)(rng);
    char* line = nullptr;
    size_t cap = 0;
    int lines = 0;
    int counter = -1;
    // Turns a line into an expectation. In round 2, "r2-10" gives 10 * 31 + 2 = 312, and "r2-9" a
    // payload, since 9 divides by 3.
    auto take = [&](std::string l) {
      if (l.empty() || l.back() != '\n') return;  // a line cut by the kill was never reported
      l.pop_back();
      if (l.rfind("counter ", 0) == 0) {
        counter = std::stoi(l.substr(8));
        return;
      }
      int i = std::stoi(l.substr(l.find('-') + 1));
      reported[l] = i % 3 ? std::to_string(i * 31 + round) : payload(l, 2048);
    };
    // Reading goes on after the kill, because lines already in the pipe were reported too.
    while (getline(&line, &cap, in) > 0) {
      take(line);
      if (++lines == kill_after) kill(pid, SIGKILL);
    }
    free(line);
    fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    // Exit codes 3 and 4 would mean a failed write, in the store or in the pipe.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    auto s = SqliteStore::open(path);
    EXPECT_TRUE(warnings.empty()) << warnings[0];
    // reported grows over all rounds, so later kills must not lose what earlier rounds wrote
    // either.
    for (auto& [k, v] : reported) {
      int i = std::stoi(k.substr(k.find('-') + 1));
      if (i % 3) {
        ASSERT_EQ(s->get_int(k), std::stoi(v)) << k;
      } else {
        ASSERT_EQ(s->get_string(k), v) << k;
      }
    }
    // A write that returned but was not yet reported may be there too: whole, never torn.
    for (auto& [k, v] : s->all()) {
      if (k == "counter" || k.rfind("r" + std::to_string(round) + "-", 0) != 0) continue;
      int i = std::stoi(k.substr(k.find('-') + 1));
      if (i % 3) EXPECT_EQ(std::get<int>(v), i * 31 + round) << k;
      else EXPECT_EQ(std::get<std::string>(v), payload(k, 2048)) << k;
    }
    if (counter >= 0) {
      int stored = s->get_int_or("counter", -1);
      // The counter is written at every seventh i, so at most one newer value can be there
      // unreported: after 14, only 21.
      EXPECT_TRUE(stored == counter || stored == counter + 7) << stored << " vs " << counter;
    }
  }
  EXPECT_GT(reported.size(), 6u);
}

// Values written together are found together after a kill, or not at all.
TEST_F(StoreTest, KilledWriterOfSeveralValuesLeavesAllOrNone) {
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // The first argument goes 50, 261, 472, 683, so the rounds do not all stop at the same point
    // between the checkpoints at every 300th batch.
    auto run = testing_support::kill_after_report(50 + round * 211, [&](int out) {
      auto s = SqliteStore::open(path);
      for (int i = 1; i < 1000000; ++i) {
        // All three values carry i, and the middle one is a full 4096 bytes, so a batch spans more
        // than one page and half a commit would show as a mismatch.
        if (!s->set_all({{"first", i}, {"middle", payload(numbered("m", i), 4096)}, {"last", i}})) _exit(3);
        testing_support::report(out, i);
        if (i % 300 == 0) s->checkpoint();
      }
    });
    ASSERT_TRUE(run.killed) << "status " << run.status;

    auto s = SqliteStore::open(path);
    int first = s->get_int_or("first", -1);
    EXPECT_GE(first, run.last);  // every reported batch is there, and at most the one in flight
    EXPECT_LE(first, run.last + 1);
    EXPECT_EQ(s->get_int_or("last", -1), first);
    // Rebuilt from first, so a middle from another batch would differ.
    EXPECT_EQ(s->get_string("middle"), payload(numbered("m", first), 4096));
  }
}

}  // namespace
