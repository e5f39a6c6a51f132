// Saving as the game does it: one record write through ManagerSave (serialise and store), timed
// call by call, on the title and during a played level; the checkpoint the level's end pays; and
// the cold start to the title's first frame, a first run and a run that reads every record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scenes/battle.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"
#include "support/game_harness.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/tvq-bench-save-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

struct Latencies {
  std::vector<double> us;
  template <class F>
  void time(F&& f) {
    auto t0 = Clock::now();
    f();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  void report(benchmark::State& st, const std::string& prefix = "") {
    if (us.empty()) return;
    std::vector<double> v = us;
    std::sort(v.begin(), v.end());
    st.counters[prefix + "median_us"] = v[v.size() / 2];
    st.counters[prefix + "p99_us"] = v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
    st.counters[prefix + "worst_us"] = v.back();
    st.counters[prefix + "n"] = double(v.size());
  }
};

std::unique_ptr<GameHarness> game_on(const std::string& path) {
  auto h = std::make_unique<GameHarness>(HarnessOptions{path, 1, platform::AdMode::Finish});
  h->until_game_scene();
  h->frames(40);
  return h;
}

// The record stores as the game calls them, by key.
const std::vector<std::pair<const char*, std::function<void()>>>& writes() {
  static const std::vector<std::pair<const char*, std::function<void()>>> w = {
      {"coins", [] { ManagerSave::instance->SaveData("coins"); }},
      {"levelcontroller", [] { ManagerSave::Guardar("levelcontroller", lc_data::instance); }},
      {"avances", [] { ManagerSave::Guardar("avances", Avances_data::instance); }},
      {"ruleta", [] { ManagerSave::Guardar("ruleta", ruleta_data::instance); }},
      {"shopdata", [] { ManagerSave::Guardar("shopdata", shop_data::instance); }},
      {"skillsetinfo", [] { ManagerSave::Guardar("skillsetinfo", Skills_set_info::instance); }},
      {"generalinfo", [] { ManagerSave::Guardar("generalinfo", GENERAL_INFO::instance); }},
      {"misiondata", [] { ManagerSave::Guardar("misiondata", MisionController::instance); }},
      {"skillactivescene", [] { ManagerSave::Guardar("skillactivescene", SkillActiveInScene::instance); }},
  };
  return w;
}

// One write of one record, 2,000 times, with no checkpoint between (a long battle's journal).
void BM_RecordWrite(benchmark::State& st) {
  auto& [key, write] = writes()[size_t(st.range(0))];
  st.SetLabel(key);
  for (auto _ : st) {
    TempDir dir;
    auto h = game_on(dir.path + "/progress.db");
    Latencies l;
    for (int i = 0; i < 2000; ++i) {
      lc_data::instance->starts[size_t(1 + i % 160)] = i % 4;  // the record changes each time
      MisionController::instance->killed_enemy = i;
      l.time(write);
    }
    l.report(st);
    st.counters["bytes"] = double(h->store().get_string(key) ? h->store().get_string(key)->size() : 4);
  }
}
BENCHMARK(BM_RecordWrite)->DenseRange(0, 8)->Iterations(1)->Unit(benchmark::kMillisecond);

// A level played for a minute of game time: the hero fires every half second, a kill is counted
// (the mission record) every second and a coin picked up every 0.75 s, as the battle would;
// every store call is timed. At the end the battle ends and the calm moment folds the journal.
void BM_SavesDuringAPlayedLevel(benchmark::State& st) {
  for (auto _ : st) {
    TempDir dir;
    auto h = game_on(dir.path + "/progress.db");
    scenes::start_level(h->scene(), 3);
    h->frames(2);
    GameController& gc = *GameController::instance;
    Latencies saves, frames;
    const core::Vec2 hero = GameHarness::canvas_of({-760, -60});
    for (int f = 0; f < 3600; ++f) {
      switch (f % 30) {
        case 0: h->engine().input().queue_press(hero); break;
        case 5: h->engine().input().queue_move({hero.x - 90, hero.y + 40}); break;
        case 10: h->engine().input().queue_release(); break;
        default: break;
      }
      if (f % 45 == 7) saves.time([&] { gc.AddCoins(1); });
      if (f % 60 == 13) {
        MisionController::instance->killed_enemy += 1;
        saves.time([] { ManagerSave::Guardar("misiondata", MisionController::instance); });
      }
      frames.time([&] { h->frames(1); });
    }
    saves.report(st);
    frames.report(st, "frame_");
    st.counters["journal_pages"] = h->store().journal_pages();
    st.counters["battle_on"] = gc.GAMESTART ? 1 : 0;
    gc.ENDGAMEPLAY();
    Latencies calm;
    for (int f = 0; f < 40; ++f) calm.time([&] { h->frames(1); });
    std::sort(calm.us.begin(), calm.us.end());
    st.counters["end_frame_with_checkpoint_us"] = calm.us.back();
    st.counters["journal_pages_after"] = h->store().journal_pages();
  }
}
BENCHMARK(BM_SavesDuringAPlayedLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

std::string exe_path() {
  if (const char* e = std::getenv("TVQ_EXE")) return e;
  std::error_code ec;
  return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "torvanelquix").string();
}

// Process start to the title's first frame, headless (no script: the executable exits after it).
// range 0: a first run on a fresh file; 1: a normal run that reads all eight records.
void BM_ColdStartToTitle(benchmark::State& st) {
  const bool filled = st.range(0) == 1;
  st.SetLabel(filled ? "normal run, every record stored" : "first run, fresh store");
  TempDir dir;
  const std::string db = dir.path + "/progress.db";
  if (filled) {
    auto h = game_on(db);
    for (auto& [key, write] : writes()) write();
  }
  const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + exe_path() + " --headless --save " + db +
                          " >/dev/null 2>&1";
  for (auto _ : st) {
    if (!filled) {
      std::error_code ec;
      for (const char* s : {"", "-wal", "-shm"}) fs::remove(db + s, ec);
    }
    auto t0 = Clock::now();
    int rc = std::system(cmd.c_str());
    auto t1 = Clock::now();
    if (rc != 0) {
      st.SkipWithError("the game failed");
      return;
    }
    st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_ColdStartToTitle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
