// The physics layer through a real engine and scene: units, bodies, triggers, hit tests.
#include "core/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/physics_impl.h"

namespace core {
namespace {

// Every trigger call, as "receiver what other", plus calls that must never happen.
struct Log {
  // In order of delivery. Tests about order read this directly, because frame_log() returns a
  // sorted copy.
  std::vector<std::string> lines;
  int bad_calls = 0;  // to a destroyed or inactive object
};

// Records the trigger calls its object receives and can run a test's hook from inside an enter
// call, which is how the tests change the world in the middle of a delivery.
class Probe : public Component {
 public:
  explicit Probe(Log* log) : log_(log) {}
  // Empty unless a test sets it. It runs after the call has been logged, so the line is kept even
  // when the hook destroys an object.
  std::function<void(Probe&, Collider&)> on_enter;
  // Counts the physics steps really taken, so that expected speeds and distances rest on steps and
  // not on an assumed number per frame.
  int fixed_steps = 0;

  void fixed_update() override { ++fixed_steps; }
  void on_trigger_enter(Collider& other) override {
    note("enter", other);
    if (on_enter) on_enter(*this, other);
  }
  void on_trigger_stay(Collider& other) override { note("stay", other); }
  void on_trigger_exit(Collider& other) override { note("exit", other); }

 private:
  void note(const char* what, Collider& other) {
    // Judged at the moment of delivery; by the end of the frame the object could have changed
    // state or been freed.
    if (game_object().destroyed() || !game_object().active_in_hierarchy() || !enabled()) ++log_->bad_calls;
    log_->lines.push_back(game_object().name() + " " + what + " " + other.game_object().name());
  }
  Log* log_;
};

// Destroys its object from update(), the way game code usually does.
class DestroyInUpdate : public Component {
 public:
  // Off at first, so that a test can let a contact form before the object is destroyed.
  bool armed = false;
  void update() override {
    if (armed) game_object().destroy();
  }
};

// CodeMoved is an object with a collider and no Rigidbody, placed by setting its transform.
enum class Kind { Dynamic, Kinematic, CodeMoved, Static };
// The result also goes into object names and test names, and GoogleTest accepts only letters,
// digits and underscores in the latter, so keep each name to one plain word.
const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Dynamic: return "Dynamic";
    case Kind::Kinematic: return "Kinematic";
    case Kind::CodeMoved: return "CodeMoved";
    case Kind::Static: return "Static";
  }
  return "?";
}

class PhysicsTest : public ::testing::Test {
 protected:
  // The scene has no build steps, so each test starts with an empty world and creates what it
  // needs.
  PhysicsTest() {
    engine_.register_scene(0, "physics", [] { return std::vector<SceneBuildStep>{}; });
    engine_.load_scene(0);
  }

