// Game seconds the automatic player gets through per wall-clock second, headless, levels 1 to 20.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tools/autoplay.h"
#include "support/game_harness.h"

namespace {

void BM_AutoplayLevels1To20(benchmark::State& st) {
  for (auto _ : st) {
    testing_support::GameHarness h;
    tools::AutoplayOptions o;
    o.first = 1;
    o.last = 20;
    o.skill = 1.0;
    o.seed = 1;
    tools::Autoplayer player(h.engine(), [&] { h.frames(1); }, o);
    auto t0 = std::chrono::steady_clock::now();
    int code = player.run();
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (code != 0) st.SkipWithError("the automatic player did not finish");
    double game = 0;
    for (auto& l : player.report().levels) game += l.duration;
    st.counters["game_s"] = game;
    st.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
  }
}
BENCHMARK(BM_AutoplayLevels1To20)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
