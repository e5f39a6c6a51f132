// Waves of birds, spiders and tanks in a real battle: the director's sequences on the game clock,
// hits through the hero's own projectiles and zones, each enemy leaving the field once.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "core/log.h"
#include "core/physics.h"
#include "core/tween.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "enemies/aracnide.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Avances_data.h"
#include "screens/Botones.h"
#include "support/game_harness.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;

namespace {

// Runs the wave director and its birds, spiders and tanks in a level 8 battle, checking when waves
// start, how many enemies they bring and that each one leaves the count once. The fixture clears
// the field, and a test then writes the director's table entries for this level before starting a
// sequence, because those values steer it. Enemies are watched frame by frame through alive(), or
// spawned singly to test hits, homing and burning. The last tests end the battle with waves still
// running and expect silence afterwards.
constexpr int kLevel = 8;

// Collects the T of each active object not yet destroyed. The pointers hold only until frames run
// again, so callers ask anew each time.
template <class T>
std::vector<T*> alive(GameHarness& h) {
  std::vector<T*> out;
  for (auto& o : h.scene().objects())
    if (!o->destroyed() && o->active_in_hierarchy())
      if (auto* t = o->get_component<T>()) out.push_back(t);
  return out;
}

struct Waves : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  NewEnemysController* d = nullptr;
  New_Player_Controller* hero = nullptr;

  void SetUp() override { start(); }
  // Level 8 begun with no foot soldiers and no wave under way: each test starts what it needs.
  void start() {
    h.start_battle(kLevel);
    gc = GameController::instance;
    d = NewEnemysController::instance;
    hero = New_Player_Controller::instance;
    h.clear_field();
    h.frames(1);
  }
  // The director's tables have one entry per level. The reference lets a test change the entry in
  // place.
  int& table(std::vector<int>& t) { return t[size_t(kLevel)]; }
  float& table(std::vector<float>& t) { return t[size_t(kLevel)]; }
  template <class T>
  T& spawn(const char* name, Vec2 at) {
    GameObject& o = h.scene().spawn(name, at);
    h.frames(1);
    return *o.get_component<T>();
  }
  Vec2 body() const { return hero->_body->game_object().position(); }
};

TEST_F(Waves, ALevelWithWavesOnButNoWaveCountStartsNoneAndSaysSo) {
  std::vector<std::string> lines;
  // The expected line is only seen with the level lowered to Debug.
  core::set_log_level(core::LogLevel::Debug);
  core::set_log_sink([&](core::LogLevel, std::string_view m) { lines.emplace_back(m); });
  table(d->max_waves_for_level) = 0;
  d->InitializeAttacks();
  h.seconds(20);
  // The sink writes into a local vector, so it must be taken out before the test returns.
  core::set_log_sink({});
  core::set_log_level(core::LogLevel::Info);
  EXPECT_EQ(d->waves_releazed, 0);
  EXPECT_TRUE(alive<enemy_1>(h).empty() && alive<aracnide>(h).empty() && alive<tank>(h).empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "RAAA"), lines.end());
}

TEST_F(Waves, WavesWaitForTheSkillGiftToBeClaimed) {
  table(d->time_to_call) = 2;
  Avances_data::instance->GetGifSkill[size_t(kLevel)] = true;
  d->InitializeAttacks();
  // Ten seconds is five times the call interval, ample time for a wave that ignored the gift.
  h.seconds(10);
  EXPECT_EQ(d->waves_releazed, 0);
  Avances_data::instance->GetGifSkill[size_t(kLevel)] = false;
  gc->reclamagift_and_init_level();
  // No frame runs in between: claiming the gift releases the first wave within the call itself.
  EXPECT_EQ(d->waves_releazed, 1);
}

