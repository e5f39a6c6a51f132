// The frame loop with many live objects, and idle frames and draw lists of the real game scene.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/engine.h"
#include "support/game_harness.h"

namespace {

struct Spin : core::Component {
  float angle = 0;
  void update() override {
    angle += delta_time() * 90.0f;
    game_object().set_local_rotation(angle);
  }
};

struct Loop {
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
  std::unique_ptr<core::Engine> engine;
  explicit Loop(int objects) {
    core::EngineServices s;
    s.sprites = &sprites;
    s.clips = &clips;
    engine = std::make_unique<core::Engine>(std::move(s));
    engine->register_scene(0, "bench", [] { return std::vector<core::SceneBuildStep>{}; });
    engine->load_scene(0);
    for (int i = 0; i < objects; ++i) engine->scene().create("o").add_component<Spin>();
    engine->frame(core::kFixedFrameNs);
  }
};

void BM_FrameLoop(benchmark::State& st) {
  Loop l(int(st.range(0)));
  for (auto _ : st) l.engine->frame(core::kFixedFrameNs);
  st.counters["objects"] = double(st.range(0));
}
BENCHMARK(BM_FrameLoop)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Objects with a delayed call and a tween each, the way effects live.
void BM_FrameLoopWithTimers(benchmark::State& st) {
  Loop l(int(st.range(0)));
  for (auto& o : l.engine->scene().objects()) {
    auto* c = o->get_component<Spin>();
    c->invoke_repeating("Tick", 0.5, 0.5, [] {});
  }
  for (auto _ : st) l.engine->frame(core::kFixedFrameNs);
}
BENCHMARK(BM_FrameLoopWithTimers)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Many parked objects (hidden screens) beside a few live ones: a frame must cost what is live.
void BM_FrameLoopMostlyParked(benchmark::State& st) {
  Loop l(50);
  core::GameObject& hidden = l.engine->scene().create("hidden");
  for (int i = 0; i < int(st.range(0)); ++i) l.engine->scene().create("p", &hidden).add_component<Spin>();
  hidden.set_active(false);
  for (auto _ : st) l.engine->frame(core::kFixedFrameNs);
  st.counters["parked"] = double(st.range(0));
}
BENCHMARK(BM_FrameLoopMostlyParked)->Arg(0)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The title up, or a battle begun, and a second of it gone by.
void settle(testing_support::GameHarness& h, bool battle) {
  if (battle)
    h.start_battle(1);
  else
    h.until_game_scene();
  h.seconds(1.0);
}

// The game scene with nothing happening: the title, and a battle waiting for its first shot.
void BM_IdleFrameGameScene(benchmark::State& st) {
  testing_support::GameHarness h;
  settle(h, st.range(0) != 0);
  for (auto _ : st) h.frames(1);
  st.counters["objects"] = double(h.scene().live_object_count());
  st.SetLabel(st.range(0) ? "battle" : "title");
}
BENCHMARK(BM_IdleFrameGameScene)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// What a window adds to each frame: the draw list of the title and of a battle.
void BM_DrawListBuild(benchmark::State& st) {
  testing_support::GameHarness h;
  settle(h, st.range(0) != 0);
  size_t n = 0;
  for (auto _ : st) n = h.engine().build_draw_list().commands.size();
  st.counters["commands"] = double(n);
  st.SetLabel(st.range(0) ? "battle" : "title");
}
BENCHMARK(BM_DrawListBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
