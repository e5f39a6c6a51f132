#pragma once
// What birds, spiders and tanks share: life and contact damage from the director's tables, the
// hits of the hero's shots, the death with its mission count, coins and explosion, the clear-out
// at the end of a level, and leaving through the "out" zones. Each enemy leaves the field once:
// a second removal in the same frame (end of level and the tank's limit together) does nothing.
#include "core/math.h"
#include "core/object.h"

namespace core {
class Collider;
}

class WaveEnemy : public core::Component {
 public:
  int life = 0;
  int dmg = 0;
  core::Vec2 posCol{};  // where the last hero projectile touched it

  void ReceiveDamage(int dmg);
  void destruirAutomatico();
  bool gone() const { return gone_; }

  // Where the enemies aim: the middle of the hero's body zone.
  static core::Vec2 hero_position();

 protected:
  // Creation: one more alive, life and damage of the current level.
  void created(int life_, int dmg_);
  // The end-of-level checks of every frame; true when the enemy has just removed itself.
  bool cleared_out();
  // Leaves the field: one fewer alive, the level checks re-run when `report`, destroyed.
  bool leave(bool report);
  void on_trigger_enter(core::Collider& other) override;

  // What each kind does its own way.
  virtual void on_every_hit() {}
  virtual void count_kill() = 0;
  virtual void drop_coins() = 0;
  virtual void spawn_explosion();  // the director's Explosion at its own position
  virtual float explosion_shake() const { return 0.2f; }
  virtual bool shakes_on_hit() const { return true; }
  virtual bool shakes_on_barrier() const { return false; }
  virtual void after_shot_hit() {}
  virtual void touch_hero(core::Collider& zone, bool head) = 0;
  virtual void touch_marker() {}
  // The bird's and the tank's coins: one time in eight, one or two.
  void random_coin();
  void explode();  // "NewEnemy", the explosion and the shake

 private:
  bool gone_ = false;
};
