/*
 * Runs the physics of a scene on Box2D, following the objects' transforms and the components'
 * fields. A step first brings bodies and fixtures in line with these, spotting changes by hash
 * keys and stored copies, then lets Box2D move the bodies and writes the new poses back. It then
 * compares the touching trigger pairs with those of the step before and calls exit, enter and stay
 * hooks, in that order. Rigidbodies create their body on awake(), colliders their fixtures at the
 * next step. A hook may end the world, so delivery reports whether it still exists.
 */
#include "core/physics.h"

#include <algorithm>
#include <cmath>

#include "core/physics_impl.h"
#include "core/scene.h"

namespace core {

namespace {

constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;
// Half the width of the band an edge collider covers for point tests (units).
constexpr float kEdgeBand = 2.0f;
// Box2D's polygon code wants boxes no thinner than its slop.
constexpr float kMinHalfExtent = b2_linearSlop;

// Box2D works in metres. Positions, velocities, impulses and forces share this one factor; at 100
// units per metre, 250 units become 2.5.
b2Vec2 to_b2(Vec2 v) { return {v.x * kMetresPerUnit, v.y * kMetresPerUnit}; }
Vec2 from_b2(b2Vec2 v) { return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre}; }

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xbf58476d1ce4e5b9ull;
  return h ^ (h >> 29);
}

// Changes whenever a transform on the chain from o up to (not including) stop is set by code,
// or the chain itself changes.
uint64_t pose_key(const GameObject& o, const GameObject* stop = nullptr) {
  uint64_t h = 0x51ed270b27cc3a5dull;
  // Each link adds its id and its version, so moving a parent changes the key of the objects below
  // it though their own versions stay the same.
  for (const GameObject* p = &o; p && p != stop; p = p->parent()) h = mix(mix(h, p->id()), p->transform_version());
  return h;
}

// Ids only: moving objects leaves this key alone, while reparenting anywhere up the chain changes
// it. sync_collider() uses it to know when the rigidbody above may be a different one.
uint64_t structure_key(const GameObject& o) {
  uint64_t h = 0x2545f4914f6cdd1dull;
  for (const GameObject* p = &o; p; p = p->parent()) h = mix(h, p->id());
  return h;
}

ShapeKind kind_of(const Collider& c) {
  if (dynamic_cast<const CircleCollider*>(&c)) return ShapeKind::Circle;
  if (dynamic_cast<const EdgeCollider*>(&c)) return ShapeKind::Edge;
  return ShapeKind::Box;
}

Collider::Impl* impl_of(b2Fixture* f) { return reinterpret_cast<Collider::Impl*>(f->GetUserData().pointer); }

float max_abs(Vec2 s) { return std::max(std::fabs(s.x), std::fabs(s.y)); }

TriggerPair make_pair(Collider::Impl& x, Collider::Impl& y) {
  // The lower serial goes first, so serials 7 and 3 give the pair (3, 7) whichever side is seen
  // first. run_step() relies on this to drop duplicates and to match pairs between steps.
  if (x.serial < y.serial) return {x.serial, y.serial, x.owner, y.owner};
  return {y.serial, x.serial, y.owner, x.owner};
}

// Alive, on an active object, switched on and still the same contact as when the pair was seen.
bool live(const Collider& c, uint64_t serial) {
  // switch_off() clears the serial and build() then hands out a new one, so a collider switched
  // off and on between two steps fails this test for its old pairs, which end and begin again.
  return c.impl() && c.impl()->serial == serial && c.is_active_and_enabled();
}

float dist_to_segment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = ab.length_sq();
  float t = len2 > 0 ? std::clamp(Vec2::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return Vec2::distance(p, a + ab * t);
}

}  // namespace

// ---- PhysicsWorld::Impl ----

PhysicsWorld::Impl::Impl(Scene& s) : scene(s), world(to_b2(gravity)) {
  // Box2D's sleep threshold is 0.01 m/s, a whole unit per second here: slow drifters would freeze,
  // and sleeping bodies keep stale trigger contacts. The game has few bodies.
  world.SetAllowSleeping(false);
}

PhysicsWorld::Impl::~Impl() {
  // Components may outlive the world (an object kept across a scene load): cut them loose.
  for (auto* b : bodies) {
    b->world = nullptr;
    b->body = nullptr;
    b->slot = SIZE_MAX;
  }
  for (auto* c : colliders) {
    c->world = nullptr;
    c->built = false;
    c->body = c->own_body = nullptr;
    c->rigidbody = nullptr;
    c->fixtures.clear();
    c->slot = SIZE_MAX;
  }
}

