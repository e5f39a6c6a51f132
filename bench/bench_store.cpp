// Save store and record costs. A write's worst case matters more than its mean: one stalled
// write in a battle is a dropped frame. Each write benchmark times 20,000 single writes one by
// one and reports their median, 99th percentile and worst (microseconds).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/platform/sqlite_store.h"
#include "core/record.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// With 200 keys in turn, each key is written 100 times: the first 200 writes insert rows and the
// other 19,800 replace them.
constexpr int kWrites = 20000;
constexpr int kSlots = 200;  // keys overwritten in turn, like a save's records

// Declare it before the store or database that uses it: locals are destroyed in reverse order, so
// the files are closed before their directory is removed.
struct TempDir {
  std::string path;
  TempDir() {
    // mkdtemp fills in the X's in place, so the template must be a writable array, not a pointer
    // to a literal.
    char tmpl[] = "/tmp/tvq-bench-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

// Gives exactly 2048 bytes whatever the digits of i: padding stops at 2046 and the closing quote
// and brace add two. For i = 7 the prefix is 18 characters, so 2028 x's follow. The number makes
// successive values of one key differ.
std::string record_text(int i) {
  std::string s = "{\"write\":" + std::to_string(i) + ",\"pad\":\"";
  s.resize(2048 - 2, 'x');
  return s + "\"}";
}

// Collects per-write times and reports them as counters.
struct Latencies {
  std::vector<double> us;
  void add(Clock::duration d) { us.push_back(std::chrono::duration<double, std::micro>(d).count()); }
  // The prefix keeps two sets of times apart in one benchmark's counters. An empty set adds no
  // counters, which also keeps size() - 1 below from wrapping around.
  void report(benchmark::State& state, const std::string& prefix = "") {
    if (us.empty()) return;
    std::vector<double> v = us;
    auto at = [&](double q) {
      // The rank is rounded down: 20,000 samples give index 9999 for the median and 19799 for the
      // 99th percentile. With only 20 checkpoints, 0.99 * 19 gives index 18, the second largest.
      auto k = std::size_t(q * double(v.size() - 1));
      // A partial sort is enough to put the k-th smallest at k. It reorders v, which is why v is a
      // copy; each later call places its own k afresh.
      std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
      return v[k];
    };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "worst_us"] = *std::max_element(v.begin(), v.end());
    double sum = 0;
    for (double x : us) sum += x;
    state.counters[prefix + "mean_us"] = sum / double(us.size());
  }
};

// Writes through SqliteStore; checkpoint_every 0 means none during the run.
void BM_store_write_2kb(benchmark::State& state) {
  const int checkpoint_every = int(state.range(0));
  for (auto _ : state) {
    TempDir dir;
    auto store = platform::SqliteStore::open(dir.path + "/save.db");
    Latencies writes, checkpoints;
    for (int i = 0; i < kWrites; ++i) {
      // Key and value are built before the clock is read, so their cost stays out of the write
      // times.
      std::string key = "slot" + std::to_string(i % kSlots);
      std::string value = record_text(i);
      auto t0 = Clock::now();
      bool ok = store->set_string(key, value);
      writes.add(Clock::now() - t0);
      benchmark::DoNotOptimize(ok);
      // Counting from i + 1 puts a checkpoint after writes 100, 200 and so on: 200 of them for an
      // argument of 100, 20 for 1000. Their times are kept apart from the writes.
      if (checkpoint_every && (i + 1) % checkpoint_every == 0) {
        auto c0 = Clock::now();
        store->checkpoint();
        checkpoints.add(Clock::now() - c0);
      }
    }
    // Read while the store is still open, because SQLite normally deletes the -wal file when the
    // last connection closes.
    state.counters["journal_MB"] = double(fs::file_size(dir.path + "/save.db-wal")) / 1e6;
    writes.report(state);
    checkpoints.report(state, "ckpt_");
  }
  // The rate from this covers the whole loop body, including opening the store, building texts and
  // checkpoints, so it is not the inverse of mean_us.
  state.SetItemsProcessed(state.iterations() * kWrites);
}
// One iteration already holds 20,000 samples, and a further one would overwrite the counters.
BENCHMARK(BM_store_write_2kb)->Arg(0)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same upsert on SQLite directly, to show what the store adds; `sync` is 1 (NORMAL) or
// 2 (FULL); `autockpt` is SQLite's own automatic checkpoint in pages (0 = off, ours).
void raw_write(benchmark::State& state, int sync, int autockpt) {
  for (auto _ : state) {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.path + "/raw.db").c_str(), &db);
    std::string pragmas = "PRAGMA journal_mode=WAL; PRAGMA synchronous=" + std::to_string(sync) +
                          "; PRAGMA wal_autocheckpoint=" + std::to_string(autockpt) +
                          "; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value NOT NULL);";
    // Must run before the prepare below, which needs the kv table to exist.
    sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v3(db,
                       "INSERT INTO kv(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = "
                       "excluded.value",
                       -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    Latencies writes;
    for (int i = 0; i < kWrites; ++i) {
      std::string key = "slot" + std::to_string(i % kSlots);
      std::string value = record_text(i);
      auto t0 = Clock::now();
      // SQLITE_STATIC makes SQLite use these buffers without copying, so key and value must stay
      // alive and unchanged through the step.
      sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(st, 2, value.data(), int(value.size()), SQLITE_STATIC);
      int rc = sqlite3_step(st);
      // Without the reset, the next pass could not bind new values to the statement. It is timed
      // as part of the write.
      sqlite3_reset(st);
      writes.add(Clock::now() - t0);
      benchmark::DoNotOptimize(rc);
    }
    // Finalize comes first: sqlite3_close refuses to close a connection that still has a prepared
    // statement.
    sqlite3_finalize(st);
    sqlite3_close(db);
    writes.report(state);
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
}
void BM_raw_write_2kb_normal(benchmark::State& state) { raw_write(state, 1, 0); }
void BM_raw_write_2kb_full(benchmark::State& state) { raw_write(state, 2, 0); }
// Here the checkpoint runs inside the commit that fills the journal to 1000 pages, so its cost
// shows up in that write's time.
void BM_raw_write_2kb_normal_autockpt(benchmark::State& state) { raw_write(state, 1, 1000); }
BENCHMARK(BM_raw_write_2kb_normal)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_raw_write_2kb_full)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_raw_write_2kb_normal_autockpt)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_store_get_2kb(benchmark::State& state) {
  TempDir dir;
  auto store = platform::SqliteStore::open(dir.path + "/save.db");
  // Every key is stored beforehand, so each timed read looks up an existing row.
  for (int i = 0; i < kSlots; ++i) store->set_string("slot" + std::to_string(i), record_text(i));
  int i = 0;
  for (auto _ : state) {
    auto v = store->get_string("slot" + std::to_string(i++ % kSlots));
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_store_get_2kb);

// A level-progress record: per-level arrays of 161 entries.
struct Progress {
  int season = 1;
  int level = 1;
  std::string name = "player one";
  bool sound = true;
  float volume = 0.8f;
  std::vector<int> stars = std::vector<int>(161, 3);
  std::vector<int> best = std::vector<int>(161, 123456);
  std::vector<int> tries = std::vector<int>(161, 7);
  std::vector<float> times = std::vector<float>(161, 12.5f);
  std::vector<bool> seen = std::vector<bool>(161, true);
  template <class V>
  void fields(V& v) {
    v("season", season);
    v("level", level, 1, 160);
    v("name", name);
    v("sound", sound);
    v("volume", volume);
    // The 161 here and below matches the starting lengths above; change them together.
    v("stars", stars, 161);
    v("best", best, 161);
    v("tries", tries, 161);
    v("times", times, 161);
    v("seen", seen, 161);
    v.ref("ui_anim");
  }
};

void BM_write_record_161(benchmark::State& state) {
  Progress p;
  // Varied times, 0 to about 16, replace the constant 12.5, so number formatting does not meet one
  // short value 161 times.
  for (std::size_t i = 0; i < p.times.size(); ++i) p.times[i] = 0.1f * float(i);
  for (auto _ : state) benchmark::DoNotOptimize(core::write_record(p));
  state.counters["bytes"] = double(core::write_record(p).size());
}
BENCHMARK(BM_write_record_161);

void BM_record_json_161(benchmark::State& state) {
  Progress p;
  for (std::size_t i = 0; i < p.times.size(); ++i) p.times[i] = 0.1f * float(i);
  for (auto _ : state) benchmark::DoNotOptimize(core::record_json(p));
}
BENCHMARK(BM_record_json_161);

void BM_record_json_dump_161(benchmark::State& state) {
  Progress p;
  for (std::size_t i = 0; i < p.times.size(); ++i) p.times[i] = 0.1f * float(i);
  // The extra time over BM_record_json_161 is the cost of turning the JSON object into text.
  for (auto _ : state) benchmark::DoNotOptimize(core::record_json(p).dump());
}
BENCHMARK(BM_record_json_dump_161);

void BM_read_record_161(benchmark::State& state) {
  Progress p;
  for (std::size_t i = 0; i < p.times.size(); ++i) p.times[i] = 0.1f * float(i);
  std::string text = core::write_record(p);
  for (auto _ : state) {
    // A fresh target for each pass, so building its five vectors is part of the measured time.
    Progress q;
    auto r = core::read_record(q, text);
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(BM_read_record_161);

}  // namespace

// Defines main, so it has to stay outside the unnamed namespace.
BENCHMARK_MAIN();
