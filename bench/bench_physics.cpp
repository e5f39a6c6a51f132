// A physics step through our layer next to a raw Box2D step with the same bodies: 150 dynamic
// circles falling into a box through 50 trigger zones. Each iteration is a 5 s episode from a
// fresh world (the pile falls, spreads and settles); ns_per_step is the figure to read, and the
// layer's overhead_x is its ns_per_step over the raw one. The machine's load moves both figures;
// box2d_ns_per_step (Box2D's own step, timed inside the same run) and layer_only_ns_per_step
// (the rest) split the layer's step without that noise.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "core/engine.h"
#include "core/physics.h"
#include "core/physics_impl.h"

namespace {

constexpr int kCircles = 150;
constexpr int kZones = 50;
constexpr int kSteps = 300;
constexpr float kRadius = 10.0f;
constexpr float kGravityScale = 100.0f;  // 981 units/s^2, so the pile falls within the episode

core::Vec2 circle_position(int i) { return {-210.0f + 30.0f * float(i % 15), 100.0f + 30.0f * float(i / 15)}; }
core::Vec2 zone_position(int i) { return {-250.0f + 55.0f * float(i % 10), -250.0f + 70.0f * float(i / 10)}; }
const std::vector<core::Vec2> kWalls{{-300, 500}, {-300, -300}, {300, -300}, {300, 500}};

// Scenario 0: the pile. Scenario 1: no gravity, circles drifting apart through kinematic zones
// that code moves every step (the layer's own work shows more: pushes and contacts, few solves).
double g_raw_ns_per_step[2] = {0, 0};
core::Vec2 drift(int i) { return {float((i * 37) % 200 - 100), float((i * 53) % 160 - 80)}; }
core::Vec2 zone_at(int i, int step) {
  core::Vec2 p = zone_position(i);
  return {p.x + 40.0f * std::sin(0.05f * float(step + i)), p.y};
}

// Times only the stepping, not the building of the world.
template <class F>
double timed_ns(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return double(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
}

class Counter : public core::Component {
 public:
  long* calls;
  explicit Counter(long* c) : calls(c) {}
  void on_trigger_enter(core::Collider&) override { ++*calls; }
  void on_trigger_stay(core::Collider&) override { ++*calls; }
  void on_trigger_exit(core::Collider&) override { ++*calls; }
};

void BM_RawBox2dStep(benchmark::State& state) {
  const int scenario = int(state.range(0));
  const float m = 1.0f / core::kUnitsPerMetre;
  long steps = 0;
  double total_ns = 0;
  for (auto _ : state) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f * m));
    std::vector<b2Body*> zones;
    world->SetAllowSleeping(false);  // as the layer does
    b2BodyDef wall_def;
    b2Body* walls = world->CreateBody(&wall_def);
    for (size_t i = 1; i < kWalls.size(); ++i) {
      b2EdgeShape e;
      e.SetTwoSided(b2Vec2(kWalls[i - 1].x * m, kWalls[i - 1].y * m), b2Vec2(kWalls[i].x * m, kWalls[i].y * m));
      walls->CreateFixture(&e, 0);
    }
    for (int i = 0; i < kZones; ++i) {
      b2BodyDef def;
      core::Vec2 p = zone_position(i);
      def.position.Set(p.x * m, p.y * m);
      if (scenario == 1) def.type = b2_kinematicBody;
      b2Body* b = world->CreateBody(&def);
      zones.push_back(b);
      b2PolygonShape box;
      box.SetAsBox(20 * m, 20 * m);
      b2FixtureDef fd;
      fd.shape = &box;
      fd.isSensor = true;
      b->CreateFixture(&fd);
    }
    for (int i = 0; i < kCircles; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      core::Vec2 p = circle_position(i);
      def.position.Set(p.x * m, p.y * m);
      def.gravityScale = scenario == 0 ? kGravityScale : 0.0f;
      if (scenario == 1) def.linearVelocity.Set(drift(i).x * m, drift(i).y * m);
      b2Body* b = world->CreateBody(&def);
      b2CircleShape c;
      c.m_radius = kRadius * m;
      b2FixtureDef fd;
      fd.shape = &c;
      fd.density = 0;
      fd.friction = 0.4f;
      b->CreateFixture(&fd);
      b2MassData md{1.0f, b2Vec2(0, 0), 0.5f * c.m_radius * c.m_radius};
      b->SetMassData(&md);
    }
    double ns = timed_ns([&] {
      for (int s = 0; s < kSteps; ++s) {
        if (scenario == 1)
          for (int i = 0; i < kZones; ++i) {
            core::Vec2 p = zone_at(i, s);
            zones[size_t(i)]->SetTransform(b2Vec2(p.x * m, p.y * m), 0);
          }
        world->Step(core::kPhysicsStep, 8, 3);
      }
    });
    total_ns += ns;
    steps += kSteps;
    state.SetIterationTime(ns / 1e9);
  }
  g_raw_ns_per_step[scenario] = total_ns / double(steps);
  state.counters["ns_per_step"] = g_raw_ns_per_step[scenario];
}
BENCHMARK(BM_RawBox2dStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LayerStep(benchmark::State& state) {
  const int scenario = int(state.range(0));
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
  long steps = 0, calls = 0;
  double total_ns = 0, box2d_ns = 0;
  for (auto _ : state) {
    core::EngineServices services;
    services.sprites = &sprites;
    services.clips = &clips;
    auto engine = std::make_unique<core::Engine>(std::move(services));
    engine->register_scene(0, "bench", [] { return std::vector<core::SceneBuildStep>{}; });
    engine->load_scene(0);
    core::Scene& scene = engine->scene();
    core::GameObject& box = scene.create("walls");
    box.add_component<core::Rigidbody>().set_type(core::BodyType::Static);
    box.add_component<core::EdgeCollider>(kWalls);
    std::vector<core::GameObject*> zones;
    for (int i = 0; i < kZones; ++i) {
      core::GameObject& z = scene.create("zone");
      zones.push_back(&z);
      z.set_position(zone_position(i));
      // Moved by code in scenario 1: a collider with no rigidbody.
      if (scenario == 0) z.add_component<core::Rigidbody>().set_type(core::BodyType::Static);
      z.add_component<core::BoxCollider>(core::Vec2{40, 40}, true);
      z.add_component<Counter>(&calls);
    }
    for (int i = 0; i < kCircles; ++i) {
      core::GameObject& c = scene.create("ball");
      c.set_position(circle_position(i));
      auto& rb = c.add_component<core::Rigidbody>();
      rb.set_gravity_scale(scenario == 0 ? kGravityScale : 0.0f);
      if (scenario == 1) rb.set_velocity(drift(i));
      c.add_component<core::CircleCollider>(kRadius);
      c.add_component<Counter>(&calls);
    }
    core::PhysicsWorld& physics = scene.physics();
    b2World* b2_world = &physics.impl().world;
    physics.step(core::kPhysicsStep);  // builds the fixtures, as the first frame would
    calls = 0;
    double ns = timed_ns([&] {
      for (int s = 0; s < kSteps; ++s) {
        if (scenario == 1)
          for (int i = 0; i < kZones; ++i) zones[size_t(i)]->set_position(zone_at(i, s));
        physics.step(core::kPhysicsStep);
        box2d_ns += double(b2_world->GetProfile().step) * 1e6;  // Box2D's own share, in the same run
      }
    });
    total_ns += ns;
    steps += kSteps;
    state.SetIterationTime(ns / 1e9);
    benchmark::DoNotOptimize(calls);
  }
  double per_step = total_ns / double(steps);
  state.counters["ns_per_step"] = per_step;
  state.counters["box2d_ns_per_step"] = box2d_ns / double(steps);
  state.counters["layer_only_ns_per_step"] = per_step - box2d_ns / double(steps);
  state.counters["trigger_calls_per_step"] = double(calls) / double(kSteps);  // last episode
  state.counters["bodies"] = double(kCircles + kZones + 1);
  if (g_raw_ns_per_step[scenario] > 0) state.counters["overhead_x"] = per_step / g_raw_ns_per_step[scenario];
}
BENCHMARK(BM_LayerStep)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