void PhysicsWorld::Impl::add(Rigidbody::Impl& b) {
  b.world = this;
  b.slot = bodies.size();
  bodies.push_back(&b);
}

void PhysicsWorld::Impl::remove(Rigidbody::Impl& b) {
  if (b.slot == SIZE_MAX) return;
  bodies[b.slot] = bodies.back();
  bodies[b.slot]->slot = b.slot;
  bodies.pop_back();
  b.slot = SIZE_MAX;
}

void PhysicsWorld::Impl::add(Collider::Impl& c) {
  c.world = this;
  c.slot = colliders.size();
  colliders.push_back(&c);
}

void PhysicsWorld::Impl::remove(Collider::Impl& c) {
  if (c.slot == SIZE_MAX) return;
  colliders[c.slot] = colliders.back();
  colliders[c.slot]->slot = c.slot;
  colliders.pop_back();
  c.slot = SIZE_MAX;
}

void PhysicsWorld::Impl::destroy_body(Rigidbody::Impl& b) {
  if (!b.body) return;
  // DestroyBody() frees the fixtures too, so the colliders built on this body must let go of them
  // first. Their serials stay: rebuilt at the next sync, they carry on their trigger pairs without
  // a new enter.
  for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    if (Collider::Impl* c = impl_of(f)) {
      c->fixtures.clear();
      c->body = nullptr;
      c->rigidbody = nullptr;
      c->built = false;
    }
  }
  world.DestroyBody(b.body);
  b.body = nullptr;
  ++attach_epoch;
}

// Mass is the component's, whatever the colliders' area; the centre and inertia come from the
// shapes as if they had uniform density.
void PhysicsWorld::Impl::apply_mass(Rigidbody::Impl& b) {
  if (!b.body || b.body->GetType() != b2_dynamicBody) return;
  float area = 0, inertia = 0;
  b2Vec2 centre(0, 0);
  for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetShape()->ComputeMass(&md, 1.0f);
    area += md.mass;
    // Weighted by area, trigger shapes included: areas 1 at x = 0 and 3 at x = 4 put the centre at
    // 12 / 4 = 3.
    centre += md.mass * md.center;
    inertia += md.I;
  }
  b2MassData m;
  m.mass = std::max(b.owner->mass(), 1e-6f);
  m.center.SetZero();
  m.I = 0;
  if (area > b2_epsilon) {
    m.center = (1.0f / area) * centre;
    float about_centre = m.mass * (inertia / area - b2Dot(m.center, m.center));
    if (about_centre > 1e-9f) m.I = m.mass * inertia / area;
  }
  b.body->SetMassData(&m);
}

// A collider without a rigidbody owns its body, and its fixtures go with it. On a shared body only
// its own fixtures are removed, and the mass is spread anew over those that remain. The serial is
// kept, so a rebuild does not end trigger pairs.
void PhysicsWorld::Impl::tear_down(Collider::Impl& c) {
  if (c.own_body) {
    world.DestroyBody(c.own_body);
  } else if (c.body) {
    for (b2Fixture* f : c.fixtures) c.body->DestroyFixture(f);
    if (c.rigidbody) apply_mass(*c.rigidbody);
  }
  c.own_body = nullptr;
  c.body = nullptr;
  c.rigidbody = nullptr;
  c.fixtures.clear();
  c.built = false;
}

// Clearing the serial is what ends the pairs: live() fails for them from now on, and their exits
// are sent by flush_exits() or the next step.
void PhysicsWorld::Impl::switch_off(Collider::Impl& c) {
  tear_down(c);
  c.serial = 0;
}