  Scene& scene() { return engine_.scene(); }
  PhysicsWorld& physics() { return scene().physics(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.frame(kFixedFrameNs);
  }
  // Runs one frame and returns the trigger calls made in it, sorted.
  std::vector<std::string> frame_log() {
    // Calls logged before this frame, for instance by an earlier frames(), must not count towards
    // it.
    log_.lines.clear();
    engine_.frame(kFixedFrameNs);
    auto lines = log_.lines;
    // The order between pairs and between the two sides of a pair is not part of what these tests
    // expect, so lines are compared in sorted order. As "enter" sorts before "exit", a result from
    // here says nothing about which came first.
    std::sort(lines.begin(), lines.end());
    log_.lines.clear();
    return lines;
  }

  // An object of the given kind with a probe; dynamic ones float (gravity scale 0).
  GameObject& make(const std::string& name, Kind kind, Vec2 pos) {
    GameObject& o = scene().create(name);
    o.set_position(pos);
    // A code-moved object is the one kind that gets no Rigidbody; its collider alone brings it
    // into the physics world.
    if (kind != Kind::CodeMoved) {
      auto& rb = o.add_component<Rigidbody>();
      rb.set_type(kind == Kind::Dynamic ? BodyType::Dynamic : kind == Kind::Kinematic ? BodyType::Kinematic : BodyType::Static);
      rb.set_gravity_scale(0);
    }
    o.add_component<Probe>(&log_);
    return o;
  }
  // Fields set after add_component, as game code does; the layer must pick them up.
  BoxCollider& box(GameObject& o, Vec2 size, bool trigger) {
    auto& c = o.add_component<BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    return c;
  }
  CircleCollider& circle(GameObject& o, float r, bool trigger) {
    auto& c = o.add_component<CircleCollider>();
    c.radius = r;
    c.is_trigger = trigger;
    return c;
  }

  // The libraries stand before the engine because it is handed their addresses: members are built
  // in this order and destroyed in reverse, so both outlive it.
  SpriteLibrary sprites_;
  ClipLibrary clips_;
  // The lambda is called on the spot, as the services must be filled in before the Engine
  // constructor receives them.
  Engine engine_{[this] {
    EngineServices s;
    s.sprites = &sprites_;
    s.clips = &clips_;
    return s;
  }()};
  Log log_;
};

using Lines = std::vector<std::string>;

// ---- Units ----

class GravityTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

// Compares a falling body with the closed form of the integrator, using the number of steps the
// probe counted.
TEST_P(GravityTest, FallsAtNinePointEightOneUnitsPerSecondSquaredTimesScale) {
  const float k = GetParam();
  GameObject& o = scene().create("faller");
  auto& rb = o.add_component<Rigidbody>();
  rb.set_gravity_scale(k);
  circle(o, 10, false);
  auto& probe = o.add_component<Probe>(&log_);
  frames(60);
  const int n = probe.fixed_steps;
  // With few or no steps the expected values would be close to zero and the checks below would
  // prove little.
  ASSERT_GT(n, 50);
  const float h = kPhysicsStep, g = 9.81f * k;
  // The margin is relative plus a small fixed part; with gravity scale 0 the relative part is zero
  // and only the fixed one remains.
  EXPECT_NEAR(rb.velocity().y, -g * h * n, 1e-3f * g * h * n + 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-5f);
  // Semi-implicit Euler, written back into the object's transform.
  const float y = -g * h * h * float(n * (n + 1)) / 2.0f;
  // Speed is updated before position, so step i moves the body by i times g*h*h. After 3 steps
  // that is 1 + 2 + 3 = 6 units of g*h*h, the same as 3 * 4 / 2.
  EXPECT_NEAR(o.position().y, y, 1e-3f * std::fabs(y) + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Scales, GravityTest, ::testing::Values(1.0f, 0.5f, 3.0f, 0.0f));

// Gravity is swapped for a sideways pull, so speed must build up along x and stay zero along y.
// The object has no collider: a Rigidbody alone is enough to be moved.
TEST_F(PhysicsTest, WorldGravityIsInUnitsAndCanChange) {
  EXPECT_EQ(physics().gravity(), (Vec2{0, -9.81f}));
  physics().set_gravity({20, 0});
  GameObject& o = scene().create("pushed");
  auto& rb = o.add_component<Rigidbody>();
  auto& probe = o.add_component<Probe>(&log_);
  frames(30);
  EXPECT_NEAR(rb.velocity().x, 20.0f * kPhysicsStep * float(probe.fixed_steps), 1e-3f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f);
}

struct ImpulseCase {
  float mass;
  Vec2 collider;  // box size: the mass must not depend on it
  Vec2 impulse;
};

// GoogleTest finds this by argument lookup and prints the case readably when a test fails.
void PrintTo(const ImpulseCase& c, std::ostream* os) {
  *os << c.mass << " kg, box " << c.collider.x << "x" << c.collider.y << ", impulse (" << c.impulse.x << ", " << c.impulse.y << ")";
}

class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<ImpulseCase> {};

// A mass of 2 and an impulse of (30, 60) must give (15, 30), although that case has a 400 by 300
// box.
TEST_P(ImpulseTest, ChangesVelocityByImpulseOverMass) {
  const ImpulseCase c = GetParam();
  GameObject& o = scene().create("kicked");
  auto& rb = o.add_component<Rigidbody>();
  rb.set_gravity_scale(0);
  rb.set_mass(c.mass);
  box(o, c.collider, false);  // built at the next step, after the mass was set
  frames(2);
  // Box2D normally works out a body's mass from the area and density of its shapes, so the mass
  // that was set has to survive the building of the box.
  EXPECT_FLOAT_EQ(rb.mass(), c.mass);
  // The new velocity is read back without a frame in between: an impulse acts at once and not at
  // the next step.
  rb.add_impulse(c.impulse);
  Vec2 want = c.impulse / c.mass;
  EXPECT_NEAR(rb.velocity().x, want.x, 1e-3f * std::fabs(want.x) + 1e-4f);
  EXPECT_NEAR(rb.velocity().y, want.y, 1e-3f * std::fabs(want.y) + 1e-4f);
  // It keeps that speed (no gravity, no damping) and moves by it.
  Vec2 start = o.position();
  frames(60);
  EXPECT_NEAR(rb.velocity().x, want.x, 1e-3f * std::fabs(want.x) + 1e-4f);
  // Sixty frames are one second, so the distance travelled equals the velocity in number. The 5%
  // leaves room for a step more or less, which is under 2%.
  EXPECT_NEAR(o.position().x - start.x, want.x, 0.05f * std::fabs(want.x) + 0.01f);
  EXPECT_NEAR(o.position().y - start.y, want.y, 0.05f * std::fabs(want.y) + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest,
                         ::testing::Values(ImpulseCase{1.0f, {10, 10}, {30, 60}}, ImpulseCase{2.0f, {400, 300}, {30, 60}},
                                           ImpulseCase{0.25f, {2, 2}, {-5, 0}}, ImpulseCase{5.0f, {100, 20}, {0, 1000}}));

TEST_F(PhysicsTest, VelocityIsInUnitsPerSecondAndMovesTheObject) {
  GameObject& o = scene().create("runner");
  auto& rb = o.add_component<Rigidbody>();
  rb.set_gravity_scale(0);
  circle(o, 5, false);
  // Set before a frame has run and read back on the next line, so the value must hold even before
  // the first step.
  rb.set_velocity({600, -120});
  EXPECT_NEAR(rb.velocity().x, 600.0f, 1e-3f);
  frames(30);  // half a second
  EXPECT_NEAR(o.position().x, 300.0f, 1.0f);
  EXPECT_NEAR(o.position().y, -60.0f, 1.0f);
  // Angles are in degrees: 90 degrees a second for 60 frames is a quarter turn.
  rb.set_angular_velocity(90);
  frames(60);
  EXPECT_NEAR(rb.angular_velocity(), 90.0f, 0.01f);
  EXPECT_NEAR(o.rotation(), 90.0f, 2.0f);
}

// ---- Triggers between every kind of body ----

struct TriggerCase {
  Kind zone;        // a trigger
  Kind visitor;
  // False makes the visitor solid. One trigger in a pair is enough for the calls, so the expected
  // lines are the same either way.
  bool visitor_trigger;
  bool move_zone;   // which side code moves in and out
};

// Gives names such as "StaticZone_DynamicSolid_ZoneMoves". GoogleTest needs them unique, which
// holds because each of the four fields goes into the name.
std::string case_name(const ::testing::TestParamInfo<TriggerCase>& info) {
  const TriggerCase& c = info.param;
  return std::string(kind_name(c.zone)) + "Zone_" + kind_name(c.visitor) + (c.visitor_trigger ? "Trigger" : "Solid") +
         (c.move_zone ? "_ZoneMoves" : "_VisitorMoves");
}

// Four zone kinds, four visitor kinds, solid or trigger, and either side moving: 4 * 4 * 2 * 2 =
// 64 cases, including pairs in which neither side is dynamic.
std::vector<TriggerCase> all_trigger_cases() {
  std::vector<TriggerCase> out;
  for (Kind a : {Kind::Dynamic, Kind::Kinematic, Kind::CodeMoved, Kind::Static})
    for (Kind b : {Kind::Dynamic, Kind::Kinematic, Kind::CodeMoved, Kind::Static})
      for (bool trig : {false, true})
        for (bool move_zone : {false, true}) out.push_back({a, b, trig, move_zone});
  return out;
}

void PrintTo(const TriggerCase& c, std::ostream* os) {
  *os << kind_name(c.zone) << " zone, " << kind_name(c.visitor) << (c.visitor_trigger ? " trigger" : " solid")
      << (c.move_zone ? ", zone moves" : ", visitor moves");
}

class TriggerKindsTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerKindsTest, EnterOnceStayWhileOverlappingExitOnce) {
  const TriggerCase c = GetParam();
  GameObject& zone = make("zone", c.zone, {0, 0});
  box(zone, {100, 100}, true);
  GameObject& visitor = make("visitor", c.visitor, {400, 0});
  circle(visitor, 20, c.visitor_trigger);
  GameObject& mover = c.move_zone ? zone : visitor;
  // Whichever side moves, it ends far from the other: the visitor returns to x = 400, while the
  // zone goes to x = -400, as the visitor has stayed at 400.
  const Vec2 away = c.move_zone ? Vec2{-400, 0} : Vec2{400, 0};

  // Two quiet frames let the bodies come into being apart, so the enter that follows can only come
  // from the move.
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(frame_log(), Lines{});
  // The box reaches 50 from its centre and the circle 20 from its own, so an offset of 30 overlaps
  // well without the centres coinciding.
  mover.set_position(c.move_zone ? Vec2{400, 30} : Vec2{0, 30});
  // The frame of the enter must not report a stay as well; likewise the frame of the exit below
  // reports the exit alone.
  EXPECT_EQ(frame_log(), (Lines{"visitor enter zone", "zone enter visitor"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(frame_log(), (Lines{"visitor stay zone", "zone stay visitor"})) << i;
  mover.set_position(away);
  EXPECT_EQ(frame_log(), (Lines{"visitor exit zone", "zone exit visitor"}));
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(log_.bad_calls, 0);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, TriggerKindsTest, ::testing::ValuesIn(all_trigger_cases()), case_name);

TEST_F(PhysicsTest, LeavingOneZoneForAnotherInOneStepExitsFirst) {
  GameObject& a = make("a", Kind::Static, {0, 0});
  box(a, {100, 100}, true);
  GameObject& b = make("b", Kind::Static, {500, 0});
  box(b, {100, 100}, true);
  GameObject& hero = make("hero", Kind::Dynamic, {0, 0});
  circle(hero, 10, false);
  frames(2);
  hero.set_position({500, 0});
  // Drops the calls from entering a, so that only the jump is judged.
  log_.lines.clear();
  frames(1);
  // Read from the log in order of delivery: sorted, "hero enter b" would come before "hero exit a"
  // and hide the order under test.
  Lines hero_calls;
  // A match at position 0 keeps the lines hero received and drops those in which it is the other
  // side.
  for (auto& l : log_.lines)
    if (l.rfind("hero ", 0) == 0) hero_calls.push_back(l);
  EXPECT_EQ(hero_calls, (Lines{"hero exit a", "hero enter b"}));
}

// Colliders of one group never pair (a volley of shots); another group or none still does. Both
// the pairs Box2D finds (a dynamic side) and those the layer finds itself (neither dynamic).
TEST_F(PhysicsTest, ACollisionGroupNeverPairsWithItself) {
  for (Kind k : {Kind::Dynamic, Kind::CodeMoved}) {
    struct Member {
      const char* name;
      int16_t group;
    };
    // Group 0 means no group, so d pairs with the other three. Of the six possible pairs only a
    // with b is ruled out.
    for (Member m : {Member{"a", 1}, Member{"b", 1}, Member{"c", 2}, Member{"d", 0}}) {
      // The two sets stand 600 apart with a radius of 30, so a collider of one never touches the
      // other set and each kind is judged by itself.
      GameObject& o = make(std::string(m.name) + kind_name(k), k, {k == Kind::Dynamic ? 0.0f : 600.0f, 0});
      circle(o, 30, true).group = m.group;
    }
  }
  frames(1);
  Lines enters;
  for (auto& l : log_.lines)
    if (l.find(" enter ") != std::string::npos) enters.push_back(l);
  std::sort(enters.begin(), enters.end());
  Lines want;
  // Five pairs, two sides each and two kinds make 20 lines; an extra or a doubled enter would show
  // as a mismatch.
  for (Kind k : {Kind::Dynamic, Kind::CodeMoved}) {
    std::string n = kind_name(k);
    for (auto [x, y] : {std::pair{"a", "c"}, {"a", "d"}, {"b", "c"}, {"b", "d"}, {"c", "d"}}) {
      want.push_back(x + n + " enter " + y + n);
      want.push_back(y + n + " enter " + x + n);
    }
  }
  std::sort(want.begin(), want.end());
  EXPECT_EQ(enters, want);
}

// The shapes overlap from the start, so the empty log is due to neither side being a trigger and
// not to a lack of contact.
TEST_F(PhysicsTest, TwoSolidsReportNoTriggerCalls) {
  GameObject& a = make("a", Kind::CodeMoved, {0, 0});
  box(a, {100, 100}, false);
  GameObject& b = make("b", Kind::Dynamic, {30, 0});
  circle(b, 10, false);
  frames(5);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(PhysicsTest, ColliderOnAChildOfARigidbodyIsPartOfItsBodyAndTellsBoth) {
  GameObject& hero = make("hero", Kind::Dynamic, {0, 300});
  hero.get_component<Rigidbody>()->set_gravity_scale(100);  // 981 units/s^2
  GameObject& hit_zone = scene().create("hit_zone", &hero);
  // Puts the zone at (50, 300) in the world, straight above the bird; the hero itself has no
  // collider and can only meet the bird through its child.
  hit_zone.set_local_position({50, 0});
  hit_zone.add_component<Probe>(&log_);
  box(hit_zone, {20, 20}, true);
  GameObject& bird = make("bird", Kind::CodeMoved, {50, 0});
  circle(bird, 5, true);

  // The child falls with the body: it is a fixture, not a body of its own.
  frames(40);
  // Forty frames are two thirds of a second, a fall of roughly 218 units: well below 250, yet
  // still clear of the bird.
  EXPECT_LT(hero.position().y, 250.0f);
  EXPECT_NEAR(hit_zone.position().x, 50.0f, 0.01f);
  EXPECT_NEAR(hit_zone.position().y, hero.position().y, 0.01f);
  EXPECT_EQ(physics().body_count(), 2u);  // the hero's and the bird's
  // It reaches the bird: the zone's object and the rigidbody's object both hear of it.
  int entered = 0;
  // Runs until the frame in which the enter arrives, with a limit so that a missed contact ends in
  // a failure and not in an endless loop.
  for (int i = 0; i < 120 && entered == 0; ++i) {
    auto lines = frame_log();
    entered = int(std::count(lines.begin(), lines.end(), "hero enter bird"));
    if (entered) {
      // The bird gets a single call, naming the object that holds the collider, even though two
      // objects are told on the other side.
      EXPECT_EQ(lines, (Lines{"bird enter hit_zone", "hero enter bird", "hit_zone enter bird"}));
    }
  }
  EXPECT_EQ(entered, 1);
}

TEST_F(PhysicsTest, ColliderAddedBeforeItsRigidbodyMovesOntoIt) {
  GameObject& o = scene().create("late");
  circle(o, 10, false);
  frames(2);  // a code-moved body of its own for now
  auto& rb = o.add_component<Rigidbody>();
  rb.set_gravity_scale(100);
  // Half a second at 981 units/s^2 is a fall of about 122 units, so -50 is passed easily if the
  // collider now belongs to the falling body.
  frames(30);
  EXPECT_LT(o.position().y, -50.0f);
  // A count of 2 would mean that the body the collider had on its own was left behind.
  EXPECT_EQ(physics().body_count(), 1u);
}

// ---- Switching off, deactivating, destroying ----

enum class Removal { DisableCollider, Deactivate, Destroy, Unsimulate };

// Unsimulate acts on a Rigidbody, so it may only be combined with a visitor kind that has one.
struct RemovalCase {
  Kind visitor;
  Removal removal;
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
  // Indexed by the enum's value, so the order must match Removal.
  const char* r[] = {"disable collider", "deactivate", "destroy", "unsimulate"};
  *os << kind_name(c.visitor) << " visitor, " << r[int(c.removal)];
}

class TriggerRemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

// Each way of taking a collider out of play must end the contact exactly once, and undoing it must
// begin a new contact with an enter and not resume with a stay.
TEST_P(TriggerRemovalTest, ExitReachesOnlyLiveActiveSides) {
  const RemovalCase c = GetParam();
  GameObject& zone = make("zone", Kind::Static, {0, 0});
  box(zone, {100, 100}, true);
  GameObject& visitor = make("visitor", c.visitor, {10, 0});
  Collider& vc = circle(visitor, 20, false);
  // They overlap from the start, so the first frame already brings the enter.
  EXPECT_EQ(frame_log(), (Lines{"visitor enter zone", "zone enter visitor"}));
  EXPECT_EQ(frame_log(), (Lines{"visitor stay zone", "zone stay visitor"}));

  switch (c.removal) {
    case Removal::DisableCollider: vc.set_enabled(false); break;
    case Removal::Deactivate: visitor.set_active(false); break;
    case Removal::Destroy: visitor.destroy(); break;
    case Removal::Unsimulate: visitor.get_component<Rigidbody>()->set_simulated(false); break;
  }
  // The visitor's own components hear only when its object is still active.
  const bool visitor_active = c.removal == Removal::DisableCollider || c.removal == Removal::Unsimulate;
  // A disabled collider or an unsimulated body leaves the object itself active, so its probe still
  // hears the exit; a deactivated or destroyed object is told nothing.
  Lines want = visitor_active ? Lines{"visitor exit zone", "zone exit visitor"} : Lines{"zone exit visitor"};
  EXPECT_EQ(frame_log(), want);
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(frame_log(), Lines{});

  // Guarded by case because after Destroy both visitor and vc refer to objects that have been
  // freed.
  if (c.removal == Removal::DisableCollider) vc.set_enabled(true);
  if (c.removal == Removal::Deactivate) visitor.set_active(true);
  if (c.removal == Removal::Unsimulate) visitor.get_component<Rigidbody>()->set_simulated(true);
  Lines back = c.removal == Removal::Destroy ? Lines{} : Lines{"visitor enter zone", "zone enter visitor"};
  EXPECT_EQ(frame_log(), back);
  EXPECT_EQ(log_.bad_calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Removals, TriggerRemovalTest,
                         ::testing::Values(RemovalCase{Kind::CodeMoved, Removal::DisableCollider},
                                           RemovalCase{Kind::CodeMoved, Removal::Deactivate},
                                           RemovalCase{Kind::CodeMoved, Removal::Destroy},
                                           RemovalCase{Kind::Dynamic, Removal::DisableCollider},
                                           RemovalCase{Kind::Dynamic, Removal::Deactivate},
                                           RemovalCase{Kind::Dynamic, Removal::Destroy},
                                           RemovalCase{Kind::Dynamic, Removal::Unsimulate}));

TEST_F(PhysicsTest, SwitchingOffAndOnBetweenStepsIsANewContact) {
  GameObject& zone = make("zone", Kind::Static, {0, 0});
  Collider& zc = box(zone, {100, 100}, true);
  make("visitor", Kind::CodeMoved, {0, 0});
  circle(*scene().find("visitor"), 10, false);
  EXPECT_EQ(frame_log().size(), 2u);
  // Both switches happen with no step between them, so comparing only the state at one step with
  // that at the next would see no change. The old contact must still end and a new one begin.
  zc.set_enabled(false);
  zc.set_enabled(true);
  EXPECT_EQ(frame_log(), (Lines{"visitor enter zone", "visitor exit zone", "zone enter visitor", "zone exit visitor"}));
}

// The destruction comes from update(), outside the physics step, while a contact is open.
TEST_F(PhysicsTest, ObjectDestroyedInUpdateGetsNoCallAndLeavesNothingDangling) {
  GameObject& zone = make("zone", Kind::Static, {0, 0});
  box(zone, {100, 100}, true);
  GameObject& visitor = make("visitor", Kind::Dynamic, {0, 0});
  circle(visitor, 10, true);
  auto& killer = visitor.add_component<DestroyInUpdate>();
  // Gives the pair time to enter and stay before the visitor is removed.
  frames(2);
  killer.armed = true;
  frames(1);  // destroyed in update and freed at the end of the frame
  EXPECT_EQ(scene().find_any("visitor"), nullptr);
  log_.lines.clear();
  frames(3);  // the stale pair must not be touched
  // With the space after it, the name matches only as the receiver; as the other side it ends the
  // line, so "zone exit visitor" is still allowed.
  for (const auto& l : log_.lines) EXPECT_EQ(l.find("visitor "), std::string::npos) << l;
  EXPECT_EQ(log_.bad_calls, 0);
}

// What the scene does before it frees destroyed objects: their partners hear the exit while
// the destroyed collider still exists.
class DestroyAndFlush : public Component {
 public:
  // Set by the test once the contact exists, and cleared on use, so the destruction and flush
  // happen in a single update.
  GameObject* victim = nullptr;
  void update() override {
    if (!victim) return;
    victim->destroy();
    victim = nullptr;
    // The victim is destroyed but not yet freed at this point, so the partner's exit call can
    // still be given a valid collider.
    scene().physics().impl().flush_exits();
  }
};

TEST_F(PhysicsTest, FlushBeforeFreeingTellsThePartnersOfObjectsDestroyedOutsidePhysics) {
  GameObject& zone = make("zone", Kind::Static, {0, 0});
  box(zone, {100, 100}, true);
  auto& killer = zone.add_component<DestroyAndFlush>();
  GameObject& visitor = make("visitor", Kind::Dynamic, {0, 0});
  circle(visitor, 10, true);
  frames(2);
  killer.victim = &visitor;
  // The step's stay comes first; the exit follows from update(), in the same frame.
  EXPECT_EQ(frame_log(), (Lines{"visitor stay zone", "zone exit visitor", "zone stay visitor"}));
  // The exit was already delivered by the flush, so the next step must not report it again.
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(log_.bad_calls, 0);
}

// ---- Hooks that change the world ----

TEST_F(PhysicsTest, EnterHookDestroyingAnotherVisitorDropsItsContact) {
  GameObject& zone = make("zone", Kind::Static, {0, 0});
  box(zone, {200, 200}, true);
  GameObject& first = make("first", Kind::CodeMoved, {-20, 0});
  circle(first, 10, false);
  GameObject& second = make("second", Kind::Dynamic, {20, 0});
  circle(second, 10, false);
  // A ref and not a plain reference, so the hook can ask whether the object is still there.
  Ref<GameObject> second_ref = second.ref();
  zone.get_component<Probe>()->on_enter = [&](Probe& self, Collider& other) {
    // The hook runs again when "spawned" enters a frame later; without this test that enter would
    // spawn yet another object.
    if (other.game_object().name() != "first") return;
    if (GameObject* s = second_ref.get()) s->destroy();
    // A new body right inside the zone, from inside the delivery.
    GameObject& spawned = self.scene().create("spawned");
    auto& rb = spawned.add_component<Rigidbody>();
    rb.set_gravity_scale(0);
    spawned.add_component<CircleCollider>(5.0f);
    spawned.add_component<Probe>(&log_);
  };
  // "second" was overlapping too, but was destroyed before its turn: no enter, and so no exit.
  EXPECT_EQ(frame_log(), (Lines{"first enter zone", "zone enter first"}));
  // A body created during delivery takes part from the next step on, so its enter arrives one
  // frame late, beside the ordinary stay of "first".
  EXPECT_EQ(frame_log(), (Lines{"first stay zone", "spawned enter zone", "zone enter spawned", "zone stay first"}));
  EXPECT_EQ(frame_log(), (Lines{"first stay zone", "spawned stay zone", "zone stay first", "zone stay spawned"}));
  EXPECT_EQ(log_.bad_calls, 0);
}

TEST_F(PhysicsTest, EnterHookDestroyingTheOtherEndsTheContactAtOnce) {
  GameObject& zone = make("zone", Kind::Static, {0, 0});
  box(zone, {200, 200}, true);
  GameObject& bird = make("bird", Kind::CodeMoved, {0, 0});
  circle(bird, 10, true);
  // Destroys the other side after the zone has been told and before the bird has, halfway through
  // the delivery of one contact.
  zone.get_component<Probe>()->on_enter = [](Probe&, Collider& other) { other.game_object().destroy(); };
  // The bird's side comes after the zone's and is dropped; the zone hears the exit.
  EXPECT_EQ(frame_log(), (Lines{"zone enter bird", "zone exit bird"}));
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(frame_log(), Lines{});
  EXPECT_EQ(log_.bad_calls, 0);
}

TEST_F(PhysicsTest, EnterHookSwitchingOffTheOtherColliderEndsTheContactAtOnce) {
  GameObject& zone = make("zone", Kind::Kinematic, {0, 0});
  box(zone, {200, 200}, true);
  GameObject& coin = make("coin", Kind::Dynamic, {0, 0});
  circle(coin, 10, false);
  // Unlike a destroyed object, the coin stays active and could still be called, so the missing
  // exit is down to its never having been told of an enter.
  zone.get_component<Probe>()->on_enter = [](Probe&, Collider& other) { other.set_enabled(false); };
  // The coin never had its enter, so it gets no exit either.
  EXPECT_EQ(frame_log(), (Lines{"zone enter coin", "zone exit coin"}));
  EXPECT_EQ(frame_log(), Lines{});
}

// ---- Solid collision ----

struct FloorCase {
  const char* name;
  bool edge;        // edge or box
  bool static_body;  // a static rigidbody, or a collider alone (moved by code)
};

void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

class SolidFloorTest : public PhysicsTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(SolidFloorTest, StopsAFallingDynamicBody) {
  const FloorCase c = GetParam();
  GameObject& floor = scene().create("floor");
  floor.set_position({0, -100});
  if (c.static_body) floor.add_component<Rigidbody>().set_type(BodyType::Static);
  if (c.edge) {
    // The middle point lies directly under the ball, so it lands on the joint between two
    // segments.
    floor.add_component<EdgeCollider>(std::vector<Vec2>{{-500, 0}, {0, 0}, {500, 0}});
  } else {
    // Moved down by half its height, so the top face lies at y = -100, level with the edge. A ball
    // of radius 20 then rests at -80 in each case.
    floor.add_component<BoxCollider>(Vec2{1000, 40}).offset = {0, -20};
  }
  GameObject& ball = scene().create("ball");
  ball.set_position({0, 200});
  auto& rb = ball.add_component<Rigidbody>();
  rb.set_gravity_scale(100);
  // From 200 down to -80 takes about 0.36 s at this speed and gravity, so 150 frames leave some
  // two seconds to settle.
  rb.set_velocity({0, -600});
  ball.add_component<CircleCollider>(20.0f);
  frames(150);
  // Resting on the floor's surface (Box2D keeps a skin of a unit or two).
  EXPECT_NEAR(ball.position().y, -80.0f, 3.0f);
  EXPECT_NEAR(rb.velocity().y, 0.0f, 20.0f);
  // The impact must not push the floor, whether it has a static rigidbody or is a collider alone.
  EXPECT_NEAR(floor.position().y, -100.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Floors, SolidFloorTest,
                         ::testing::Values(FloorCase{"StaticEdge", true, true}, FloorCase{"CodeMovedEdge", true, false},
                                           FloorCase{"StaticBox", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CodeMovesAreNotUndoneByTheStep) {
  GameObject& o = scene().create("teleported");
  auto& rb = o.add_component<Rigidbody>();
  rb.set_gravity_scale(0);
  rb.set_velocity({60, 0});
  circle(o, 5, false);
  // Lets the body exist and move first, so that it holds a position of its own which the next step
  // could write over the one set by code.
  frames(10);
  o.set_position({-300, 50});
  o.set_rotation(45);
  frames(1);
  // One frame at 60 units a second adds 1 to -300; the velocity itself is not touched by the jump.
  EXPECT_NEAR(o.position().x, -299.0f, 0.01f);  // moved on from where code put it
  EXPECT_NEAR(o.position().y, 50.0f, 0.01f);
  EXPECT_NEAR(o.rotation(), 45.0f, 0.01f);
  EXPECT_NEAR(rb.velocity().x, 60.0f, 1e-3f);
}

// ---- Point tests ----

TEST_F(PhysicsTest, QueryPointListsTopmostFirstAndSkipsOffColliders) {
  // The objects are made from back to front, and the later one is expected first in the result.
  // "off" and "hidden" would cover the points near the centre too, one with its collider disabled
  // and one inactive.
  GameObject& back = scene().create("back");
  box(back, {400, 400}, false);
  GameObject& middle = scene().create("middle");
  circle(middle, 100, true);
  GameObject& off = scene().create("off");
  box(off, {400, 400}, false).set_enabled(false);
  GameObject& hidden = scene().create("hidden");
  box(hidden, {400, 400}, false);
  hidden.set_active(false);
  GameObject& front = scene().create("front");
  front.set_position({50, 0});
  box(front, {40, 40}, false);

  auto names = [&](Vec2 p) {
    std::vector<std::string> out;
    for (Collider* c : physics().query_point(p)) out.push_back(c->game_object().name());
    return out;
  };
  // Asked before the first frame, so the answer cannot depend on the bodies having been built. At
  // x = 50 three shapes overlap; at -150 the circle of radius 100 is out of reach and only the big
  // box remains.
  EXPECT_EQ(names({50, 0}), (std::vector<std::string>{"front", "middle", "back"}));
  EXPECT_EQ(names({-150, 0}), (std::vector<std::string>{"back"}));
  EXPECT_EQ(names({500, 0}), (std::vector<std::string>{}));
  frames(1);  // and the same once the bodies exist
  EXPECT_EQ(names({50, 0}), (std::vector<std::string>{"front", "middle", "back"}));
}

struct PointCase {
  const char* name;
  int shape;  // 0 box 40x20, 1 circle r 10, 2 edge (0,0)-(100,0)
  Vec2 scale;
  float rotation;
  Vec2 point;  // relative to the object at (1000, 500)
  bool inside;
};

void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class OverlapsPointTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

// No frame is run: the point test and the bounds must follow the transform as it stands now.
TEST_P(OverlapsPointTest, FollowsTheObjectsTransform) {
  const PointCase c = GetParam();
  GameObject& o = scene().create("shape");
  o.set_position({1000, 500});
  o.set_local_scale(c.scale);
  o.set_rotation(c.rotation);
  Collider* col = nullptr;
  if (c.shape == 0) col = &o.add_component<BoxCollider>(Vec2{40, 20});
  if (c.shape == 1) col = &o.add_component<CircleCollider>(10.0f);
  if (c.shape == 2) col = &o.add_component<EdgeCollider>(std::vector<Vec2>{{0, 0}, {100, 0}});
  EXPECT_EQ(col->overlaps_point(Vec2{1000, 500} + c.point), c.inside);
  Rect b = col->world_bounds();
  // Checked in this direction only, because a point can lie within the bounding rectangle and
  // still be outside the shape.
  if (c.inside) {
    EXPECT_TRUE(b.contains(Vec2{1000, 500} + c.point));
  }
}

// For the box turned 90 degrees, (9, 19) becomes (19, -9) in its own axes, within the half sizes
// 20 and 10, while (19, 9) becomes (9, -19) and is out. A circle takes the larger scale, 10 * 3 =
// 30, so x = 29 is inside although x itself is not scaled. An edge has some thickness: 1 unit off
// the line counts, 10 does not.
INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapsPointTest,
    ::testing::Values(PointCase{"BoxInside", 0, {1, 1}, 0, {19, 9}, true}, PointCase{"BoxOutside", 0, {1, 1}, 0, {19, 11}, false},
                      PointCase{"BoxRotatedInside", 0, {1, 1}, 90, {9, 19}, true},
                      PointCase{"BoxRotatedOutside", 0, {1, 1}, 90, {19, 9}, false},
                      PointCase{"BoxScaledInside", 0, {2, 3}, 0, {39, 29}, true},
                      PointCase{"BoxScaledOutside", 0, {2, 3}, 0, {41, 0}, false},
                      PointCase{"BoxFlippedInside", 0, {-1, 1}, 0, {-19, 0}, true},
                      PointCase{"CircleScaledByLargerAxis", 1, {1, 3}, 0, {29, 0}, true},
                      PointCase{"CircleOutsideScaled", 1, {1, 3}, 0, {31, 0}, false},
                      PointCase{"EdgeOnLine", 2, {1, 1}, 0, {50, 1}, true},
                      PointCase{"EdgeOffLine", 2, {1, 1}, 0, {50, 10}, false},
                      PointCase{"EdgeRotated", 2, {1, 1}, 90, {0, 80}, true},
                      PointCase{"EdgePastTheEnd", 2, {1, 1}, 0, {110, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, WorldBoundsOfARotatedBox) {
  GameObject& o = scene().create("box");
  o.set_position({10, 20});
  o.set_rotation(90);
  auto& c = o.add_component<BoxCollider>(Vec2{40, 20});
  // The offset turns with the object: (10, 0) becomes (0, 10), so the centre is (10, 30). The
  // sides swap to 20 by 40, which gives x from 0 to 20 and y from 10 to 50.
  c.offset = {10, 0};
  Rect b = c.world_bounds();
  EXPECT_NEAR(b.x, 0.0f, 1e-3f);
  EXPECT_NEAR(b.y, 10.0f, 1e-3f);
  EXPECT_NEAR(b.w, 20.0f, 1e-3f);
  EXPECT_NEAR(b.h, 40.0f, 1e-3f);
}

}  // namespace
}  // namespace core
