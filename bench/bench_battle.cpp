// A battle frame with many hero projectiles in flight, through the real game scene.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/PUA.h"
#include "bosses/ShootBoss.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "enemies/ShootEnemy.h"
#include "enemies/aracnide.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"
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
BENCHMARK(BM_BattleFrameWithShots)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same counts of shots in flight, fired as a player fires them: from the muzzle, at most two
// a frame (a volley's extra shots follow a few frames apart), each pull aimed somewhere else over
// the field, so the shots are strung out along their arcs instead of flying as one cluster.
void BM_BattleFrameWithStaggeredShots(benchmark::State& st) {
  testing_support::GameHarness h;
  h.start_battle(3);
  h.seconds(0.6);
  auto* hero = New_Player_Controller::instance;
  const int target = int(st.range(0));
  auto in_flight = [&] {
    int n = 0;
    for (auto& o : h.scene().objects())
      if (!o->destroyed() && o->get_component<ShootPlayer>()) ++n;
    return n;
  };
  int fired = 0;
  auto top_up = [&] {
    for (int n = in_flight(), k = 0; n < target && k < 2; ++n, ++k, ++fired) {
      // Pulls between 10 and 60 degrees up, stepped so that neighbours differ.
      const float deg = 10.0f + float((fired * 37) % 51);
      const core::Vec2 from{-600, 100};
      hero->pos_actual->set_position(from);
      hero->pos_init->set_position({from.x + 200.0f * std::cos(deg * 3.14159265f / 180.0f),
                                    from.y + 200.0f * std::sin(deg * 3.14159265f / 180.0f)});
      hero->Disparo();
    }
  };
  for (int i = 0; i < 600 && in_flight() < target; ++i) {
    top_up();
    h.frames(1);
  }
  double shots = 0;
  for (auto _ : st) {
    st.PauseTiming();
    top_up();
    shots += in_flight();
    st.ResumeTiming();
    h.frames(1);
  }
  st.counters["shots"] = st.iterations() ? shots / double(st.iterations()) : 0;
}
BENCHMARK(BM_BattleFrameWithStaggeredShots)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The worst field the foot soldiers make: six soldiers throwing, their projectiles in the air,
// weapon shatters breaking apart and coins flying to the hero.
void top_up_full_field(core::Scene& s) {
  int soldiers = 0, shots = 0, shatters = 0;
  for (auto& o : s.objects()) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    const std::string& n = o->name();
    soldiers += n.rfind("Soldier.", 0) == 0;
    shots += n.rfind("EnemyShot.", 0) == 0;
    shatters += n.rfind("WeaponShatter.", 0) == 0;
  }
  for (int i = soldiers; i < 6; ++i) s.spawn("Soldier." + std::to_string(i % 5), {-150.0f + 200.0f * float(i), -400});
  for (int i = shots; i < 6; ++i) {
    core::GameObject& p = s.spawn("EnemyShot." + std::to_string(i % 5), {700.0f - 150.0f * float(i), -250});
    if (auto* e = p.get_component<ShootEnemy>()) e->Disparo({-760, -100}, {700.0f - 150.0f * float(i), -250}, 600);
  }
  for (int i = shatters; i < 3; ++i) s.spawn("WeaponShatter." + std::to_string(i), {400.0f + 100.0f * float(i), -300});
  if (core::GameObject* at = s.find("Soldier.2")) GENERATOR_COINS::instance->GenerarCoins(at, 1);
}

// The busiest wave on top of it: a bird wave of four, a spider and three tanks.
void top_up_waves(core::Scene& s) {
  int birds = 0, spiders = 0, tanks = 0;
  for (auto& o : s.objects()) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    birds += o->get_component<enemy_1>() != nullptr;
    spiders += o->get_component<aracnide>() != nullptr;
    tanks += o->get_component<tank>() != nullptr;
  }
  for (int i = birds; i < 4; ++i) s.spawn("Bird", {300.0f + 150.0f * float(i), 300.0f - 150.0f * float(i)});
  if (spiders < 1) s.spawn("Spider", {-450, 620});
  for (int i = tanks; i < 3; ++i) s.spawn("Tank", {200.0f + 300.0f * float(i), 0});
}