void PhysicsWorld::Impl::build(Collider::Impl& c, Rigidbody::Impl* rb) {
  Collider& col = *c.owner;
  GameObject& co = col.game_object();
  GameObject* bo = rb ? &rb->owner->game_object() : &co;
  b2Body* body = rb ? rb->body : nullptr;
  if (!body) {
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.position = to_b2(co.position());
    def.angle = co.rotation() * kDeg2Rad;
    c.own_body = body = world.CreateBody(&def);
    c.pose_key = pose_key(co);
    rb = nullptr;
  }
  if (c.serial == 0) c.serial = ++next_serial;
  c.body = body;
  c.rigidbody = rb;

  Vec2 s = co.lossy_scale();
  Vec2 bo_pos = bo->position();
  float bo_rot = bo->rotation();
  // Collider-local point to body frame (metres). The body frame has no scale.
  auto map = [&](Vec2 local) -> b2Vec2 {
    // On the body's own object only the scale is left to apply. A child goes through world space:
    // with the body at (100, 0) turned by 90 and the point at world (150, 0), the difference (50,
    // 0) turns back to (0, -50).
    Vec2 p = bo == &co ? Vec2{local.x * s.x, local.y * s.y} : rotate(co.transform_point(local) - bo_pos, -bo_rot);
    return to_b2(p);
  };

  b2FixtureDef def;
  def.friction = col.friction;
  def.restitution = col.bounciness;
  def.density = 0;  // mass is set explicitly
  def.isSensor = col.is_trigger;
  def.filter.groupIndex = int16_t(-col.group);  // Box2D: a shared negative group never collides
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixtures.clear();
  switch (c.kind) {
    case ShapeKind::Box: {
      auto& box = static_cast<BoxCollider&>(col);
      b2Vec2 centre = map(col.offset);
      // The half axes are mapped as points and measured from the centre, so scale and the turn
      // between child and body end up in their lengths and angle. Size (200, 100) at scale (2, 1)
      // gives half extents of 2 m and 0.5 m.
      b2Vec2 ex = map(col.offset + Vec2{box.size.x * 0.5f, 0}) - centre;
      b2Vec2 ey = map(col.offset + Vec2{0, box.size.y * 0.5f}) - centre;
      float angle = ex.LengthSquared() > 0 ? std::atan2(ex.y, ex.x) : 0.0f;
      b2PolygonShape shape;
      shape.SetAsBox(std::max(ex.Length(), kMinHalfExtent), std::max(ey.Length(), kMinHalfExtent), centre, angle);
      def.shape = &shape;
      c.fixtures.push_back(body->CreateFixture(&def));
      c.size = box.size;
      break;
    }
    case ShapeKind::Circle: {
      auto& circle = static_cast<CircleCollider&>(col);
      b2CircleShape shape;
      shape.m_p = map(col.offset);
      // A circle stays a circle under uneven scale by taking the larger factor: radius 10 at scale
      // (1, -3) is 30 units.
      shape.m_radius = std::fabs(circle.radius) * max_abs(s) * kMetresPerUnit;
      def.shape = &shape;
      c.fixtures.push_back(body->CreateFixture(&def));
      c.radius = circle.radius;
      break;
    }
    case ShapeKind::Edge: {
      auto& edge = static_cast<EdgeCollider&>(col);
      for (size_t i = 1; i < edge.points.size(); ++i) {
        b2Vec2 a = map(col.offset + edge.points[i - 1]), b = map(col.offset + edge.points[i]);
        if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
        b2EdgeShape shape;
        shape.SetTwoSided(a, b);
        def.shape = &shape;
        c.fixtures.push_back(body->CreateFixture(&def));
      }
      c.points = edge.points;
      break;
    }
  }
  // What the fixtures were built from. sync_collider() compares these copies with the component's
  // fields, so a field that shapes the fixtures needs a copy here and a test there.
  c.trigger = col.is_trigger;
  c.offset = col.offset;
  c.friction = col.friction;
  c.bounciness = col.bounciness;
  c.group = col.group;
  c.scale = s;
  // A collider on the body's own object moves with the body and needs no key. For a child the key
  // covers the links below the body, whose moves shift the shape within it.
  c.place_key = bo == &co ? 0 : pose_key(co, bo);
  c.force_rebuild = false;
  c.built = true;
  if (rb) apply_mass(*rb);
}

void PhysicsWorld::Impl::sync_body(Rigidbody::Impl& b) {
  if (!b.body) return;
  Rigidbody& rb = *b.owner;
  GameObject& o = rb.game_object();
  if (o.destroyed()) {
    destroy_body(b);
    return;
  }
  bool want = rb.is_active_and_enabled() && rb.simulated();
  if (b.body->IsEnabled() != want) b.body->SetEnabled(want);
  if (!want) return;
  uint64_t key = pose_key(o);
  // write_back() stamps the key after its own moves, so a difference here means that the object or
  // one of its parents was moved since, and Box2D's pose must give way.
  if (key != b.pose_key) {
    b.body->SetTransform(to_b2(o.position()), o.rotation() * kDeg2Rad);
    b.body->SetAwake(true);
    b.pose_key = key;
  }
  b.last_position = b.body->GetPosition();
  b.last_angle = b.body->GetAngle();
}

