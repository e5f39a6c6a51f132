#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "battle/GameController.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "support/game_harness.h"

using testing_support::GameHarness;

namespace {

constexpr int kLevel = 3;

struct Grid : ::testing::Test {
  GameHarness h;
  GameController* gc = nullptr;
  Intanciate_grid* g = nullptr;

  // Level kLevel begun with these values for the bar, the live limit and the pace.
  void begin(int need, int max, float pace, bool boss = false) {
    ASSERT_TRUE(h.until_game_scene());
    h.frames(2);
    gc = GameController::instance;
    g = Intanciate_grid::instance;
    gc->PointsForNextLevel[kLevel] = need;
    g->max[kLevel] = max;
    g->time_to_call_enemy[kLevel] = pace;
    gc->Boss_Active = boss;
    h.start_battle(kLevel);
    gc->GAMESTART = false;  // soldiers stand still: only the grid is under test
  }

  std::vector<core::GameObject*> soldiers() {
    std::vector<core::GameObject*> out;
    for (auto& o : h.scene().objects())
      if (!o->destroyed() && std::find(g->Enemy.begin(), g->Enemy.end(), o->name()) != g->Enemy.end())
        out.push_back(o.get());
    return out;
  }
  int cell_of(const core::GameObject& s) const {
    for (size_t i = 0; i < g->grid.size(); ++i)
      if (g->grid[i]->position().x == s.position().x) return int(i);
    return -1;
  }
  int taken_cells() const { return int(std::count(g->grid_ocupado.begin(), g->grid_ocupado.end(), true)); }
  void set_cells(bool taken) { std::fill(g->grid_ocupado.begin(), g->grid_ocupado.end(), taken); }

