// A battle frame with many hero projectiles in flight, through the real game scene.
#include <benchmark/benchmark.h>

#include "battle/GameController.h"
#include "hero/New_Player_Controller.h"
#include "hero/ShootPlayer.h"
#include "support/game_harness.h"

namespace {

void BM_BattleFrameWithShots(benchmark::State& st) {
  testing_support::GameHarness h;
  h.start_battle(3);
  h.seconds(0.6);
  auto* hero = New_Player_Controller::instance;
  int target = int(st.range(0));
  auto in_flight = [&] {
    int n = 0;
    for (auto& o : h.scene().objects())
      if (!o->destroyed() && o->get_component<ShootPlayer>()) ++n;
    return n;
  };
  // Keep the count up: shots leave after a few seconds, so top it up between timed frames.
  auto top_up = [&] {
    for (int n = in_flight(); n < target; ++n) {
      hero->pos_init->set_position({-400.0f + float(n % 10) * 7.0f, 200});
      hero->pos_actual->set_position({-600, 100.0f - float(n / 10) * 9.0f});
      hero->Disparo();
    }
  };
  for (auto _ : st) {
    st.PauseTiming();
    top_up();
    st.ResumeTiming();
    h.frames(1);
  }
  st.counters["shots"] = double(in_flight());
}
BENCHMARK(BM_BattleFrameWithShots)->Arg(50)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