void PhysicsWorld::Impl::sync_collider(Collider::Impl& c) {
  Collider& col = *c.owner;
  if (!col.is_active_and_enabled()) {
    if (c.built || c.serial) switch_off(c);
    return;
  }
  GameObject& co = col.game_object();
  uint64_t skey = structure_key(co);
  Rigidbody::Impl* rb = c.rigidbody;
  // The walk up to find a rigidbody is repeated only when the parent chain changed or a body was
  // made or destroyed; otherwise the last one found still holds.
  if (!c.built || skey != c.structure_key || c.attach_epoch != attach_epoch) {
    Rigidbody* r = co.get_component_in_parent<Rigidbody>();
    rb = r && r->impl() && r->impl()->body ? r->impl() : nullptr;
    c.structure_key = skey;
    c.attach_epoch = attach_epoch;
  }
  bool rebuild = !c.built || c.force_rebuild || rb != c.rigidbody || col.is_trigger != c.trigger ||
                 !(col.offset == c.offset) || col.friction != c.friction || col.bounciness != c.bounciness ||
                 col.group != c.group || !(co.lossy_scale() == c.scale);
  if (!rebuild) {
    switch (c.kind) {
      case ShapeKind::Box: rebuild = !(static_cast<BoxCollider&>(col).size == c.size); break;
      case ShapeKind::Circle: rebuild = static_cast<CircleCollider&>(col).radius != c.radius; break;
      case ShapeKind::Edge: rebuild = static_cast<EdgeCollider&>(col).points != c.points; break;
    }
  }
  // A child moved relative to its body needs new fixtures, as their shapes are fixed in the body's
  // frame.
  if (!rebuild && rb && &rb->owner->game_object() != &co) rebuild = pose_key(co, &rb->owner->game_object()) != c.place_key;
  if (rebuild) {
    tear_down(c);
    build(c, rb);
    return;
  }
  if (c.own_body) {
    uint64_t key = pose_key(co);
    if (key != c.pose_key) {
      c.own_body->SetTransform(to_b2(co.position()), co.rotation() * kDeg2Rad);
      c.pose_key = key;
    }
  }
}

void PhysicsWorld::Impl::sync() {
  // Bodies first: colliders attach to them.
  for (size_t i = 0; i < bodies.size(); ++i) sync_body(*bodies[i]);
  for (size_t i = 0; i < colliders.size(); ++i) sync_collider(*colliders[i]);
}

void PhysicsWorld::Impl::park_still_bodies() {
  for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() != b2_kinematicBody) continue;
    // A kinematic body at rest with only triggers can sleep, as pairs between such bodies are
    // found by find_undynamic_pairs() and not by contacts. One that moves or has a solid fixture
    // is kept awake.
    bool still = b->GetAngularVelocity() == 0 && b->GetLinearVelocity() == b2Vec2(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f && still; f = f->GetNext()) still = f->IsSensor();
    // Contacts with dynamic bodies still update: those bodies are always awake.
    if (b->IsAwake() == still) b->SetAwake(!still);
  }
}

void PhysicsWorld::Impl::write_back() {
  for (Rigidbody::Impl* b : bodies) {
    if (!b->body || !b->body->IsEnabled() || b->body->GetType() == b2_staticBody) continue;
    b2Vec2 p = b->body->GetPosition();
    float a = b->body->GetAngle();
    // An exact comparison: a body the step did not move leaves its object's transform untouched,
    // without rounding from the trip through metres.
    if (p == b->last_position && a == b->last_angle) continue;
    GameObject& o = b->owner->game_object();
    o.set_position(from_b2(p));
    o.set_rotation(a * kRad2Deg);
    b->pose_key = pose_key(o);  // not a move by code
    b->last_position = p;
    b->last_angle = a;
  }
}

