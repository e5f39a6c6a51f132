// Boss fights in the real game: arrival when the bar fills, the attack timer, the patterns and
// their stones and spikes, the weak points, and the ways a fight ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "bosses/AttackBoss_Controller.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/Boss_Damage_Control.h"
#include "bosses/PUA.h"
#include "bosses/ShootBoss.h"
#include "bosses/ui_miniboss.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/ui.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "hero/PISO_CONTROLLER.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

struct BossFight : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  BOSSCONTROL_2020* bc = nullptr;

  // Level `level` begun with its waves held off, played until the last soldier falls.
  void fight(int level) {
    h.start_battle(level);
    gc = GameController::instance;
    bc = BOSSCONTROL_2020::instance;
    NewEnemysController::instance->CancelAll();
    ASSERT_TRUE(h.kill_soldiers_until([&] { return gc->Boss_Active; }));
  }
  Boss_Damage_Control& points() { return *gc->bossclone->get_component<Boss_Damage_Control>(); }
  std::vector<GameObject*> shown_points() {
    std::vector<GameObject*> out;
    for (auto* p : points().points_to_damage)
      if (p->active_self()) out.push_back(p);
    return out;
  }
  // A hero shot dropped on a weak point.
  void hit(GameObject& p) {
    h.scene().spawn("HeroShot.0", p.position());
    h.frames(2);
  }
  void hit_body() {
    h.scene().spawn("HeroShot.0", gc->bossclone->find_child("Bosscol")->position());
    h.frames(2);
  }
  // Body hits until the life on the field is gone: the boss still falls only to its points.
  void wear_down() {
    New_Player_Controller::instance->real_magia = 500;  // as a press would roll it
    // The cap of 200 hits keeps a boss that takes no damage from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 200 && gc->lifebosstemporal >= 1; ++i) hit_body();
    ASSERT_LT(gc->lifebosstemporal, 1.0f);
    ASSERT_TRUE(gc->Boss_Active);
    ASSERT_FALSE(gc->BOSSDEATH_ENDGAME);
  }
  int states() { return gc->BossAniClone->get_int("States"); }
  int life() { return New_Player_Controller::instance->t_life; }
  PISO_CONTROLLER& floor() { return *h.scene().find_any("Floor")->get_component<PISO_CONTROLLER>(); }
  void floor_at(float y) {
    GameObject& f = floor().game_object();
    f.set_position({f.position().x, y});
  }
  // New objects of that template seen while the running pattern lasts.
  std::set<uint64_t> seen;
  // Objects are counted by id, so one that lives for many frames counts once. The set of ids is
  // kept from call to call, so leftovers already counted for an earlier pattern are not counted
  // again. The loop ends when atacando drops, or after 8 seconds.
  int spawned_until_the_end(const std::string& name) {
    int n = 0;
    for (int f = 0; f < 60 * 8 && bc->atacando; ++f) {
      h.frames(1);
      for (auto& o : h.scene().objects())
        if (o->name() == name && seen.insert(o->id()).second) ++n;
    }
    return n;
  }
  // Starts pattern r at once, past the attack timer and its random choice. The flag is raised by
  // hand because spawned_until_the_end watches it to know when the pattern is over.
  void start_pattern(int r) {
    bc->random = r;
    bc->Attack();
    bc->atacando = true;
  }
};

TEST_F(BossFight, TheBossArrivesOnTheFrameTheBarFillsWithTheFieldClearAndTheBossMusic) {
  fight(20);
  EXPECT_EQ(gc->bossclone->name(), "Boss_1");
  EXPECT_EQ(bc->valor_State, 20);
  EXPECT_EQ(states(), BOSSCONTROL_2020::kEntrance);
  EXPECT_FALSE(Intanciate_grid::instance->is_invoking()) << "the spawning goes on";
  EXPECT_EQ(Intanciate_grid::instance->EnemyCount, 0);
  EXPECT_EQ(gc->enemy_deaths, gc->PointsForNextLevel[20]);
  EXPECT_TRUE(SOUND_CONTROLLER::instance->au_music[4]->playing());
  h.seconds(3);
  EXPECT_EQ(SOUND_CONTROLLER::instance->sonando, 4);
  EXPECT_EQ(states(), BOSSCONTROL_2020::kIdle);
  EXPECT_EQ(shown_points().size(), 3u);
}

