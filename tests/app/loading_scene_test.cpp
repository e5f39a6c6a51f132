/*
 * Steps the game frame by frame inside the test process to check the loading scene: how load
 * progress reaches the bar and the percentage, how the caption moves, and when the game scene
 * takes over. Build index 0 is the loading scene and 1 the game scene. Counting frames instead of
 * real time keeps the results repeatable.
 */
#include <gtest/gtest.h>

#include "core/ui.h"
#include "levelmap/LevelLoader.h"
#include "levelmap/textsxD.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

// The object must carry a UiText; the pointer is not checked before use.
core::UiText& text_of(core::GameObject* o) { return *o->get_component<core::UiText>(); }

TEST(LoadingScene, ProgressMapsOntoTheBarAndThePercentage) {
  GameHarness h;
  auto* loader = h.scene().find_component<LevelLoader>();
  ASSERT_NE(loader, nullptr);
  struct Case {
    float raw, bar;
    // The bar shows raw progress divided by 0.9 and capped at 1: 0.45 gives 0.5, 0.3 gives a
    // third, and 0.95 stays at 100%.
    const char* text;
  } cases[] = {{0.0f, 0.0f, "0%"}, {0.45f, 0.5f, "50%"}, {0.9f, 1.0f, "100%"}, {0.95f, 1.0f, "100%"}, {0.3f, 1.0f / 3, "33%"}};
  for (const auto& c : cases) {
    loader->ShowProgress(c.raw);
    EXPECT_NEAR(loader->slider->get_component<core::UiSlider>()->value(), c.bar, 1e-5) << c.raw;
    EXPECT_EQ(text_of(loader->progressTxt.get()).text, c.text) << c.raw;
  }
}

TEST(LoadingScene, CaptionCyclesEveryFourTenths) {
  GameHarness h;
  ASSERT_NE(h.scene().find_component<textsxD>(), nullptr);
  // The real load is over in well under a second, so watch a caption that lives longer.
  ASSERT_TRUE(h.until_game_scene());
  core::GameObject& o = h.scene().create("Caption");
  o.add_component<core::UiText>("LOADING");
  auto& caption = o.add_component<textsxD>();
  caption.txt = o.ref();
  h.frames(1);  // start
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i) {
    // 0.4 s is 24 frames, so each round looks one frame before the change and again right on it.
    // After three dots the caption goes back to one, not to none.
    h.frames(23);
    seen.push_back(text_of(&o).text);
    h.frames(1);
    seen.push_back(text_of(&o).text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LOADING", "LOADING.", "LOADING.", "LOADING..", "LOADING..", "LOADING...",
                                            "LOADING...", "LOADING."}));
}

TEST(LoadingScene, TheBarMovesStepByStepAndTheGameSceneTakesOver) {
  GameHarness h;
  auto* loader = h.scene().find_component<LevelLoader>();
  auto* slider = loader->slider->get_component<core::UiSlider>();
  std::vector<float> values;
  int frames = 0;
  // The cap of 600 frames turns a load that never ends into a failure instead of a hang.
  while (h.scene().build_index() == 0 && frames < 600) {
    h.frames(1);
    ++frames;
    // The index is checked again because the frame just run may have switched scenes, and the
    // slider belongs to the loading scene.
    if (h.scene().build_index() == 0) values.push_back(slider->value());
  }
  ASSERT_EQ(h.scene().build_index(), 1);
  // Non-decreasing, and it passed through several values on the way.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
  // The set drops repeats, so frames where the bar stands still do not count towards the ten.
  std::set<float> distinct(values.begin(), values.end());
  EXPECT_GE(distinct.size(), 10u);
  EXPECT_EQ(h.scene().find_component<LevelLoader>(), nullptr);
  EXPECT_NE(h.scene().find("PLAYER"), nullptr);
}

TEST(LoadingScene, TheTitleAppearsOnTheSameFrameEveryRun) {
  auto frames_to_title = [] {
    // A new harness for each call starts again from the loading scene.
    GameHarness h;
    int n = 0;
    while (h.scene().build_index() != 1 && n < 600) {
      h.frames(1);
      ++n;
    }
    return n;
  };
  int a = frames_to_title();
  EXPECT_EQ(a, frames_to_title());  // the second run has every asset cached already
  EXPECT_GT(a, 6);
}

}  // namespace