// Sort and sweep over the tight boxes of fixtures on enabled bodies that are not dynamic: these
// are few, and querying Box2D's tree from each costs more (its fattened boxes of long edges cover
// most of it).
void PhysicsWorld::Impl::find_undynamic_pairs(std::vector<TriggerPair>& out) {
  sweep.clear();
  bool any_trigger = false;
  for (Collider::Impl* c : colliders) {
    if (!c->built || !c->body->IsEnabled() || c->body->GetType() == b2_dynamicBody) continue;
    any_trigger = any_trigger || c->trigger;
    for (b2Fixture* f : c->fixtures) sweep.push_back({f->GetAABB(0), f, c});
  }
  if (!any_trigger) return;
  std::sort(sweep.begin(), sweep.end(),
            [](const SweepEntry& a, const SweepEntry& b) { return a.box.lowerBound.x < b.box.lowerBound.x; });
  for (size_t i = 0; i < sweep.size(); ++i) {
    const SweepEntry& a = sweep[i];
    // The sweep is sorted by left edge, so the inner loop can stop at the first box that starts
    // right of a. If a spans 0 to 2 and others start at 1, 2 and 3, the third is not tested, nor
    // those after it.
    for (size_t j = i + 1; j < sweep.size() && sweep[j].box.lowerBound.x <= a.box.upperBound.x; ++j) {
      const SweepEntry& b = sweep[j];
      if ((!a.collider->trigger && !b.collider->trigger) || a.collider == b.collider) continue;
      if (a.collider->group != 0 && a.collider->group == b.collider->group) continue;
      if (a.fixture->GetBody() == b.fixture->GetBody() || !b2TestOverlap(a.box, b.box)) continue;
      if (b2TestOverlap(a.fixture->GetShape(), 0, b.fixture->GetShape(), 0, a.fixture->GetBody()->GetTransform(),
                        b.fixture->GetBody()->GetTransform()))
        out.push_back(make_pair(*a.collider, *b.collider));
    }
  }
}

void PhysicsWorld::Impl::collect_sensor_pairs(std::vector<TriggerPair>& out) {
  for (b2Contact* k = world.GetContactList(); k; k = k->GetNext()) {
    // Box2D lists a contact as soon as the enlarged boxes meet; only touching shapes count. It
    // makes no contacts between two bodies that are not dynamic, which is the gap
    // find_undynamic_pairs() fills.
    if (!k->IsTouching()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    if (!fa->IsSensor() && !fb->IsSensor()) continue;
    Collider::Impl* a = impl_of(fa);
    Collider::Impl* b = impl_of(fb);
    if (a && b && a != b) out.push_back(make_pair(*a, *b));
  }
}

// Calls one side's hooks on the collider's object and, if it is another one, on its rigidbody's
// object. Returns false only when a hook has ended the world, after which the caller must not
// touch anything of it.
bool PhysicsWorld::Impl::deliver_side(Hook h, Collider& self, uint64_t self_serial, Collider& other,
                                      uint64_t other_serial) {
  GameObject* targets[2] = {&self.game_object(), nullptr};
  // The body a live collider is built on names its rigidbody; look it up only once it is gone.
  const Collider::Impl* ci = self.impl();
  Rigidbody* rb = ci && ci->built ? (ci->rigidbody ? ci->rigidbody->owner : nullptr) : self.attached_rigidbody();
  if (rb && &rb->game_object() != targets[0]) targets[1] = &rb->game_object();
  std::weak_ptr<char> still = alive;
  for (GameObject* t : targets) {
    if (!t) continue;
    // Components added by a hook wait for the next contact.
    size_t n = t->components().size();
    for (size_t i = 0; i < n; ++i) {
      if (t->destroyed() || !t->active_in_hierarchy()) break;
      // An earlier hook may have switched either collider off. Enter and stay then stop, while
      // exits go on, since being switched off is itself one cause of an exit.
      if (h != Hook::Exit && (!live(self, self_serial) || !live(other, other_serial))) return true;
      Component* comp = t->components()[i].get();
      if (!comp->enabled()) continue;
      switch (h) {
        case Hook::Enter: comp->on_trigger_enter(other); break;
        case Hook::Stay: comp->on_trigger_stay(other); break;
        case Hook::Exit: comp->on_trigger_exit(other); break;
      }
      if (still.expired()) return false;
    }
  }
  return true;
}

bool PhysicsWorld::Impl::deliver(Hook h, TriggerPair& p) {
  if (h == Hook::Exit) {
    // Exits go only to a side that was told of the contact before.
    if (p.told_a && !deliver_side(h, *p.a, p.sa, *p.b, p.sb)) return false;
    return !p.told_b || deliver_side(h, *p.b, p.sb, *p.a, p.sa);
  }
  // Dropped if either side was switched off or destroyed before its turn.
  if (!live(*p.a, p.sa) || !live(*p.b, p.sb)) return true;
  // Set before the hook runs: if a's enter switches b off, b is not told, and later a gets its
  // exit while b gets none.
  p.told_a = true;
  if (!deliver_side(h, *p.a, p.sa, *p.b, p.sb)) return false;
  if (!live(*p.a, p.sa) || !live(*p.b, p.sb)) return true;
  p.told_b = true;
  return deliver_side(h, *p.b, p.sb, *p.a, p.sa);
}

bool PhysicsWorld::Impl::flush_exits() {
  std::vector<TriggerPair> gone;
  for (;;) {
    // stable_partition keeps pairs sorted, which the merge in run_step() needs.
    auto still = std::stable_partition(pairs.begin(), pairs.end(),
                                       [](const TriggerPair& p) { return live(*p.a, p.sa) && live(*p.b, p.sb); });
    if (still == pairs.end()) return true;
    gone.assign(still, pairs.end());
    pairs.erase(still, pairs.end());
    // Exit hooks may switch off more colliders: go round again.
    for (TriggerPair& p : gone)
      if (!deliver(Hook::Exit, p)) return false;
  }
}

// Drops pairs without sending exits: the caller is being destroyed, and the pairs hold plain
// pointers to it.
void PhysicsWorld::Impl::forget(const Collider* c) {
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [c](const TriggerPair& p) { return p.a == c || p.b == c; }),
              pairs.end());
}

