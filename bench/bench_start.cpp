// The start, each run in a process of its own: to the title's first interactive frame (headless
// and in an offscreen window), its phases, and the peak memory of a start and of a played season.
// This program never builds a game itself, so its forked children start as cold as the game.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "support/game_harness.h"

namespace {

const char* game_exe(benchmark::State& st) {
  const char* exe = std::getenv("TVQ_EXE");
  if (!exe) st.SkipWithError("set TVQ_EXE to the game executable");
  return exe;
}

struct Run {
  double seconds = 0;
  long peak_kib = 0;
  int code = -1;
};

// Runs the game with these arguments, output dropped; wall time and the child's own peak memory.
Run run_game(const std::string& exe, std::vector<std::string> args) {
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  Run r;
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.peak_kib = ru.ru_maxrss;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string fresh_store(const char* tag) {
  std::string path = "/tmp/tvq-bench-" + std::string(tag) + "-" + std::to_string(getpid()) + ".db";
  for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
  return path;
}

void report_best_median(benchmark::State& st, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  st.counters["best_ms"] = ms.front();
  st.counters["median_ms"] = ms[ms.size() / 2];
}

// Process start to the title's first frame, headless: with no script the executable runs until
// the game scene is up, draws one frame and exits. In a window (offscreen) a script waits the
// 36 frames by which the title is interactive and quits.
void BM_StartToTitle(benchmark::State& st) {
  const char* exe = game_exe(st);
  if (!exe) return;
  const bool window = st.range(0) == 1;
  std::string script = "/tmp/tvq-bench-title-" + std::to_string(getpid()) + ".txt";
  std::ofstream(script) << "wait 0.6\nquit\n";
  for (auto _ : st) {
    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
      std::vector<std::string> args{"--save", fresh_store("start")};
      if (window)
        args.insert(args.end(), {"--script", script, "--mute"});
      else
        args.push_back("--headless");
      Run r = run_game(exe, args);
      if (r.code != 0) st.SkipWithError("the game failed");
      ms.push_back(r.seconds * 1e3);
    }
    report_best_median(st, ms);
  }
  std::remove(script.c_str());
  st.SetLabel(window ? "window" : "headless");
}
BENCHMARK(BM_StartToTitle)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// Where the start goes, in a forked child each time: the set-up with the loading scene, the
// loader's wait, the build steps (pictures and sounds, data, the game scene), and the frame the
// title comes on (the same on every machine).
void BM_StartPhases(benchmark::State& st) {
  for (auto _ : st) {
    std::vector<double> setup, wait, steps;
    double frames = 0;
    for (int i = 0; i < 9; ++i) {
      int fd[2];
      if (pipe(fd) != 0) return st.SkipWithError("no pipe");
      pid_t pid = fork();
      if (pid == 0) {
        auto t0 = std::chrono::steady_clock::now();
        auto ms = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count(); };
        double out[4] = {};
        {
          testing_support::GameHarness h;
          out[0] = ms();
          int f = 0;
          while (!h.engine().pending_load() && f < 600) h.frames(1), ++f;
          out[1] = ms();
          while ((h.engine().pending_load() || h.scene().build_index() != 1) && f < 600) h.frames(1), ++f;
          out[2] = ms();
          out[3] = f;
          if (write(fd[1], out, sizeof out) != sizeof out) _exit(1);
        }
        _exit(0);
      }
      close(fd[1]);
      double in[4] = {};
      bool ok = read(fd[0], in, sizeof in) == sizeof in;
      close(fd[0]);
      waitpid(pid, nullptr, 0);
      if (!ok) return st.SkipWithError("the child failed");
      setup.push_back(in[0]);
      wait.push_back(in[1] - in[0]);
      steps.push_back(in[2] - in[1]);
      frames = in[3];
    }
    auto median = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() / 2];
    };
    st.counters["setup_ms"] = median(setup);
    st.counters["loader_wait_ms"] = median(wait);
    st.counters["build_steps_ms"] = median(steps);
    st.counters["frames_to_title"] = frames;
  }
}
BENCHMARK(BM_StartPhases)->Iterations(1)->Unit(benchmark::kMillisecond);

// Peak memory of the headless game: a start to the title, and a season played through by the
// automatic player (levels 1-20).
void BM_PeakMemory(benchmark::State& st) {
  const char* exe = game_exe(st);
  if (!exe) return;
  const bool season = st.range(0) == 1;
  for (auto _ : st) {
    std::vector<std::string> args{"--headless", "--save", fresh_store("memory")};
    if (season) args.insert(args.end(), {"--autoplay", "1-20", "--skill", "1", "--seed", "1"});
    Run r = run_game(exe, args);
    if (r.code != 0) st.SkipWithError("the game failed");
    st.counters["peak_MiB"] = double(r.peak_kib) / 1024.0;
    st.counters["wall_s"] = r.seconds;
  }
  st.SetLabel(season ? "season" : "start");
}
BENCHMARK(BM_PeakMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
