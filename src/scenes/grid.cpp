#include "scenes/grid.h"

#include <string>
#include <vector>

#include "scenes/battle.h"
#include "scenes/ui_kit.h"
#include "battle/CoinSpin.h"
#include "battle/Coins_Movement.h"
#include "battle/GENERATOR_COINS.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "enemies/Intanciate_grid.h"

namespace scenes {

using core::GameObject;
using core::Vec2;

namespace {

constexpr int kCells = 6;
constexpr float kFirstCellX = -150.0f;
constexpr float kCellStep = 200.0f;  // six cells from x -150 to 850
// Soldiers stand on the walkable line, a little further back at random.
constexpr float kSpawnLowY = layout::kGroundY;
constexpr float kSpawnHighY = layout::kGroundY + 30.0f;
constexpr int kSoldierLooks = 5;
// Entry 0 is never handed out; 30 is the most the counter holds.
constexpr int kCoinPool = 31;
constexpr int kCoinFrames = 6;
// A light hop: the softest jump is back near its start when the flight begins at half a second.
constexpr float kCoinGravity = 60.0f;
constexpr float kCoinRadius = 24.0f;  // a little over the picture: easy to catch

GameObject& marker(core::Scene& s, const std::string& name, GameObject& parent, Vec2 world) {
  GameObject& o = s.create(name, &parent);
  o.set_position(world);
  return o;
}

}  // namespace

void register_grid_templates(core::Engine& engine) {
  engine.register_template("Coin", [](GameObject& o) {
    o.layer = 30;
    auto& spin = o.add_component<CoinSpin>();
    for (int i = 0; i < kCoinFrames; ++i) spin.frames.push_back(ui::sprite(o.engine(), "world.coin." + std::to_string(i)));
    o.add_component<core::SpriteRenderer>(spin.frames.front());
    auto& rb = o.add_component<core::Rigidbody>();
    rb.set_gravity_scale(kCoinGravity);
    rb.set_fixed_rotation(true);
    o.add_component<core::CircleCollider>(kCoinRadius, true);
    o.add_component<Coins_Movement>();
  });
}

void build_grid(core::Scene& s, GameContext& ctx) {
  Intanciate_grid& g = *Intanciate_grid::instance;
  GameObject& root = g.game_object();
  const auto& lv = ctx.levels.intanciate_grid;
  g.max = lv.max;
  g.time_to_call_enemy = lv.time_to_call_enemy;
  g.min_toattack = lv.min_toattack;
  g.max_toattack = lv.max_toattack;
  g.Enemy.clear();
  for (int k = 0; k < kSoldierLooks; ++k) g.Enemy.push_back("Soldier." + std::to_string(k));
  g.grid.clear();
  for (int i = 0; i < kCells; ++i)
    g.grid.push_back(&marker(s, "Cell." + std::to_string(i), root, {kFirstCellX + kCellStep * float(i), layout::kGroundY}));
  g.grid_ocupado.assign(kCells, false);
  // The mini-boss teleports between these: the soldiers' own cells, so it always stands fully in view.
  g.minX = &marker(s, "minX", root, {kFirstCellX, layout::kGroundY});
  g.maxX = &marker(s, "maxX", root, {kFirstCellX + kCellStep * (kCells - 1), layout::kGroundY});
  g.minY = &marker(s, "minY", root, {kFirstCellX, kSpawnLowY});
  g.maxY = &marker(s, "maxY", root, {kFirstCellX, kSpawnHighY});
  g.Center = &marker(s, "Center", root, {kFirstCellX + kCellStep * (kCells - 1) / 2.0f, layout::kGroundY});

  // Coins: the generator hovers over the battle area, where collected coins wait inactive.
  GameObject& gen_obj = s.create("GENERATOR_COINS");
  gen_obj.set_position({g.Center->position().x, 0.0f});
  auto& gen = gen_obj.add_component<GENERATOR_COINS>();
  for (int i = 0; i < kCoinPool; ++i) {
    GameObject& coin = s.spawn("Coin", gen_obj.position());
    coin.set_name("Coin." + std::to_string(i));
    coin.set_active(false);
    gen.Coins.push_back(&coin);
  }
}

}  // namespace scenes