void PhysicsWorld::Impl::run_step(float dt) {
  sync();
  // Box2D decides sensor contacts from the poses at the start of its step; test the pairs it
  // skips on the same poses.
  current.clear();
  find_undynamic_pairs(current);
  park_still_bodies();
  world.Step(dt, 8, 3);
  // Written back before any hook runs, so the hooks see objects where the step has put them.
  write_back();
  collect_sensor_pairs(current);
  std::sort(current.begin(), current.end());
  current.erase(std::unique(current.begin(), current.end()), current.end());

  // Exits first, so an object that leaves one zone for another ends in the right one.
  std::vector<TriggerPair> exits;
  std::vector<size_t> enters, stays;
  size_t i = 0, j = 0;
  // Walks two sorted lists side by side. With (1, 2) and (1, 3) from the last step and (1, 3) and
  // (2, 3) now, (1, 2) exits, (1, 3) stays and (2, 3) enters.
  while (i < pairs.size() || j < current.size()) {
    if (j == current.size() || (i < pairs.size() && pairs[i] < current[j])) {
      exits.push_back(pairs[i++]);
    } else if (i == pairs.size() || current[j] < pairs[i]) {
      enters.push_back(j++);
    } else {
      // The flags are carried into the new list, so that a later exit still knows which sides were
      // told.
      current[j].told_a = pairs[i].told_a;
      current[j].told_b = pairs[i].told_b;
      stays.push_back(j++);
      ++i;
    }
  }
  pairs.swap(current);
  // Hooks never free colliders during a step, so these stay valid; only the world itself may go.
  for (TriggerPair& p : exits)
    if (!deliver(Hook::Exit, p)) return;
  for (size_t k : enters)
    if (!deliver(Hook::Enter, pairs[k])) return;
  for (size_t k : stays)
    if (!deliver(Hook::Stay, pairs[k])) return;
  // A pair whose enter was dropped on both sides never began.
  pairs.erase(std::remove_if(pairs.begin(), pairs.end(), [](const TriggerPair& p) { return !p.told_a && !p.told_b; }),
              pairs.end());
  // Ends at once the pairs whose colliders a hook has just switched off, rather than at the next
  // step.
  flush_exits();
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::set_gravity(Vec2 g) {
  impl_->gravity = g;
  impl_->world.SetGravity(to_b2(g));
}

void PhysicsWorld::step(float dt) {
  Impl& w = *impl_;
  if (w.stepping || dt <= 0) return;  // a hook stepping again would nest inside the delivery
  w.stepping = true;
  // If a hook ends the world, w is gone by the time run_step() returns, so the flag is reset only
  // while the token lives.
  std::weak_ptr<char> still = w.alive;
  w.run_step(dt);
  if (!still.expired()) w.stepping = false;
}

std::vector<Collider*> PhysicsWorld::query_point(Vec2 world) const {
  std::vector<Collider*> out;
  // Tests the components against their transforms, not Box2D's shapes, so a move made since the
  // last step already counts. The collider created last comes first.
  for (Collider::Impl* c : impl_->colliders) {
    Collider& col = *c->owner;
    if (col.is_active_and_enabled() && col.overlaps_point(world)) out.push_back(&col);
  }
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->creation_index() > b->creation_index(); });
  return out;
}