  // The grid's side of a soldier leaving the field without credit.
  void clear_away(core::GameObject& s) {
    if (int c = cell_of(s); c >= 0) g->grid_ocupado[size_t(c)] = false;
    g->EnemyCount = std::clamp(g->EnemyCount - 1, 0, 7);
    s.destroy();
  }
  void clear_all() {
    for (auto* s : soldiers()) clear_away(*s);
    h.frames(1);
  }
  // A kill: the soldier's own death, or the grid's and the controller's share of it.
  void kill(core::GameObject& s) {
    if (auto* e = s.get_component<Enemigo_Controller>()) {
      e->METODOS_FOR_DEATH(1, false);
      return;
    }
    clear_away(s);
    gc->ActualizarKills(1, false);
  }
  // Distinct due times of the pending retries seen over `seconds`.
  int retries_over(double seconds) {
    std::set<int64_t> dues;
    for (int f = 0; f < int(seconds * 60 + 0.5); ++f) {
      for (auto& c : h.engine().scheduler().delayed_calls())
        if (c.owner == g && !c.cancelled && c.name == "InstanceRepeat") dues.insert(c.due_ns);
      h.frames(1);
    }
    return int(dues.size());
  }
};

struct LimitCase {
  int max;
  int held;
};

struct GridLimits : Grid, ::testing::WithParamInterface<LimitCase> {};

TEST_P(GridLimits, FillsUpToTheLevelMaxAndNeverBeyondSix) {
  begin(100, GetParam().max, 0.2f);
  for (int f = 0; f < 8 * 60; ++f) {
    h.frames(1);
    auto s = soldiers();
    ASSERT_LE(int(s.size()), GetParam().held) << "frame " << f;
    ASSERT_EQ(g->EnemyCount, int(s.size()));
    ASSERT_EQ(taken_cells(), int(s.size()));
  }
  auto s = soldiers();
  ASSERT_EQ(int(s.size()), GetParam().held);
  std::set<int> cells;
  for (auto* o : s) {
    int c = cell_of(*o);
    EXPECT_GE(c, 0);
    EXPECT_TRUE(g->grid_ocupado[size_t(std::max(c, 0))]);
    cells.insert(c);
    EXPECT_GE(o->position().y, g->minY->position().y);
    EXPECT_LE(o->position().y, g->maxY->position().y);
    if (auto* e = o->get_component<Enemigo_Controller>()) {
      EXPECT_EQ(e->number_boolean, c);
    }
  }
  EXPECT_EQ(int(cells.size()), GetParam().held);  // one soldier a cell
  EXPECT_EQ(g->enemy_activados, GetParam().held);
}

INSTANTIATE_TEST_SUITE_P(Grid, GridLimits,
                         ::testing::Values(LimitCase{2, 2}, LimitCase{6, 6}, LimitCase{9, 6}));

TEST_F(Grid, SpawnsNoMoreThanTheBarNeedsButKeepsTrying) {
  begin(3, 6, 0.2f);
  h.seconds(4);
  EXPECT_EQ(g->enemy_activados, 3);
  EXPECT_EQ(int(soldiers().size()), 3);
  clear_all();
  h.seconds(4);
  EXPECT_EQ(g->enemy_activados, 3);
  EXPECT_TRUE(soldiers().empty());
  EXPECT_TRUE(g->is_invoking("Intance_in_grid"));
}

TEST_F(Grid, NothingSpawnsWhileABossIsOn) {
  begin(100, 6, 0.2f, /*boss=*/true);
  h.seconds(3);
  EXPECT_EQ(g->enemy_activados, 0);
  EXPECT_TRUE(soldiers().empty());
  EXPECT_TRUE(g->is_invoking("Intance_in_grid"));
  gc->Boss_Active = false;
  h.seconds(0.5);
  EXPECT_GE(g->enemy_activados, 1);
}

TEST_F(Grid, RetriesEveryFiftiethOfASecondUntilACellIsFree) {
  begin(100, 6, 0.2f);
  g->cancel_invokes();
  clear_all();
  set_cells(true);
  g->EnemyCount = 5;
  int before = g->enemy_activados;
  g->SetNewPosition();
  EXPECT_NEAR(retries_over(1.0), 20, 1);
  EXPECT_EQ(g->enemy_activados, before);

  // One free cell: the sixth soldier goes there once a retry draws it.
  g->grid_ocupado[4] = false;
  h.seconds(2);
  auto s = soldiers();
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(cell_of(*s[0]), 4);
  EXPECT_EQ(g->cual_guardado, 4);
  EXPECT_EQ(g->SetPositionRandom.x, g->grid[4]->position().x);
  EXPECT_EQ(g->EnemyCount, 6);
  EXPECT_EQ(taken_cells(), 6);
  EXPECT_FALSE(g->is_invoking("InstanceRepeat"));
}

enum class Cancel { Button, FromOutside, Controller };

struct GridCancel : Grid, ::testing::WithParamInterface<Cancel> {};

TEST_P(GridCancel, StopsTheScheduleAndAPendingRetry) {
  begin(100, 6, 0.2f);
  set_cells(true);
  g->SetNewPosition();  // a retry pending besides the next attempt
  ASSERT_TRUE(g->is_invoking("InstanceRepeat"));
  switch (GetParam()) {
    case Cancel::Button: g->CANCEL_INTANCE_ENEMYS(); break;
    case Cancel::FromOutside: g->Cancelado(); break;
    case Cancel::Controller: gc->PasarAlSiguienteNivel(); break;  // as a passed level does
  }
  clear_all();
  set_cells(false);
  int before = g->enemy_activados;
  h.seconds(3);
  EXPECT_EQ(g->enemy_activados, before);
  EXPECT_TRUE(soldiers().empty());
  EXPECT_FALSE(g->is_invoking());
}

INSTANTIATE_TEST_SUITE_P(Grid, GridCancel, ::testing::Values(Cancel::Button, Cancel::FromOutside, Cancel::Controller));

TEST_F(Grid, AStaleRetryDoesNotSpawnPastTheBar) {
  begin(3, 6, 0.2f);
  g->cancel_invokes();
  clear_all();
  g->enemy_activados = 2;
  g->EnemyCount = 0;
  set_cells(true);
  g->SetNewPosition();  // both draws hit taken cells: a retry waits
  ASSERT_TRUE(g->is_invoking("InstanceRepeat"));
  set_cells(false);
  g->Intance_in_grid();  // the next attempt spawns the level's last soldier first
  EXPECT_EQ(g->enemy_activados, 3);
  h.seconds(2);
  EXPECT_EQ(g->enemy_activados, 3);
  EXPECT_EQ(soldiers().size(), 1u);
}

TEST_F(Grid, TheLevelEndsWithTheLastSoldiersDeath) {
  begin(3, 2, 0.3f);
  int killed = 0;
  for (int f = 0; f < 30 * 60 && killed < 3; ++f) {
    h.frames(1);
    auto s = soldiers();
    if (s.empty()) continue;
    EXPECT_FALSE(gc->BOSSDEATH_ENDGAME) << "after " << killed << " kills";
    kill(*s.front());
    ++killed;
  }
  ASSERT_EQ(killed, 3);
  EXPECT_TRUE(gc->BOSSDEATH_ENDGAME);
  EXPECT_EQ(gc->enemy_deaths, 3);
  EXPECT_FALSE(g->is_invoking());  // the passed level stops the spawning
  h.seconds(3);
  EXPECT_EQ(g->enemy_activados, 3);
}

// What the rules draw from a seed, seen in a battle with throws: where each soldier stands,
// its weapon and wind-up, its countdown, and the generator's next value at the end.
struct RulesTrace {
  std::vector<float> draws;
  uint32_t next = 0;
  std::set<std::string> looks;  // the looks the soldiers came in
  bool operator==(const RulesTrace& o) const { return draws == o.draws && next == o.next; }
};

// Level kLevel with a quick pace and quick throws; `extra_looks` more looks are drawn every frame.
RulesTrace play_with_looks(int extra_looks) {
  GameHarness h;
  EXPECT_TRUE(h.until_game_scene());
  Intanciate_grid& g = *Intanciate_grid::instance;
  g.time_to_call_enemy[kLevel] = 0.5f;
  g.max[kLevel] = 6;
  g.min_toattack[kLevel] = 1;
  g.max_toattack[kLevel] = 3;
  GameController::instance->PointsForNextLevel[kLevel] = 50;
  h.start_battle(kLevel);
  RulesTrace t;
  for (int f = 0; f < 8 * 60; ++f) {
    for (int i = 0; i < extra_looks; ++i) g.RandomLook();
    h.frames(1);
  }
  for (auto& o : h.scene().objects()) {
    auto* ec = o->get_component<Enemigo_Controller>();
    if (!ec || o->destroyed()) continue;
    t.draws.insert(t.draws.end(), {o->position().x, o->position().y, float(ec->SetArma), ec->rotateArma, ec->TimeToAttack});
    t.looks.insert(o->name());
  }
  t.next = h.engine().random().next_u32();
  return t;
}

TEST(SoldierLooks, DrawingThemLeavesTheRulesStreamAsItIs) {
  RulesTrace plain = play_with_looks(0);
  RulesTrace busy = play_with_looks(3);
  ASSERT_GE(plain.draws.size(), 3u * 5u);  // a field of soldiers, not an empty one
  EXPECT_GT(plain.looks.size() + busy.looks.size(), 2u);  // looks were drawn, and varied
  EXPECT_TRUE(plain == busy);
}

}  // namespace