TEST_F(BossFight, NoPatternStartsBeforeSixSecondsAndOneStartsJustAfter) {
  fight(20);
  h.seconds(5.95);
  EXPECT_FALSE(bc->atacando);
  h.seconds(0.1);
  EXPECT_TRUE(bc->atacando);
  EXPECT_EQ(states(), BOSSCONTROL_2020::kAttacking);
  EXPECT_GE(h.count_played("attack"), 1);
}

// Values 0 and 1 throw the same stone, three and four times, so only the count tells them apart.
// At the end of each pattern atacando must be down and random_attack back at 0.
TEST_F(BossFight, EachPatternThrowsItsOwnCountAndTellsTheControllerWhenItEnds) {
  struct Case {
    int random;
    const char* what;
    int count;
  };
  const Case cases[] = {{0, "BossStone", 3}, {1, "BossStone", 4}, {2, "BossSpike", 12}, {3, "BossPebble.0", 20}, {4, "BossPebble.0", 20}};
  fight(20);
  h.seconds(1.5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.random);
    floor_at(-200);
    start_pattern(c.random);
    EXPECT_EQ(spawned_until_the_end(c.what), c.count);
    EXPECT_FALSE(bc->atacando);
    EXPECT_EQ(bc->random_attack, 0.0f);
    h.seconds(3);
    // A pattern may have hurt or beaten the hero, so the hero and the game flag are restored
    // before the next case.
    New_Player_Controller::instance->InitializeComponentsPlayer();
    gc->GAMESTART = true;
  }
  // The last entry of the multiply list is never thrown.
  start_pattern(3);
  EXPECT_EQ(spawned_until_the_end("BossPebble.1"), 0);
}

// The loss is a single kDamage although the pattern throws twelve spikes. The second half shows
// that the side is chosen when the pattern starts: lowering the floor half a second later does not
// move the row, and the hero escapes it.
TEST_F(BossFight, ASpikeCostsItsFiftyOnceAndTheRowIsDodgedByMovingTheTower) {
  fight(20);
  h.seconds(1.5);
  floor_at(-200);
  int before = life();
  start_pattern(2);
  EXPECT_FALSE(bc->abc->invertir);
  h.seconds(3);
  EXPECT_EQ(before - life(), PUA::kDamage);

  // Raised above the threshold the row hangs from the top; lowered during the wind-up, it misses.
  New_Player_Controller::instance->InitializeComponentsPlayer();
  floor_at(PISO_CONTROLLER::kTopY);
  h.frames(1);
  before = life();
  start_pattern(2);
  EXPECT_TRUE(bc->abc->invertir);
  h.seconds(0.5);
  floor_at(-200);
  h.seconds(2.5);
  EXPECT_EQ(life(), before);
}