TEST_F(Waves, ABirdWaveWithABoundOfTwoSendsOneBirdFromAnEntryPoint) {
  // The bound itself is not reached, so 2 leaves one bird as the only possible count.
  table(d->max_count_enemy) = 2;
  table(d->max_waves_for_level) = 1;
  table(d->time_to_call) = 3;
  d->start_sequence(d->ActiveBirds());
  EXPECT_EQ(d->waves_releazed, 1);
  // Ids are remembered instead of pointers, since a new object may get the address of one that is
  // gone.
  std::set<uint64_t> seen;
  for (int f = 0; f < 60 * 8; ++f) {
    h.frames(1);
    for (enemy_1* b : alive<enemy_1>(h))
      if (seen.insert(b->game_object().id()).second) {
        float x = b->game_object().position().x;
        EXPECT_GT(x, 900.0f);  // entered at the right edge, one frame of flight in
      }
  }
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Waves, ATankWaveSendsOneToThreeTanksThreeSecondsApartAtTheMiddleEntry) {
  table(d->max_waves_for_level) = 1;
  table(d->time_to_call) = 2;
  table(d->velocityTank) = 1;  // they stay where they entered
  std::set<int> counts;
  for (int wave = 0; wave < 8; ++wave) {
    for (tank* t : alive<tank>(h)) t->game_object().destroy();
    // Only one wave is allowed per level here, so the counter goes back to 0 to let the next round
    // send its own.
    d->waves_releazed = 0;
    d->start_sequence(d->ActiveTanks());
    std::set<uint64_t> seen;
    std::vector<int> frames_at;
    for (int f = 0; f < 60 * 14; ++f) {
      h.frames(1);
      for (tank* t : alive<tank>(h))
        if (seen.insert(t->game_object().id()).second) {
          frames_at.push_back(f);
        }
    }
    for (tank* t : alive<tank>(h)) {  // placed at the ram's height as they started
      EXPECT_NEAR(t->game_object().position().x, d->posMiddle->position().x, 20.0f);
      EXPECT_NEAR(t->game_object().position().y, body().y - 20, 0.01f);
    }
    ASSERT_GE(frames_at.size(), 1u);
    ASSERT_LE(frames_at.size(), 3u);
    // 180 frames are 3 s at 60 frames a second.
    for (size_t i = 1; i < frames_at.size(); ++i) EXPECT_EQ(frames_at[i] - frames_at[i - 1], 180);
    counts.insert(int(frames_at.size()));
  }
  // If one, two and three were equally likely, eight equal draws in a row would come up about once
  // in 2187 runs.
  EXPECT_GE(counts.size(), 2u);  // the count is drawn each wave
}

TEST_F(Waves, ASpiderHurtsTheHeroOnceAndFliesOn) {
  aracnide& s = spawn<aracnide>("Spider", {-450, 620});
  // The spider's own movement and timers are stopped, so it touches the hero only where the loop
  // puts it.
  core::tween::kill(s.game_object());
  s.cancel_invokes();
  const int life = hero->t_life;
  for (core::Collider* zone : {hero->_body, hero->_head, hero->_body}) {
    s.game_object().set_position(zone->game_object().position() + Vec2{0, 30});
    h.frames(3);
    // Moving it away between touches makes each zone a new contact. Three contacts must still cost
    // a single dmg.
    s.game_object().set_position({0, 300});
    h.frames(3);
  }
  EXPECT_EQ(hero->t_life, life - s.dmg);
  EXPECT_TRUE(s.golpeado);
  EXPECT_EQ(s.anim->get_int("state"), 2);
  EXPECT_FALSE(s.game_object().destroyed());
}

TEST_F(Waves, TheBirdHomesOnTheMiddleOfTheHerosBody) {
  // With both zones off the bird cannot burst on contact, so it can settle on its target point and
  // be measured there.
  hero->_body->set_enabled(false);
  hero->_head->set_enabled(false);
  enemy_1& b = spawn<enemy_1>("Bird", {200, 300});
  h.seconds(10);
  EXPECT_NEAR(b.game_object().position().x, body().x, 0.01f);
  EXPECT_NEAR(b.game_object().position().y, body().y, 0.01f);
  hero->_body->set_enabled(true);
  // dmg is copied now because the bird is gone after the hit.
  const int life = hero->t_life, dmg = b.dmg;
  h.frames(3);  // it bursts on him and is gone
  EXPECT_EQ(hero->t_life, life - dmg);
  EXPECT_TRUE(alive<enemy_1>(h).empty());
}

