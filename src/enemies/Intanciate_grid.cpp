/*
 * Spawns soldiers from a timer that re-arms itself, so Intance_in_grid needs one outside call to
 * begin and cancel_invokes to end. SetNewPosition picks a cell, or leaves a short retry to
 * InstanceRepeat when it finds none. Enemigo_Controller shares EnemyCount and grid_ocupado,
 * lowering the one and clearing the other as soldiers go.
 */
#include "enemies/Intanciate_grid.h"

#include <algorithm>

#include "battle/GameController.h"
#include "core/engine.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/NewEnemysController.h"

Intanciate_grid* Intanciate_grid::instance = nullptr;

namespace {
constexpr int kCells = 6;

// An index outside the table reads as 0, so a level without limits spawns no soldier.
template <class T>
T at(const std::vector<T>& v, int i) {
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : T();
}
}  // namespace

void Intanciate_grid::awake() { instance = this; }

Intanciate_grid::~Intanciate_grid() {
  if (instance == this) instance = nullptr;
}

void Intanciate_grid::Intance_in_grid() {
  const GameController& gc = *GameController::instance;
  int level = gc.level;
  if (enemy_activados < at(gc.PointsForNextLevel, level) && EnemyCount < at(max, level) && !gc.Boss_Active &&
      EnemyCount < kCells)
    SetNewPosition();
  // The gap is redrawn for each attempt: a pace of 4 gives 2 to 4 s.
  float T = at(time_to_call_enemy, level);
  invoke("Intance_in_grid", engine().random().range(T / 2, T), [this] { Intance_in_grid(); });
}

void Intanciate_grid::SetNewPosition() {
  core::Random& r = engine().random();
  EnemyCount = std::clamp(EnemyCount, 0, 7);
  auto taken = [this](int cell) { return size_t(cell) < grid_ocupado.size() && grid_ocupado[size_t(cell)]; };
  cual_guardado = r.range(0, kCells);
  // A taken cell gets one more draw. With four of six cells taken, both draws fail about 44 times
  // in 100, and the 0.05 s retry takes over.
  if (taken(cual_guardado) && EnemyCount <= 5) cual_guardado = r.range(0, kCells);
  if (taken(cual_guardado) || EnemyCount > 5) {
    invoke("InstanceRepeat", 0.05, [this] { InstanceRepeat(); });
    return;
  }
  int cell = cual_guardado;
  SetPositionRandom = {grid[size_t(cell)]->position().x, r.range(minY->position().y, maxY->position().y)};
  EnemyCount = std::clamp(EnemyCount + 1, 0, 7);
  enemy_activados += 1;
  core::GameObject& soldier = scene().spawn(RandomLook(), SetPositionRandom);
  // The soldier keeps its cell number so that free_cell can give the same cell back.
  if (auto* ec = soldier.get_component<Enemigo_Controller>()) ec->number_boolean = cell;
  if (size_t(cell) < grid_ocupado.size()) grid_ocupado[size_t(cell)] = true;
}

const std::string& Intanciate_grid::RandomLook() {
  static const std::string none;
  if (Enemy.empty()) return none;
  return Enemy[size_t(engine().looks().range(0, int(Enemy.size())))];
}

void Intanciate_grid::InstanceRepeat() {
  // A retry may still be pending when a later attempt spawns the level's last soldier; without
  // this test it would spawn one soldier more than the level bar needs.
  const GameController& gc = *GameController::instance;
  if (enemy_activados >= at(gc.PointsForNextLevel, gc.level)) return;
  SetNewPosition();
}

void Intanciate_grid::DesactivateBooleans() {
  std::fill(grid_ocupado.begin(), grid_ocupado.end(), false);
  // enemy_activados is left alone, so the level's spawn total survives this reset.
  EnemyCount = 0;
  NewEnemysController::instance->NewActives = 0;
}

void Intanciate_grid::CANCEL_INTANCE_ENEMYS() { cancel_invokes(); }

void Intanciate_grid::Cancelado() { cancel_invokes(); }
