#pragma once
// The Box2D side of the physics layer. Only physics.cpp, its tests and its bench need this.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/physics.h"

namespace core {

enum class ShapeKind : uint8_t { Box, Circle, Edge };

struct Rigidbody::Impl {
  PhysicsWorld::Impl* world = nullptr;  // null once the world is gone
  Rigidbody* owner = nullptr;
  b2Body* body = nullptr;  // null once its object is destroyed
  size_t slot = SIZE_MAX;  // index in the world's list
  uint64_t pose_key = 0;   // chain key of the object when its pose was last synced
  b2Vec2 last_position{0, 0};
  float last_angle = 0;
};

struct Collider::Impl {
  PhysicsWorld::Impl* world = nullptr;
  Collider* owner = nullptr;
  ShapeKind kind = ShapeKind::Box;
  size_t slot = SIZE_MAX;

  // Box2D side, empty while the collider is off.
  bool built = false;
  b2Body* body = nullptr;              // the body its fixtures are on
  Rigidbody::Impl* rigidbody = nullptr;  // the body's owner, or null for a body of its own
  b2Body* own_body = nullptr;          // kinematic body of a collider with no rigidbody
  std::vector<b2Fixture*> fixtures;    // several for an edge: one per segment
  uint64_t serial = 0;                 // new each time it is switched on; names its pairs

  // What the fixtures were built from, to notice changed fields.
  bool trigger = false;
  Vec2 offset{};
  float friction = 0, bounciness = 0;
  int16_t group = 0;
  Vec2 size{};
  float radius = 0;
  std::vector<Vec2> points;
  Vec2 scale{};
  uint64_t structure_key = 0;  // ids up the chain: changes on reparenting
  uint64_t place_key = 0;      // transforms from the collider's object up to the body's object
  uint64_t pose_key = 0;       // whole chain, for a body of its own
  uint64_t attach_epoch = 0;
  bool force_rebuild = false;
};

// A pair of colliders overlapping, at least one a trigger. Serials make a collider switched off
// and on again a new contact.
struct TriggerPair {
  uint64_t sa = 0, sb = 0;  // sa < sb
  Collider* a = nullptr;
  Collider* b = nullptr;
  bool told_a = false, told_b = false;  // that side had its enter: only then does it get an exit
  bool operator<(const TriggerPair& o) const { return sa != o.sa ? sa < o.sa : sb < o.sb; }
  bool operator==(const TriggerPair& o) const { return sa == o.sa && sb == o.sb; }
};

struct PhysicsWorld::Impl {
  explicit Impl(Scene& s);
  ~Impl();

  Scene& scene;
  Vec2 gravity{0, -9.81f};  // before the world, which is made from it
  b2World world;
  std::vector<Rigidbody::Impl*> bodies;
  std::vector<Collider::Impl*> colliders;
  uint64_t next_serial = 0;
  uint64_t attach_epoch = 1;      // bumped when a rigidbody comes or goes
  std::vector<TriggerPair> pairs;  // overlapping after the last step
  std::vector<TriggerPair> current;
  struct SweepEntry {
    b2AABB box;
    b2Fixture* fixture;
    Collider::Impl* collider;
  };
  std::vector<SweepEntry> sweep;
  bool stepping = false;
  std::shared_ptr<char> alive = std::make_shared<char>(0);  // hooks may tear the scene down

  void add(Rigidbody::Impl& b);
  void remove(Rigidbody::Impl& b);
  void add(Collider::Impl& c);
  void remove(Collider::Impl& c);

  // Before a step: bodies and fixtures follow their components and objects.
  void sync();
  void sync_body(Rigidbody::Impl& b);
  void sync_collider(Collider::Impl& c);
  void build(Collider::Impl& c, Rigidbody::Impl* rb);
  void tear_down(Collider::Impl& c);
  void switch_off(Collider::Impl& c);  // tear down and forget the serial
  void destroy_body(Rigidbody::Impl& b);
  void apply_mass(Rigidbody::Impl& b);
  void write_back();
  // Kinematic bodies at rest with only sensors on them sleep through the step: alone in their
  // islands (sensors join none), Box2D would solve each to the same pose, timing every one.
  void park_still_bodies();

  // Pairs neither of whose bodies is dynamic: Box2D makes no contact for them.
  void find_undynamic_pairs(std::vector<TriggerPair>& out);
  void collect_sensor_pairs(std::vector<TriggerPair>& out);

  void run_step(float dt);
  enum class Hook { Enter, Stay, Exit };
  // Both sides of one pair; false when the world went away inside a hook.
  bool deliver(Hook h, TriggerPair& p);
  bool deliver_side(Hook h, Collider& self, uint64_t self_serial, Collider& other, uint64_t other_serial);
  // Exits for every pair one of whose colliders has been switched off, deactivated or destroyed
  // since; to the sides still alive. Safe to call between steps while the colliders' memory lives
  // (the scene should call it before it frees destroyed objects). False if the world went away.
  bool flush_exits();
  // Drops every pair naming this collider, before its memory goes.
  void forget(const Collider* c);
};

}  // namespace core