TEST_F(Waves, EachEnemyLeavesOnceAndALevelIsWonOnce) {
  // The end-of-level tests and the tank's limit in one frame.
  tank& t = spawn<tank>("Tank", {300, 0});
  enemy_1& b = spawn<enemy_1>("Bird", {300, 300});
  (void)b;
  const int before = d->NewActives;
  // The tank is past its limit in the same frame in which both end-of-level flags are up. It has
  // several reasons to leave but may lower NewActives once, so tank and bird together make exactly
  // 2.
  t.game_object().set_position({-830, t.game_object().position().y});
  gc->gamedeath = true;
  gc->BOSSDEATH_ENDGAME = true;
  h.frames(1);
  EXPECT_EQ(d->NewActives, before - 2);
  gc->gamedeath = false;
  gc->BOSSDEATH_ENDGAME = false;

  // A kill report after the win.
  gc->enemy_deaths = gc->PointsForNextLevel[size_t(kLevel)];
  gc->ActualizarKills(0, true);
  h.frames(2);
  // The second report arrives with the level already won. Another win would play the sound twice
  // or raise the level by 2.
  gc->ActualizarKills(0, true);
  h.seconds(6);
  EXPECT_EQ(h.count_played("ganandos"), 1);
  EXPECT_EQ(gc->level, kLevel + 1);
}

TEST_F(Waves, AWeakTankStillBurns) {
  table(d->life_tank_enemy) = 5;
  tank& t = spawn<tank>("Tank", {500, 0});
  EXPECT_EQ(t.damage_fireando, 1);
  t.Fireandome();
  EXPECT_EQ(t.life, 4);
  h.seconds(2.05);
  EXPECT_EQ(t.life, 3);
}

TEST_F(Waves, ATankKilledByAShotIsCountedOnceAndDropsItsReport) {
  tank& t = spawn<tank>("Tank", {400, 0});
  t.life = 1;
  const int before = d->NewActives;
  hero->real_magia = 10;
  h.scene().spawn("HeroShot.0", t.game_object().position() + Vec2{-40, 0});
  h.frames(2);
  EXPECT_EQ(d->NewActives, before - 1);
  EXPECT_TRUE(alive<tank>(h).empty());
  EXPECT_EQ(gc->enemy_deaths, 0);  // wave kills never fill the bar
}

// Waves under way, a bird and a tank on the field, then the battle ends one way or the other.
void waves_stop(Waves& w, bool give_up) {
  GameHarness& h = w.h;
  w.table(w.d->time_to_call) = 2;
  w.d->InitializeAttacks();
  h.seconds(6);
  ASSERT_GT(w.d->waves_releazed, 0);
  // A bird and a tank are added by hand, so the field holds both kinds whatever the waves have
  // sent.
  w.spawn<enemy_1>("Bird", {600, 300});
  w.spawn<tank>("Tank", {800, 0});
  if (give_up)
    Botones::instance->ENDGAMEPARTIDA();
  else
    w.gc->PasarAlSiguienteNivel();
  h.frames(2);
  auto none = [&] { return alive<enemy_1>(h).empty() && alive<tank>(h).empty() && alive<aracnide>(h).empty(); };
  EXPECT_TRUE(none());
  const float waves = w.d->waves_releazed;
  // Twenty seconds cover ten call intervals, so a sequence still running would show up in the
  // counter or on the field.
  h.seconds(20);
  EXPECT_EQ(w.d->waves_releazed, waves);
  EXPECT_TRUE(none());
}

TEST_F(Waves, WavesStopWithTheVictory) { waves_stop(*this, false); }
TEST_F(Waves, WavesStopOnGivingUp) { waves_stop(*this, true); }

}  // namespace
