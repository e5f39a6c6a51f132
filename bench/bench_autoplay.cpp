// Game seconds the automatic player gets through per wall-clock second, headless, levels 1 to 20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>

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

// The aim search alone, from the hero's muzzle to targets over the field: near and far, low and
// high, in front of the tower and behind the reach of a straight shot.
void BM_AimDirection(benchmark::State& st) {
  const core::Vec2 muzzle{-700, -80};
  const core::Vec2 targets[] = {{-300, -350}, {0, -300}, {400, -250}, {700, -300}, {850, -150},
                                {300, 100},   {600, 400}, {-500, 300}, {900, 500},  {100, -500}};
  float sum = 0;
  for (auto _ : st)
    for (core::Vec2 t : targets) {
      float miss = 0;
      core::Vec2 u = tools::aim_direction(muzzle, t, &miss);
      sum += u.x + miss;
    }
  benchmark::DoNotOptimize(sum);
  st.SetItemsProcessed(int64_t(st.iterations()) * int64_t(std::size(targets)));
}
BENCHMARK(BM_AimDirection)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
