#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "hero/New_Player_Controller.h"
#include "hero/ShootPlayer.h"
#include "screens/Botones.h"
#include "support/game_harness.h"

using core::Vec2;
using testing_support::GameHarness;

namespace {

struct Battle : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  New_Player_Controller* hero = nullptr;
  void SetUp() override {
    h.start_battle(1);
    gc = GameController::instance;
    hero = New_Player_Controller::instance;
    h.seconds(0.6);  // the hero may aim half a second after the level begins
    ASSERT_EQ(hero->states, 0);
  }
  int shots_in_flight() {
    int n = 0;
    for (auto& o : h.scene().objects())
      if (!o->destroyed() && o->get_component<ShootPlayer>()) ++n;
    return n;
  }
  // Press at a canvas point, drag by a world offset, release.
  void drag(Vec2 from_canvas, Vec2 world_offset) {
    h.press(from_canvas);
    h.move(from_canvas + Vec2{world_offset.x / 1.5f, -world_offset.y / 1.5f});
    h.release();
  }
};

TEST_F(Battle, ADragOfFiftyUnitsFiresNothingAndJustBeyondFires) {
  Vec2 at{700, 400};
  drag(at, {-100.0f / 3.0f * 1.5f, 0});  // as close to 50 units as the pointer gets
  EXPECT_LE(hero->distance, 50.0f);
  EXPECT_EQ(gc->shoots_x_play, 0);
  EXPECT_EQ(shots_in_flight(), 0);
  drag(at, {-50.02f, 0});
  EXPECT_GT(hero->distance, 50.0f);
  EXPECT_EQ(gc->shoots_x_play, 1);
  EXPECT_EQ(shots_in_flight(), 1);
}

