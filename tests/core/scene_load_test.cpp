#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/object.h"
#include "engine_fixture.h"

namespace {

using core::SceneBuildStep;

// Five steps that note when they run; step 2 is not ready until `ready` says so.
struct Load {
  std::vector<int> ran_in_frame = std::vector<int>(5, -1);
  bool ready = false;
  int frame = 0;
};

void register_load(core::Engine& e, Load& l) {
  e.register_scene(1, "loaded", [&l] {
    std::vector<SceneBuildStep> steps;
    for (int i = 0; i < 5; ++i) {
      SceneBuildStep st{"step " + std::to_string(i), [&l, i](core::Scene&) { l.ran_in_frame[size_t(i)] = l.frame; }};
      if (i == 2) st.ready = [&l] { return l.ready; };
      steps.push_back(std::move(st));
    }
    return steps;
  });
}

void run_frame(testing_support::EngineFixture& f, Load& l) {
  ++l.frame;
  f.frames(1);
}

TEST(SceneLoad, FixedFramesTakeOneStepEachWhateverIsReady) {
  testing_support::EngineFixture f;
  Load l;
  register_load(*f.engine, l);
  f.engine->load_scene_async(1);
  for (int i = 0; i < 5; ++i) run_frame(f, l);
  EXPECT_EQ(l.ran_in_frame, (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(f.scene().build_index(), 1);
}

TEST(SceneLoad, ABudgetTakesSeveralStepsAFrameButWaitsForOneNotReady) {
  testing_support::EngineFixture f;
  f.engine->set_load_budget_ns(1'000'000'000);
  Load l;
  register_load(*f.engine, l);
  f.engine->load_scene_async(1);
  run_frame(f, l);
  run_frame(f, l);
  EXPECT_EQ(l.ran_in_frame, (std::vector<int>{1, 1, -1, -1, -1}));
  ASSERT_NE(f.engine->pending_load(), nullptr);
  EXPECT_NEAR(f.engine->pending_load()->progress(), 0.9f * 2 / 5, 1e-6);
  EXPECT_EQ(f.scene().build_index(), 0);
  l.ready = true;
  run_frame(f, l);
  EXPECT_EQ(l.ran_in_frame, (std::vector<int>{1, 1, 3, 3, 3}));
  EXPECT_EQ(f.scene().build_index(), 1);
}

// As the loading screen asks for the game scene: a delayed call, a short while after it starts.
struct AsksForTheLoad : core::Component {
  void start() override {
    invoke("load", 0.01, [this] { engine().load_scene_async(1); });
  }
};

// Under a budget the steps come after the delayed calls: a load asked for in a frame is built
// in that frame when its steps are ready, and the next frame already runs the loaded scene.
// Fixed frames keep one step a frame, the first in the frame after the ask.
TEST(SceneLoad, ALoadAskedForUnderABudgetBeginsInTheFrameThatAsks) {
  for (bool budget : {true, false}) {
    testing_support::EngineFixture f;
    if (budget) f.engine->set_load_budget_ns(1'000'000'000);
    Load l;
    l.ready = true;
    register_load(*f.engine, l);
    f.scene().create("Loader").add_component<AsksForTheLoad>();
    run_frame(f, l);  // starts the component
    ASSERT_EQ(f.engine->pending_load(), nullptr);
    run_frame(f, l);  // the delayed call is due
    if (budget) {
      EXPECT_EQ(l.ran_in_frame, (std::vector<int>{2, 2, 2, 2, 2}));
      EXPECT_EQ(f.scene().build_index(), 1);
    } else {
      EXPECT_EQ(l.ran_in_frame, (std::vector<int>{-1, -1, -1, -1, -1}));
      run_frame(f, l);
      EXPECT_EQ(l.ran_in_frame[0], 3);
    }
  }
}

// A scene prepared ahead is built under a budget before anyone asks for it and switches only
// once it is loaded; a load of another scene replaces it.
TEST(SceneLoad, APreparedSceneIsBuiltAheadAndTakesOverWhenLoaded) {
  testing_support::EngineFixture f;
  f.engine->set_load_budget_ns(1'000'000'000);
  Load l;
  l.ready = true;
  register_load(*f.engine, l);
  f.engine->register_scene(2, "other", [] { return std::vector<SceneBuildStep>{}; });
  f.engine->prepare_scene(1);
  run_frame(f, l);
  run_frame(f, l);
  EXPECT_EQ(l.ran_in_frame, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(f.scene().build_index(), 0);  // held back
  f.engine->load_scene_async(1);
  run_frame(f, l);
  EXPECT_EQ(l.ran_in_frame, (std::vector<int>{1, 1, 1, 1, 1}));  // not built again
  EXPECT_EQ(f.scene().build_index(), 1);
  EXPECT_EQ(f.engine->pending_load(), nullptr);

  testing_support::EngineFixture g;
  g.engine->set_load_budget_ns(1'000'000'000);
  g.engine->register_scene(2, "other", [] { return std::vector<SceneBuildStep>{}; });
  Load m;
  register_load(*g.engine, m);
  g.engine->prepare_scene(1);
  g.engine->load_scene_async(2);
  run_frame(g, m);
  EXPECT_EQ(g.scene().build_index(), 2);
}

}  // namespace