// Where a world sprite's picture lands on the canvas (camera at rest), flips and scales included.
core::Rect canvas_quad(const core::SpriteRenderer& r, const core::SpriteLibrary& lib) {
  // The pivot is a fraction of the size, counted from the left and from the top. At the origin, a
  // 100 by 50 picture with pivot (0.5, 0.2) runs from -50 to 50 across and from 10 down to -40. A
  // flip makes the width or height negative and swaps the edges, so min and max sort them again.
  // World y goes up and canvas y down, so the larger y belongs to the top left corner.
  const core::Sprite& sp = lib.get(r.sprite);
  Vec2 sz = r.drawn_size(lib), sc = r.game_object().lossy_scale(), at = r.game_object().position();
  float w = sz.x * sc.x, hgt = sz.y * sc.y;
  float x0 = at.x - sp.pivot.x * w, x1 = x0 + w;
  float y0 = at.y + sp.pivot.y * hgt, y1 = y0 - hgt;  // the picture's top and bottom rows
  Vec2 a = GameHarness::canvas_of({std::min(x0, x1), std::max(y0, y1)});
  Vec2 b = GameHarness::canvas_of({std::max(x0, x1), std::min(y0, y1)});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Compares each spike and dust picture with the HUD plates on every frame for three seconds. The
// damage is checked as well, so a row that cleared the plates but no longer reached the hero would
// fail too.
TEST_F(BossFight, AHangingRowAndItsDustShowWholeUnderTheHudAndStillHitARaisedHero) {
  fight(20);
  h.seconds(1.5);
  floor_at(PISO_CONTROLLER::kTopY);
  h.frames(1);
  std::vector<core::Rect> plates;
  for (const char* n : {"LifePlate", "LevelPlate", "CoinPlate", "Botones.PausedGame", "BossPanel"}) {
    GameObject* o = h.scene().find_any(n);
    ASSERT_TRUE(o && o->active_in_hierarchy()) << n;
    plates.push_back(o->get_component<core::UiRect>()->canvas_rect());
  }
  int before = life();
  start_pattern(2);
  ASSERT_TRUE(bc->abc->invertir);
  int dust = 0, spikes = 0, hidden = 0;
  for (int f = 0; f < 60 * 3; ++f) {
    h.frames(1);
    for (auto& o : h.scene().objects()) {
      if (o->destroyed() || (o->name() != "SpikeDust" && o->name() != "BossSpike")) continue;
      const GameObject* pic = o->name() == "SpikeDust" ? o->find_child("Puff") : o.get();
      ASSERT_TRUE(pic);
      const auto* r = pic->get_component<core::SpriteRenderer>();
      ASSERT_TRUE(r);
      core::Rect q = canvas_quad(*r, h.engine().sprites());
      (o->name() == "SpikeDust" ? dust : spikes) += 1;
      // Every overlap adds to `hidden`, but only the first three are reported singly, so a bad run
      // does not print a line for each frame.
      for (const core::Rect& p : plates)
        if (q.overlaps(p) && hidden++ < 3) ADD_FAILURE() << o->name() << " at canvas x " << q.x << " y " << q.y << " goes under a plate";
    }
  }
  // Without these two checks, the zero below would also pass if nothing had been drawn.
  EXPECT_GT(dust, 0);
  EXPECT_GT(spikes, 0);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(before - life(), PUA::kDamage);
}

// A BossStone costs the level's full damage d and a pebble d / 2 in integers, so an odd 25 would
// cost 12. The single hit each one takes in flight must not lower that.
TEST_F(BossFight, StonesTakeTwoHitsAndAMultiplyStoneDoesHalfTheLevelsDamage) {
  fight(60);
  h.seconds(1.5);
  const int d = ui_miniboss::instance->list_damage_for_level[60];
  Vec2 hero = New_Player_Controller::instance->_body->game_object().position();
  for (const char* t : {"BossStone", "BossPebble.0"}) {
    SCOPED_TRACE(t);
    GameObject& s = h.scene().spawn(t, hero + Vec2{400, 300});
    // The stone is gone by the end of the flight, so from then on only this reference may be
    // asked; it turns false once the object is removed.
    core::Ref<GameObject> alive = s.ref();
    auto& sb = *s.get_component<ShootBoss>();
    bool mini = std::string(t) != "BossStone";
    if (mini)
      sb.Multiplier_Shot(750);
    else
      sb.Shot(1000);
    h.frames(1);
    sb.Aguantando();
    EXPECT_FALSE(s.destroyed()) << "the first hit only cracks it";
    int before = life();
    h.seconds(1.2);
    EXPECT_EQ(before - life(), mini ? d / 2 : d);
    EXPECT_FALSE(alive) << "it is gone on the hero";
  }
  GameObject& s = h.scene().spawn("BossStone", hero + Vec2{400, 300});
  s.get_component<ShootBoss>()->Aguantando();
  s.get_component<ShootBoss>()->Aguantando();
  EXPECT_TRUE(s.destroyed());
}

// Six points make two groups of three, and the second group shows only after the first is used up.
// The end flag is checked before every hit, so the boss may fall on the sixth and no sooner.
TEST_F(BossFight, WeakPointsComeInThreesAndTheLastOneKillsTheBossOnce) {
  fight(60);  // six points
  h.seconds(1.2);
  ASSERT_EQ(points().points_to_damage.size(), 6u);
  wear_down();
  const int won = h.count_played("ganandos");
  for (int group = 0; group < 2; ++group) {
    auto shown = shown_points();
    ASSERT_EQ(shown.size(), 3u) << "group " << group;
    for (auto* p : shown) {
      EXPECT_FALSE(gc->BOSSDEATH_ENDGAME);
      hit(*p);
    }
    h.seconds(0.3);
  }
  EXPECT_TRUE(gc->BOSSDEATH_ENDGAME);
  EXPECT_EQ(points().count, 6);
  EXPECT_EQ(states(), BOSSCONTROL_2020::kDying);
  // More hits in the second before the boss is removed win nothing more.
  for (int i = 0; i < 4; ++i) hit_body();
  h.seconds(6);
  EXPECT_EQ(gc->level, 61);
  EXPECT_FALSE(gc->Boss_Active);
  EXPECT_FALSE(gc->bossclone);
  EXPECT_EQ(h.count_played("ganandos") - won, 1) << "won twice";
  EXPECT_EQ(SOUND_CONTROLLER::instance->sonando, 1);
}

// A fight wears down lifebosstemporal; the table entry for level 20 has to come out unchanged, or
// the second fight would start from the wrong life. One body hit in the replay must leave the boss
// hurt, not dead.
TEST_F(BossFight, AReplayOfAWonBossLevelMeetsTheBossAtFullLife) {
  fight(20);
  const float full = gc->LifeBossForLevels[20];
  h.seconds(1.2);
  wear_down();
  for (auto* p : shown_points()) hit(*p);
  h.seconds(6);
  ASSERT_EQ(gc->level, 21);
  EXPECT_EQ(gc->LifeBossForLevels[20], full);
  gc->level = 20;
  fight(20);
  EXPECT_EQ(gc->LifeBossForLevels[20], full);
  h.seconds(1.2);
  hit_body();
  EXPECT_TRUE(gc->Boss_Active);
  EXPECT_FALSE(gc->BOSSDEATH_ENDGAME);
  EXPECT_EQ(states(), BOSSCONTROL_2020::kHurt);
}

// Several things overlap the quit: an attack whose return to idle is still pending, and a shot
// that lands while the boss gloats. Neither may stop the removal, and the battle music must not
// come back over the menu's.
TEST_F(BossFight, QuittingFromPauseWithAShotInFlightStillRemovesTheBossAndEndsOnTheMenuMusic) {
  fight(20);
  h.seconds(2);
  start_pattern(0);  // its return to idle falls due after the boss is gone
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
  ASSERT_TRUE(h.tap("Botones.OptionsEndPause"));
  EXPECT_EQ(states(), BOSSCONTROL_2020::kGloating);
  hit_body();  // the shot that was in flight
  h.seconds(4);
  EXPECT_FALSE(gc->Boss_Active);
  EXPECT_FALSE(gc->bossclone);
  EXPECT_EQ(SOUND_CONTROLLER::instance->sonando, 0);
  EXPECT_FALSE(SOUND_CONTROLLER::instance->au_music[1]->playing());
  // The next level spawns soldiers again (one with no gift to wait for).
  h.start_battle(4);
  h.seconds(8);
  EXPECT_GT(Intanciate_grid::instance->enemy_activados, 0);
}

// By the time the stone lands the level reads 161, so its damage cannot come from the current
// level's entry; it has to be the amount for level 160.
TEST_F(BossFight, AStoneStillFlyingAfterTheLastLevelIsWonHurtsByThatLevelsDamage) {
  fight(160);
  Vec2 hero = New_Player_Controller::instance->_body->game_object().position();
  GameObject& s = h.scene().spawn("BossStone", hero + Vec2{500, 0});
  s.get_component<ShootBoss>()->Shot(1000);
  gc->level = 161;  // as the victory leaves it
  int before = life();
  h.seconds(1);
  EXPECT_EQ(before - life(), ui_miniboss::instance->list_damage_for_level[160]);
}

// A stone on the hero's own position has a direction of zero length, and dividing by that length
// would give a velocity that is not finite. With an empty list pattern 4 has nothing to throw, yet
// it must still lower atacando when its time is up.
TEST_F(BossFight, AThrowWithNoDirectionAndAnEmptyVolleyListAreRefusedSafely) {
  fight(20);
  Vec2 hero = New_Player_Controller::instance->game_object().position();
  GameObject& s = h.scene().spawn("BossStone", hero);
  s.get_component<ShootBoss>()->Shot(1000);
  Vec2 v = s.get_component<core::Rigidbody>()->velocity();
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
  bc->abc->chosse_bala.clear();
  start_pattern(4);
  h.seconds(3.5);
  EXPECT_FALSE(bc->atacando);
}

// With two points left, a second activarNewPoints asks for points past the end of the list, so the
// calls must stop at its real size. The loop at the end checks the points still listed, not the
// one taken out.
TEST_F(BossFight, AWeakPointListCutShortShowsWhatItHasAndHidesEveryOne) {
  fight(20);
  h.seconds(1.2);
  Boss_Damage_Control& d = points();
  d.points_to_damage.pop_back();  // two left: not a group of three
  d.renacer();
  d.activarNewPoints();
  d.activarNewPoints();
  d.desactivatePoints();
  for (auto* p : d.points_to_damage) EXPECT_FALSE(p->active_self());
}

}  // namespace
