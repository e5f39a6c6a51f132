#pragma once
// Puts the level's foot soldiers into six spawn cells at a per-level pace, keeps the live count
// and the taken cells, and holds the soldiers' attack countdown bounds and the battle-area markers.
#include <string>
#include <vector>

#include "core/object.h"

class Intanciate_grid : public core::Component {
 public:
  std::string_view type_name() const override { return "Intanciate_grid"; }
  static Intanciate_grid* instance;

  std::vector<int> max;                   // per level: most soldiers alive at once (never above 6)
  std::vector<float> time_to_call_enemy;  // per level: the spawn pace, seconds
  int EnemyCount = 0;                     // soldiers alive, held within [0, 7]
  // The foot soldier's templates: the same soldier in different looks; each spawn takes one.
  std::vector<std::string> Enemy;
  std::vector<core::GameObject*> grid;    // the spawn cells 0..5: each gives its soldiers' x
  std::vector<bool> grid_ocupado = std::vector<bool>(6, false);
  core::GameObject* minX = nullptr;
  core::GameObject* maxX = nullptr;
  core::GameObject* minY = nullptr;
  core::GameObject* maxY = nullptr;
  core::GameObject* Center = nullptr;
  core::Vec2 SetPositionRandom{};
  int enemy_activados = 0;  // soldiers spawned in the current level
  int cual_guardado = 0;    // the cell of the last spawn attempt
  std::vector<int> min_toattack;  // per level: attack countdown bounds [min, max), seconds
  std::vector<int> max_toattack;

  void awake() override;
  ~Intanciate_grid() override;

  void Intance_in_grid();
  void SetNewPosition();
  // One of the soldier's looks, drawn from the looks' own generator: the rules' draws stay as
  // they are whatever the looks.
  const std::string& RandomLook();
  void InstanceRepeat();
  void DesactivateBooleans();
  void CANCEL_INTANCE_ENEMYS();
  void Cancelado();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("max", max);
    v("time_to_call_enemy", time_to_call_enemy);
    v("EnemyCount", EnemyCount);
    v("Enemy", Enemy);
    v("grid_ocupado", grid_ocupado);
    v("enemy_activados", enemy_activados);
    v("cual_guardado", cual_guardado);
    v("min_toattack", min_toattack);
    v("max_toattack", max_toattack);
  }
};