// Counts the bodies made for colliders without a rigidbody as well.
size_t PhysicsWorld::body_count() const { return size_t(impl_->world.GetBodyCount()); }

// ---- Rigidbody ----

void Rigidbody::ImplDeleter::operator()(Impl* p) const { delete p; }

Rigidbody::~Rigidbody() {
  if (impl_ && impl_->world) {
    impl_->world->destroy_body(*impl_);
    impl_->world->remove(*impl_);
  }
}

// Setters called before this only store their value; the body definition picks them up here. The
// pose key is stamped to match, so the first sync does not place the body again.
void Rigidbody::awake() {
  PhysicsWorld::Impl& w = scene().physics().impl();
  impl_.reset(new Impl);
  impl_->owner = this;
  GameObject& o = game_object();
  b2BodyDef def;
  def.type = type_ == BodyType::Dynamic ? b2_dynamicBody : type_ == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
  def.position = to_b2(o.position());
  def.angle = o.rotation() * kDeg2Rad;
  def.gravityScale = gravity_scale_;
  def.fixedRotation = fixed_rotation_;
  def.linearDamping = linear_damping_;
  def.enabled = simulated_ && is_active_and_enabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(impl_.get());
  impl_->body = w.world.CreateBody(&def);
  impl_->pose_key = pose_key(o);
  impl_->last_position = def.position;
  impl_->last_angle = def.angle;
  w.add(*impl_);
  w.apply_mass(*impl_);
  ++w.attach_epoch;  // colliders here and below move onto this body
}

void Rigidbody::on_enable() {}
void Rigidbody::on_disable() {}  // the next step disables the body

void Rigidbody::on_destroy() {
  if (impl_ && impl_->world) impl_->world->destroy_body(*impl_);
}

void Rigidbody::set_type(BodyType t) {
  type_ = t;
  if (!impl_ || !impl_->body) return;
  // SetType() resets the mass from the fixtures, whose density is 0, so the component's mass must
  // be applied again.
  impl_->body->SetType(t == BodyType::Dynamic ? b2_dynamicBody : t == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody);
  impl_->world->apply_mass(*impl_);
}

void Rigidbody::set_gravity_scale(float s) {
  gravity_scale_ = s;
  if (impl_ && impl_->body) impl_->body->SetGravityScale(s);
}

float Rigidbody::mass() const { return mass_; }

void Rigidbody::set_mass(float kg) {
  mass_ = kg;
  if (impl_ && impl_->body) impl_->world->apply_mass(*impl_);
}

void Rigidbody::set_fixed_rotation(bool on) {
  fixed_rotation_ = on;
  if (!impl_ || !impl_->body) return;
  impl_->body->SetFixedRotation(on);  // resets the mass from the fixtures
  impl_->world->apply_mass(*impl_);
}

void Rigidbody::set_linear_damping(float d) {
  linear_damping_ = d;
  if (impl_ && impl_->body) impl_->body->SetLinearDamping(d);
}

Vec2 Rigidbody::velocity() const { return impl_ && impl_->body ? from_b2(impl_->body->GetLinearVelocity()) : Vec2{}; }

// Unlike the damping or gravity scale, a velocity is not stored: set before awake() or after the
// body is gone, it is lost.
void Rigidbody::set_velocity(Vec2 v) {
  if (impl_ && impl_->body) impl_->body->SetLinearVelocity(to_b2(v));
}

float Rigidbody::angular_velocity() const {
  return impl_ && impl_->body ? impl_->body->GetAngularVelocity() * kRad2Deg : 0.0f;
}

void Rigidbody::set_angular_velocity(float deg_per_s) {
  if (impl_ && impl_->body) impl_->body->SetAngularVelocity(deg_per_s * kDeg2Rad);
}

// Impulse in kg*units/s is 1/100 of Box2D's kg*m/s; so is force.
void Rigidbody::add_impulse(Vec2 impulse) {
  if (impl_ && impl_->body) impl_->body->ApplyLinearImpulseToCenter(to_b2(impulse), true);
}

void Rigidbody::add_force(Vec2 force) {
  if (impl_ && impl_->body) impl_->body->ApplyForceToCenter(to_b2(force), true);
}