// A press released in the frame it went down is a press of zero length: it never fires, however
// long the last aim's pull was. A click on the pause panel's RESUME reaches the hero too, since the
// battle reads the raw pointer; a pause that came without a touch (the window lost the focus)
// leaves the hero free to aim.
TEST_F(Battle, AQuickClickNeverFiresAfterAnAimedShot) {
  struct Case {
    const char* what;
    bool resume;  // click RESUME on the pause panel rather than the battle field
  } cases[] = {{"on the field", false}, {"on RESUME", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    drag({700, 400}, {-200, -60});
    int fired = gc->shoots_x_play;
    ASSERT_GE(fired, 1);
    h.seconds(0.4);  // the firing animation is over: the hero may aim again
    if (c.resume) Botones::instance->PausedGame();
    int flying = shots_in_flight();
    if (c.resume) {
      ASSERT_TRUE(h.click_on("Botones.Despausar"));
      EXPECT_FALSE(Botones::instance->pause);
    } else {
      h.click({900, 250});
    }
    EXPECT_EQ(shots_in_flight(), flying);
    h.seconds(0.4);
    EXPECT_EQ(gc->shoots_x_play, fired);
  }
}

TEST_F(Battle, ArmAndBodyFollowThePullWithinTheirClamps) {
  struct Case {
    Vec2 finger_offset;  // world units from the anchor
    float arm, body;
  } cases[] = {{{-200, 0}, 0, 0}, {{0, -200}, 60, 30}, {{0, 200}, -50, -30}, {{-200, -100}, 26.565f, 26.565f}};
  for (const auto& c : cases) {
    Vec2 at{700, 360};
    h.press(at);
    h.move(at + Vec2{c.finger_offset.x / 1.5f, -c.finger_offset.y / 1.5f});
    EXPECT_NEAR(hero->arma_r->rotation(), c.arm, 0.01f);
    EXPECT_NEAR(hero->BODY_R->rotation(), c.body, 0.01f);
    EXPECT_NEAR(hero->arma_rotate_end, c.arm, 0.01f);
    h.release();
    h.seconds(0.4);
  }
}

TEST_F(Battle, MultiShotCountsAndTimings) {
  struct Case {
    int count;
    std::vector<int> frames;  // frames after the firing at which each extra appears
  } cases[] = {{1, {}}, {2, {6}}, {3, {6, 12}}, {4, {6, 9, 12}}, {5, {6, 9, 12, 15}}};
  for (const auto& c : cases) {
    hero->countingshots = c.count;
    int before = gc->shoots_x_play;
    drag({700, 400}, {-200, -60});
    int fired_at = int(h.engine().clock().frame());  // the release frame
    std::vector<int> seen;
    int last = gc->shoots_x_play;
    for (int f = 0; f < 30; ++f) {
      h.frames(1);
      if (gc->shoots_x_play != last) {
        seen.push_back(int(h.engine().clock().frame()) - fired_at);
        last = gc->shoots_x_play;
      }
    }
    EXPECT_EQ(gc->shoots_x_play - before, c.count) << c.count;
    EXPECT_EQ(seen, c.frames) << c.count;
  }
}

TEST_F(Battle, ExtrasFlyAlongTheMarkersAsTheyStandWhenTheyFire) {
  hero->countingshots = 5;
  drag({700, 400}, {-200, 0});  // straight right
  h.frames(2);
  // A new press 0.1 s later moves the anchor far up; the finger marker stays (aiming is blocked).
  h.press({700, 100});
  Vec2 anchor = hero->pos_init->position();
  Vec2 finger = hero->pos_actual->position();
  EXPECT_NEAR(anchor.y, 540 - 150, 0.01);
  h.frames(14);
  // The last extra launched after the new press: it points from the old finger to the new anchor.
  ShootPlayer* last = nullptr;
  for (auto& o : h.scene().objects())
    if (!o->destroyed())
      if (auto* s = o->get_component<ShootPlayer>()) last = s;
  ASSERT_NE(last, nullptr);
  Vec2 expected = (anchor - finger).normalized();
  EXPECT_NEAR(last->direction.x, expected.x, 0.02);
  EXPECT_NEAR(last->direction.y, expected.y, 0.02);
  h.release();
}

TEST_F(Battle, DamageRollBoundsFollowMagic) {
  struct Case {
    int magic, lo, hi;
  } cases[] = {{1, 0, 1}, {101, 50, 101}, {100, 50, 100}};
  for (const auto& c : cases) {
    hero->t_magia = c.magic;
    for (int i = 0; i < 40; ++i) {
      h.press({300, 300});
      EXPECT_GE(hero->real_magia, c.lo);
      EXPECT_LT(hero->real_magia, c.hi);
      h.release();
    }
  }
}

TEST_F(Battle, ShotTallyAndTheGradeCount) {
  gc->disparos[1] = 3;
  gc->ResetShoots();
  EXPECT_EQ(gc->t_count_shoot_points, 3);
  for (int i = 0; i < 5; ++i) {
    drag({700, 400}, {-150, -80});
    h.seconds(0.35);
  }
  EXPECT_EQ(gc->shoots_x_play, 5);
  EXPECT_EQ(gc->t_count_shoot_points, 5);
  EXPECT_EQ(gc->demo_kills->text, "shoots = 5");
}

core::GameObject* only_shot(GameHarness& h) {
  for (auto& o : h.scene().objects())
    if (!o->destroyed() && o->get_component<ShootPlayer>()) return o.get();
  return nullptr;
}

TEST_F(Battle, TheShotRisesFallsAndLivesFiveSecondsAtMost) {
  drag({700, 400}, {-200, -200});  // up and to the right at 45 degrees
  core::GameObject* shot = only_shot(h);
  ASSERT_NE(shot, nullptr);
  Vec2 start = shot->position();
  float top = start.y;
  core::Ref<core::GameObject> ref = shot->ref();
  int frames = 0;
  for (; frames < 400 && ref; ++frames) {
    h.frames(1);
    if (ref) top = std::max(top, ref->position().y);
  }
  EXPECT_GT(top, start.y + 100);
  EXPECT_FALSE(ref);
  EXPECT_LE(frames, 302);  // five seconds after its first frame
}

TEST_F(Battle, AShotLeavingTheViewBelowTheHeroIsGoneAtOnce) {
  drag({700, 400}, {-200, 120});  // down and to the right
  core::Ref<core::GameObject> ref = only_shot(h)->ref();
  int frames = 0;
  for (; frames < 300 && ref; ++frames) h.frames(1);
  EXPECT_FALSE(ref);
  EXPECT_LT(frames, 120);
}

}  // namespace
