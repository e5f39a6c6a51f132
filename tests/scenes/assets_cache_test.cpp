#include "scenes/assets_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "assets/sprites.h"
#include "assets/synth.h"
#include "support/game_harness.h"

namespace {

using scenes::AssetGenerator;

struct Made {
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
};

// Takes every step in build order, the way the loading steps do.
void take_all(AssetGenerator& g, Made& m) {
  for (const std::string& key : AssetGenerator::keys()) ASSERT_TRUE(g.take(key, m.sprites, m.clips)) << key;
}

// Names, ids, sizes, pivots and lengths the same; pixels and samples too unless `sizes_only`.
void expect_same(const Made& a, const Made& b, bool sizes_only = false) {
  ASSERT_EQ(a.sprites.size(), b.sprites.size());
  for (size_t i = 0; i < a.sprites.size(); ++i) {
    const core::Sprite& x = a.sprites.get(core::SpriteId(i));
    const core::Sprite& y = b.sprites.get(core::SpriteId(i));
    ASSERT_EQ(x.name, y.name) << "sprite " << i;
    EXPECT_EQ(x.pivot.x, y.pivot.x) << x.name;
    EXPECT_EQ(x.pivot.y, y.pivot.y) << x.name;
    EXPECT_EQ(x.pixels_per_unit, y.pixels_per_unit) << x.name;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(x.border[k], y.border[k]) << x.name;
    ASSERT_EQ(x.image.width, y.image.width) << x.name;
    ASSERT_EQ(x.image.height, y.image.height) << x.name;
    if (!sizes_only) {
      EXPECT_TRUE(x.image.pixels == y.image.pixels) << x.name;
    }
  }
  ASSERT_EQ(a.clips.size(), b.clips.size());
  for (size_t i = 0; i < a.clips.size(); ++i) {
    const core::Clip& x = a.clips.get(core::ClipId(i));
    const core::Clip& y = b.clips.get(core::ClipId(i));
    ASSERT_EQ(x.name, y.name) << "clip " << i;
    EXPECT_EQ(x.music, y.music) << x.name;
    EXPECT_EQ(x.frames(), y.frames()) << x.name;
    if (!sizes_only) {
      EXPECT_TRUE(x.samples == y.samples) << x.name;
    }
  }
}

TEST(AssetGeneration, SameIdsSizesPicturesAndSoundsWhateverTheThreads) {
  Made alone, spread;
  {
    AssetGenerator g(0);
    take_all(g, alone);
  }
  {
    AssetGenerator g(5);
    take_all(g, spread);
  }
  ASSERT_GT(alone.sprites.size(), 300u);
  ASSERT_GT(alone.clips.size(), 20u);
  expect_same(alone, spread);
  // Heavy steps are made in parts on the workers: together they are the whole build.
  Made whole;
  assets::build_all_sprites(whole.sprites);
  assets::build_all_clips(whole.clips);
  expect_same(whole, spread);
  // Made for their sizes alone, as a headless run makes them: every size and length still holds.
  Made sized;
  {
    AssetGenerator g(3, true);
    take_all(g, sized);
  }
  expect_same(alone, sized, true);
  // Made for a window, the pictures come bled, the same as the upload would bleed them.
  Made bled;
  {
    AssetGenerator g(3, false, true);
    take_all(g, bled);
  }
  expect_same(alone, bled, true);
  for (size_t i = 0; i < alone.sprites.size(); ++i) {
    const core::Image& plain = alone.sprites.get(core::SpriteId(i)).image;
    const core::Image& ahead = bled.sprites.get(core::SpriteId(i)).image;
    ASSERT_TRUE(ahead.edges_bled) << i;
    ASSERT_FALSE(plain.edges_bled) << i;
    ASSERT_TRUE(ahead.pixels == core::bleed_edges(plain)) << alone.sprites.get(core::SpriteId(i)).name;
  }
  // Later steps (a window's own list) are taken at their sizes and filled in whole as they are
  // made: the same ids and sizes at once, the same pictures (bled) and sounds in the end.
  {
    AssetGenerator g(3, false, true, scenes::later_steps());
    Made taken;
    take_all(g, taken);
    expect_same(alone, taken, true);
    auto all_there = [&] {
      for (size_t i = 0; i < taken.sprites.size(); ++i)
        if (taken.sprites.dropped(core::SpriteId(i))) return false;
      for (size_t i = 0; i < taken.clips.size(); ++i)
        if (taken.clips.get(core::ClipId(i)).samples.empty()) return false;
      return true;
    };
    for (int i = 0; i < 1000 && !all_there(); ++i) {
      if (!g.fill(taken.sprites, taken.clips)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    expect_same(bled, taken);
    EXPECT_FALSE(g.fill(taken.sprites, taken.clips));  // nothing left to fill
  }
  // A step is handed out once.
  AssetGenerator g(2);
  Made once;
  EXPECT_TRUE(g.take("sprites/hero", once.sprites, once.clips));
  EXPECT_FALSE(g.take("sprites/hero", once.sprites, once.clips));
  EXPECT_FALSE(g.take("sprites/no such step", once.sprites, once.clips));
  // With no workers nothing is waited on: a step is made when it is taken.
  AssetGenerator none(0);
  EXPECT_TRUE(none.ready("sprites/bosses and mini-bosses"));
}

// The headless game keeps only sizes and lengths; a screenshot or a sounding backend gets the
// very same pixels and samples made again.
TEST(AssetGeneration, DroppedPicturesAndSoundsComeBackTheSame) {
  testing_support::GameHarness h;
  ASSERT_TRUE(h.until_game_scene());
  const core::SpriteLibrary& lib = h.engine().sprites();
  const core::ClipLibrary& clips = h.engine().clips();
  Made fresh;
  AssetGenerator g(0);
  take_all(g, fresh);
  for (const char* name : {"ui.logo", "bg.3.far", "equip.hat.7", "enemy.throw.2"}) {
    core::SpriteId id = lib.find(name);
    ASSERT_NE(id, core::kNoSprite) << name;
    EXPECT_TRUE(lib.dropped(id)) << name;
    const core::Image& want = fresh.sprites.get(fresh.sprites.find(name)).image;
    EXPECT_EQ(lib.get(id).image.width, want.width) << name;
    EXPECT_TRUE(lib.pixels(id).pixels == want.pixels) << name;
    EXPECT_FALSE(lib.dropped(id)) << name;
  }
  for (const char* name : {"click", "music.2"}) {
    core::ClipId id = clips.find(name);
    ASSERT_NE(id, core::kNoClip) << name;
    const core::Clip& want = fresh.clips.get(fresh.clips.find(name));
    EXPECT_TRUE(clips.get(id).samples.empty()) << name;
    EXPECT_EQ(clips.get(id).seconds(), want.seconds()) << name;
    EXPECT_TRUE(clips.with_samples(id).samples == want.samples) << name;
  }
}

}  // namespace