// The angular velocity changes by impulse / inertia in deg/s, inertia in kg*units^2.
void Rigidbody::add_torque_impulse(float impulse) {
  // Inertia in units squared needs the factor twice. With 10000 kg*units^2, which is 1 kg*m^2, an
  // impulse of 10000 changes the spin by 1 degree per second.
  if (impl_ && impl_->body)
    impl_->body->ApplyAngularImpulse(impulse * kDeg2Rad * kMetresPerUnit * kMetresPerUnit, true);
}

void Rigidbody::set_simulated(bool on) { simulated_ = on; }  // applied at the next step

// ---- Collider ----

void Collider::ImplDeleter::operator()(Impl* p) const { delete p; }

// The pairs and the world's list hold plain pointers to this collider, so both must drop it before
// it is freed.
Collider::~Collider() {
  if (impl_ && impl_->world) {
    impl_->world->tear_down(*impl_);
    impl_->world->forget(this);
    impl_->world->remove(*impl_);
  }
}

void Collider::awake() {
  impl_.reset(new Impl);
  impl_->owner = this;
  impl_->kind = kind_of(*this);
  scene().physics().impl().add(*impl_);
}

void Collider::on_enable() {}  // built at the next step, after the caller has set its fields

void Collider::on_disable() {
  if (impl_ && impl_->world) impl_->world->switch_off(*impl_);  // pairs end at the next step
}

void Collider::on_destroy() {
  if (!impl_ || !impl_->world) return;
  impl_->world->switch_off(*impl_);
  impl_->world->forget(this);
}

// Forces new fixtures at the next step even if no compared field has changed. The serial stays, so
// running contacts go on.
void Collider::refresh() {
  if (impl_) impl_->force_rebuild = true;
}

Rigidbody* Collider::attached_rigidbody() const { return game_object().get_component_in_parent<Rigidbody>(); }

bool Collider::overlaps_point(Vec2 world) const {
  const GameObject& o = game_object();
  switch (impl_ ? impl_->kind : kind_of(*this)) {
    case ShapeKind::Box: {
      auto& box = static_cast<const BoxCollider&>(*this);
      // Undoing the transform turns the test into one against an upright box, whatever the
      // object's rotation.
      Vec2 l = o.inverse_transform_point(world) - offset;
      return std::fabs(l.x) <= std::fabs(box.size.x) * 0.5f && std::fabs(l.y) <= std::fabs(box.size.y) * 0.5f;
    }
    case ShapeKind::Circle: {
      auto& circle = static_cast<const CircleCollider&>(*this);
      float r = std::fabs(circle.radius) * max_abs(o.lossy_scale());
      return (world - o.transform_point(offset)).length_sq() <= r * r;
    }
    case ShapeKind::Edge: {
      auto& edge = static_cast<const EdgeCollider&>(*this);
      if (edge.points.size() == 1) return Vec2::distance(world, o.transform_point(offset + edge.points[0])) <= kEdgeBand;
      for (size_t i = 1; i < edge.points.size(); ++i)
        if (dist_to_segment(world, o.transform_point(offset + edge.points[i - 1]), o.transform_point(offset + edge.points[i])) <=
            kEdgeBand)
          return true;
      return false;
    }
  }
  return false;
}

Rect Collider::world_bounds() const {
  const GameObject& o = game_object();
  // Starts inside out, so the first point sets both corners, and with no point lo stays above hi,
  // the case caught at the end.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  auto grow = [&](Vec2 p, float pad) {
    lo = {std::min(lo.x, p.x - pad), std::min(lo.y, p.y - pad)};
    hi = {std::max(hi.x, p.x + pad), std::max(hi.y, p.y + pad)};
  };
  switch (impl_ ? impl_->kind : kind_of(*this)) {
    case ShapeKind::Box: {
      Vec2 h = static_cast<const BoxCollider&>(*this).size * 0.5f;
      // A turned box gives the upright box around its corners: 2 by 2 at 45 degrees becomes about
      // 2.83 by 2.83.
      for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
        grow(o.transform_point(offset + corner), 0);
      break;
    }
    case ShapeKind::Circle:
      grow(o.transform_point(offset), std::fabs(static_cast<const CircleCollider&>(*this).radius) * max_abs(o.lossy_scale()));
      break;
    case ShapeKind::Edge:
      for (Vec2 p : static_cast<const EdgeCollider&>(*this).points) grow(o.transform_point(offset + p), kEdgeBand);
      break;
  }
  if (lo.x > hi.x) return Rect{o.position().x, o.position().y, 0, 0};  // an edge with no points
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace core
