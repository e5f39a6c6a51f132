#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/CamaraController.h"
#include "battle/GameController.h"
#include "core/renderable.h"
#include "hero/New_Player_Controller.h"
#include "screens/Continue_Pantalla.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

struct Controller : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  New_Player_Controller* hero = nullptr;
  void SetUp() override {
    h.start_battle(4);
    gc = GameController::instance;
    hero = New_Player_Controller::instance;
  }
  int count_sounds(const std::string& clip) { return h.count_played(clip); }
  std::vector<float> pitches(const std::string& clip) {
    std::vector<float> p;
    for (auto& r : h.engine().audio().recorded())
      if (r.name == clip) p.push_back(r.pitch);
    return p;
  }
};

TEST_F(Controller, TheKillThatFillsTheBarWinsTheLevel) {
  gc->PointsForNextLevel[4] = 3;
  gc->ActualizarKills(1, false);
  gc->ActualizarKills(1, false);
  EXPECT_NEAR(gc->normalizeBarralevel, 2.0f / 3.0f, 1e-6);
  EXPECT_NEAR(gc->BARRALEVEL->game_object().local_scale().x, 2.0f / 3.0f, 1e-6);
  EXPECT_FALSE(gc->BOSSDEATH_ENDGAME);
  gc->ActualizarKills(0, true);  // a bird, spider or tank only repeats the test
  EXPECT_FALSE(gc->BOSSDEATH_ENDGAME);
  gc->ActualizarKills(1, false);
  EXPECT_TRUE(gc->BOSSDEATH_ENDGAME);
  EXPECT_EQ(h.engine().clock().time_scale, 0.5f);
  EXPECT_EQ(count_sounds("ganandos"), 1);
  EXPECT_EQ(hero->states, 10);
  h.frames(59);
  EXPECT_EQ(h.engine().clock().time_scale, 0.5f);  // 0.5 s of game time is 1 s of real time
  h.frames(1);
  EXPECT_EQ(h.engine().clock().time_scale, 1.0f);
}

TEST_F(Controller, ALevelWithoutVictoryEndsWithSlowMotionAndTheJingleOnly) {
  gc->PointsForNextLevel[4] = 1;
  gc->Victory[4] = false;
  int states = hero->states;
  gc->ActualizarKills(1, false);
  EXPECT_EQ(h.engine().clock().time_scale, 0.5f);
  EXPECT_EQ(count_sounds("ganandos"), 1);
  EXPECT_EQ(hero->states, states);
}

TEST_F(Controller, BuyingWithExactlyThePriceLeavesNothing) {
  gc->Coins = 40;
  gc->Comprar(41, false);
  EXPECT_EQ(gc->Coins, 40);
  EXPECT_FALSE(gc->_comprar);
  gc->Comprar(40, false);
  EXPECT_EQ(gc->Coins, 0);
  EXPECT_TRUE(gc->_comprar);
  EXPECT_EQ(gc->Coins_init->text, "0");
  gc->_comprar = false;
  gc->Coins = 100;
  gc->Comprar(100, true);  // the roulette's purchases leave the flag alone
  EXPECT_EQ(gc->Coins, 0);
  EXPECT_FALSE(gc->_comprar);
}

TEST_F(Controller, HeadShotBannerStreak) {
  core::GameObject& banner = gc->Head->game_object();
  gc->HeatShootCount(true);
  h.seconds(0.4);
  gc->HeatShootCount(true);
  EXPECT_TRUE(banner.active_self());
  EXPECT_EQ(gc->Head->text, "x2");
  auto p = pitches("headshoot");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_FLOAT_EQ(p[0], 1.2f);
  EXPECT_FLOAT_EQ(p[1], 1.5f);
  // One punch only: the second shot found the animation running and killed the pending fade.
  h.seconds(1.5);
  EXPECT_TRUE(banner.active_self());
  EXPECT_GT(core::ui_alpha(banner), 0.99f);
  EXPECT_FALSE(gc->head_again);
  // A body hit hides the banner and the streak starts again at x1.
  gc->HeatShootCount(false);
  EXPECT_FALSE(banner.active_self());
  EXPECT_EQ(gc->headshoots, 0);
  gc->HeatShootCount(true);
  EXPECT_EQ(gc->Head->text, "x1");
}

TEST_F(Controller, ALongHeadShotStreakKeepsTheBannerWithinOnePunch) {
  core::GameObject& banner = gc->Head->game_object();
  const float rest = banner.local_scale().x;
  float largest = 0;
  // A head shot every quarter second lands in the middle of the punch the one before began.
  for (int shot = 0; shot < 40; ++shot) {
    gc->HeatShootCount(true);
    for (int f = 0; f < 15; ++f) {
      h.frames(1);
      largest = std::max(largest, banner.local_scale().x);
    }
  }
  EXPECT_EQ(gc->Head->text, "x40");
  EXPECT_GT(largest, rest * 1.5f);         // the punches did run
  EXPECT_LE(largest, rest * 2.0f + 1e-3f);  // and none started from a larger banner
  gc->HeatShootCount(false);
  EXPECT_FALSE(banner.active_self());
  EXPECT_FLOAT_EQ(banner.local_scale().x, rest);
  EXPECT_FLOAT_EQ(banner.local_scale().y, banner.local_scale().x);
  // Hidden mid-punch, it comes back at rest with the next streak.
  gc->HeatShootCount(true);
  h.seconds(0.2);
  gc->HeatShootCount(false);
  h.seconds(1.0);
  EXPECT_FLOAT_EQ(banner.local_scale().x, rest);
}

