#pragma once
// A thin layer over Box2D 2.4 in game units. Contacts found inside a step are buffered and
// delivered after it, so hooks may create and destroy bodies.
#include <memory>
#include <vector>

#include "core/math.h"
#include "core/object.h"

namespace core {

// 1000 units/s is 10 m/s, far below Box2D's cap of 2 m per step (120 m/s at 60 Hz).
inline constexpr float kUnitsPerMetre = 100.0f;
inline constexpr float kPhysicsStep = 1.0f / 60.0f;

enum class BodyType { Static, Kinematic, Dynamic };

class PhysicsWorld;

class Rigidbody : public Component {
 public:
  std::string_view type_name() const override { return "Rigidbody"; }
  BodyType type() const { return type_; }
  void set_type(BodyType t);
  float gravity_scale() const { return gravity_scale_; }
  void set_gravity_scale(float s);
  float mass() const;                  // game mass (kg); 1 by default
  void set_mass(float kg);
  void set_fixed_rotation(bool on);
  void set_linear_damping(float d);
  Vec2 velocity() const;               // units/s
  void set_velocity(Vec2 v);
  float angular_velocity() const;      // degrees/s
  void set_angular_velocity(float deg_per_s);
  void add_impulse(Vec2 impulse);      // velocity changes by impulse / mass (units/s)
  void add_force(Vec2 force);          // over the next step
  void add_torque_impulse(float deg_per_s_times_inertia);
  bool simulated() const { return simulated_; }
  void set_simulated(bool on);

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;

  struct Impl;
  struct ImplDeleter {  // defined in physics.cpp, where Impl is complete
    void operator()(Impl* p) const;
  };
  Impl* impl() const { return impl_.get(); }
  ~Rigidbody() override;

 private:
  friend class PhysicsWorld;
  BodyType type_ = BodyType::Dynamic;
  float gravity_scale_ = 1.0f;
  float mass_ = 1.0f;
  bool fixed_rotation_ = false;
  float linear_damping_ = 0.0f;
  bool simulated_ = true;
  std::unique_ptr<Impl, ImplDeleter> impl_;
};

class Collider : public Component {
 public:
  // Triggers have no continuous collision: a trigger zone must be thicker than a fast body's
  // travel in one step (about 17 units at 1000 units/s), or the body passes through unseen.
  bool is_trigger = false;
  Vec2 offset{};          // local, before the object's scale
  float friction = 0.4f;
  float bounciness = 0.0f;
  // Colliders sharing a group above 0 never pair with each other (a volley of shots), so the
  // physics spends nothing on contacts the game would ignore.
  int16_t group = 0;

  Rigidbody* attached_rigidbody() const;
  bool overlaps_point(Vec2 world) const;
  Rect world_bounds() const;
  // Rebuilds the shape after its fields change.
  void refresh();

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void on_destroy() override;
  ~Collider() override;

  struct Impl;
  struct ImplDeleter {  // defined in physics.cpp, where Impl is complete
    void operator()(Impl* p) const;
  };
  Impl* impl() const { return impl_.get(); }

 protected:
  friend class PhysicsWorld;
  std::unique_ptr<Impl, ImplDeleter> impl_;
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size_ = {1, 1}, bool trigger = false) : size(size_) { is_trigger = trigger; }
  std::string_view type_name() const override { return "BoxCollider"; }
  Vec2 size;
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius_ = 0.5f, bool trigger = false) : radius(radius_) { is_trigger = trigger; }
  std::string_view type_name() const override { return "CircleCollider"; }
  float radius;
};

class EdgeCollider : public Collider {
 public:
  explicit EdgeCollider(std::vector<Vec2> points_ = {}, bool trigger = false) : points(std::move(points_)) {
    is_trigger = trigger;
  }
  std::string_view type_name() const override { return "EdgeCollider"; }
  std::vector<Vec2> points;  // local
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Gravity in units/s^2 before each body's scale.
  Vec2 gravity() const;
  void set_gravity(Vec2 g);

  // One fixed step: transforms set by code are pushed to their bodies, Box2D steps, dynamic
  // bodies write their transforms back, then the buffered trigger enter/stay/exit calls are
  // delivered (a contact is dropped if either side was disabled or destroyed before its turn).
  void step(float dt = kPhysicsStep);

  // Enabled colliders on active objects under a world point, topmost (last created) first.
  std::vector<Collider*> query_point(Vec2 world) const;
  size_t body_count() const;

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace core
