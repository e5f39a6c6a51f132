// The frame loop with many live objects, and the time from start to the title's first frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "core/engine.h"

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

// Process start to the title's first frame, headless: with no script the executable runs until
// the game scene is up, draws one frame and exits.
void BM_StartToTitle(benchmark::State& st) {
  const char* exe = std::getenv("TVQ_EXE");
  if (!exe) {
    st.SkipWithError("set TVQ_EXE to the game executable");
    return;
  }
  std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + exe +
                    " --headless --save /tmp/tvq-bench-start.db >/dev/null 2>&1";
  for (auto _ : st) {
    auto t0 = std::chrono::steady_clock::now();
    int rc = std::system(cmd.c_str());
    auto t1 = std::chrono::steady_clock::now();
    if (rc != 0) st.SkipWithError("the game failed");
    st.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
}
BENCHMARK(BM_StartToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