TEST_F(Controller, TheHudNamesWhatItsNumbersAre) {
  auto text = [&](const char* name) { return h.scene().find_any(name)->get_component<core::UiText>(); };
  auto rect = [&](const char* name) { return h.scene().find_any(name)->get_component<core::UiRect>()->canvas_rect(); };
  auto same_row_after = [&](const char* left, const char* right) {
    core::Rect a = rect(left), b = rect(right);
    return std::fabs(a.center().y - b.center().y) < 1.0f && a.x + a.w <= b.x + 0.5f;
  };
  for (const char* n : {"ShotsPar", "EnemyCaption", "HeadCaption"}) ASSERT_NE(h.scene().find_any(n), nullptr) << n;
  h.seconds(1.0);  // the bars have slid in
  // The par of the level beside the shot counter, which keeps its own text.
  EXPECT_EQ(gc->demo_kills->text, "shoots = 0");
  EXPECT_EQ(text("ShotsPar")->text, "PAR " + std::to_string(gc->disparos[4]));
  EXPECT_TRUE(same_row_after("demo_kills", "ShotsPar"));
  // The enemies' numbers under a caption, each after the icon the hero's own number has.
  EXPECT_EQ(text("EnemyCaption")->text, "ENEMY");
  EXPECT_TRUE(same_row_after("EnemyCaption", "EnemyLifeIcon"));
  EXPECT_TRUE(same_row_after("EnemyLifeIcon", "txt_enemy_life"));
  EXPECT_TRUE(same_row_after("txt_enemy_life", "EnemyMagicIcon"));
  EXPECT_TRUE(same_row_after("EnemyMagicIcon", "txt_enemy_magia"));
  auto sprite = [&](const char* name) { return h.scene().find_any(name)->get_component<core::UiImage>()->sprite; };
  EXPECT_EQ(sprite("EnemyLifeIcon"), sprite("LifeIcon"));
  EXPECT_EQ(sprite("EnemyMagicIcon"), sprite("MagicIcon"));
  // The streak banner carries its name, which fades out with it.
  core::GameObject& banner = gc->Head->game_object();
  gc->HeatShootCount(true);
  h.frames(1);
  EXPECT_EQ(gc->Head->text, "x1");
  core::UiText* name = text("HeadCaption");
  EXPECT_EQ(name->text, "HEAD SHOT");
  EXPECT_LT(rect("HeadCaption").center().y, banner.get_component<core::UiRect>()->canvas_rect().center().y);
  EXPECT_GT(core::ui_alpha(name->game_object()), 0.99f);
  h.seconds(1.4);
  EXPECT_LT(core::ui_alpha(banner), 0.01f);
  EXPECT_LT(core::ui_alpha(name->game_object()), 0.01f);
}

TEST_F(Controller, AHeadHitCanKillTheHero) {
  hero->InitializeSkills(60, 0, 100, 0);
  gc->GAMESTART = true;
  hero->DañoPlayer(35, true);
  EXPECT_EQ(hero->t_life, 0);
  EXPECT_EQ(hero->text_life->text, "0");
  EXPECT_FALSE(gc->GAMESTART);
  EXPECT_FALSE(gc->PLAYER->active_self());
  EXPECT_FALSE(hero->_body->enabled());
  EXPECT_FALSE(hero->_head->enabled());
  EXPECT_EQ(count_sounds("lose_init"), 1);
  EXPECT_EQ(hero->barra_life->local_scale().x, 0.0f);
}

TEST_F(Controller, NoLifeIsLostWhileTheVictoryScreenShows) {
  hero->InitializeSkills(60, 0, 100, 0);
  gc->Victory_active = true;
  int deaths_before = count_sounds("death_sound.0") + count_sounds("death_sound.1");
  hero->DañoPlayer(30, false);
  EXPECT_EQ(hero->t_life, 60);
  EXPECT_EQ(count_sounds("death_sound.0") + count_sounds("death_sound.1"), deaths_before);
}

TEST_F(Controller, ABodyHitLowersLifeAndBarTogether) {
  hero->InitializeSkills(200, 0, 100, 0);
  hero->DañoPlayer(50, false);
  EXPECT_EQ(hero->t_life, 150);
  EXPECT_FLOAT_EQ(hero->barra_life->local_scale().x, 0.75f);
  EXPECT_TRUE(gc->GAMESTART);
}

// The backdrop's layers reach past the view by a shake on every side, in the first season and in
// one whose sky is far from the camera's own colour: a shaking camera never shows a seam of it.
TEST(Backdrop, EachLayerCoversTheViewWhileTheCameraShakes) {
  const float k = CamaraController::kShake;
  for (int level : {1, 121}) {
    SCOPED_TRACE(level);
    GameHarness h;
    h.start_battle(level);
    h.seconds(0.5);
    for (const char* name : {"Sky", "Far", "Ground"}) {
      SCOPED_TRACE(name);
      core::GameObject* o = h.scene().find_any(name);
      ASSERT_TRUE(o);
      const auto& r = *o->get_component<core::SpriteRenderer>();
      const core::Sprite& sp = h.engine().sprites().get(r.sprite);
      core::Vec2 size = r.drawn_size(h.engine().sprites()), at = o->position();
      const float left = at.x - sp.pivot.x * size.x, top = at.y + sp.pivot.y * size.y;
      EXPECT_LE(left, -960 - k);
      EXPECT_GE(left + size.x, 960 + k);
      if (std::string(name) != "Far") {
        EXPECT_LE(top - size.y, -540 - k);
      }
      if (std::string(name) == "Sky") {
        EXPECT_GE(top, 540 + k);
      }
    }
  }
}

}  // namespace