template <bool kWaves>
void BM_BattleFrameFullField(benchmark::State& st) {
  testing_support::GameHarness h;
  h.start_battle(kWaves ? 8 : 3);
  h.seconds(0.6);
  core::Scene& s = h.scene();
  if (kWaves) {
    NewEnemysController::instance->CancelAll();  // the field is kept full by hand
    New_Player_Controller::instance->InitializeSkills(1 << 30, 0, 1, 0);
  }
  for (auto _ : st) {
    st.PauseTiming();
    top_up_full_field(s);
    if (kWaves) top_up_waves(s);
    st.ResumeTiming();
    h.frames(1);
  }
  st.counters["objects"] = double(s.live_object_count());
}
BENCHMARK(BM_BattleFrameFullField<false>)->Name("BM_BattleFrameFullField")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_BattleFrameFullField<true>)->Name("BM_BattleFrameFullFieldWithWaves")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A plain battle left to run: soldiers come, throw and hit the tower, nobody shoots back. Game
// seconds per wall-clock second, headless.
void BM_PlainBattle(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    testing_support::GameHarness h;
    h.start_battle(int(st.range(0)));
    st.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    h.seconds(60);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.counters["game_s_per_wall_s"] = wall > 0 ? 60.0 / wall : 0;
  }
}
BENCHMARK(BM_PlainBattle)->Arg(1)->Arg(15)->Iterations(3)->Unit(benchmark::kMillisecond);

// Foot soldiers on the field, nothing else: the cost of each one walking, aiming and throwing.
void BM_BattleFrameSoldiers(benchmark::State& st) {
  testing_support::GameHarness h;
  h.start_battle(3);
  h.seconds(0.6);
  core::Scene& s = h.scene();
  const int target = int(st.range(0));
  auto top_up = [&] {
    int soldiers = 0;
    for (auto& o : s.objects())
      soldiers += !o->destroyed() && o->active_in_hierarchy() && o->name().rfind("Soldier.", 0) == 0;
    for (int i = soldiers; i < target; ++i)
      s.spawn("Soldier." + std::to_string(i % 5), {-300.0f + 40.0f * float(i), -400});
  };
  for (auto _ : st) {
    st.PauseTiming();
    top_up();
    st.ResumeTiming();
    h.frames(1);
  }
  st.counters["soldiers"] = double(target);
}
BENCHMARK(BM_BattleFrameSoldiers)->Arg(0)->Arg(6)->Arg(12)->Arg(24)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The busiest boss pattern in the air: a volley of twenty stones and a row of twelve spikes, kept
// topped up, with the last boss and its twelve weak points on a field of birds, spiders and tanks.
void top_up_boss(core::Scene& s) {
  int stones = 0, spikes = 0;
  for (auto& o : s.objects()) {
    if (o->destroyed() || !o->active_in_hierarchy()) continue;
    stones += o->get_component<ShootBoss>() != nullptr;
    spikes += o->get_component<PUA>() != nullptr;
  }
  for (int i = stones; i < 20; ++i) {
    core::GameObject& p = s.spawn("BossPebble.0", {700.0f - 25.0f * float(i), 620});
    p.get_component<ShootBoss>()->Multiplier_Shot(750);
  }
  for (int i = spikes; i < 12; ++i) s.spawn("BossSpike", {340.0f - 100.0f * float(i), -460});
}

void BM_BossFrameBusiestPattern(benchmark::State& st) {
  testing_support::GameHarness h;
  h.start_battle(160);
  NewEnemysController::instance->CancelAll();
  Intanciate_grid::instance->cancel_invokes();
  GameController::instance->AparecerBoss();
  h.seconds(1.5);  // the entrance over, the first weak points out
  New_Player_Controller::instance->InitializeSkills(1 << 30, 0, 1, 0);
  core::Scene& s = h.scene();
  for (auto _ : st) {
    st.PauseTiming();
    BOSSCONTROL_2020::instance->random_attack = 0;  // the stones here are kept by hand
    top_up_boss(s);
    top_up_waves(s);
    st.ResumeTiming();
    h.frames(1);
  }
  st.counters["objects"] = double(s.live_object_count());
}
BENCHMARK(BM_BossFrameBusiestPattern)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
