/*
 * Sets up the flying, hanging and driving enemies that come in waves. The registered templates
 * build a bird, a spider or a tank from colliders, a behaviour component and a look component that
 * points back at it, along with short-lived hit and blast effects. build_waves then copies the
 * level's numbers into NewEnemysController and gives it the template names, the entry points and
 * the zones. The two sides meet only through strings, so a name registered here must match the one
 * handed to the controller.
 */
#include "scenes/waves.h"

#include <string>

#include "scenes/battle.h"
#include "scenes/level_data.h"
#include "scenes/world_kit.h"
#include "core/animator.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "effects/Burst.h"
#include "enemies/BirdLook.h"
#include "enemies/NewEnemysController.h"
#include "enemies/SpiderLook.h"
#include "enemies/TankLook.h"
#include "enemies/aracnide.h"
#include "enemies/enemy_1.h"
#include "enemies/tank.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;
using world::add_sprite;
using world::child;

namespace {

constexpr int kWaveLayer = 6;  // over the soldiers, under the shots
constexpr int kFxLayer = 25;
// Entry points: birds come in from beyond the right edge at three heights, tanks at the middle
// one; the spider drops from above the view, close enough to the tower that its leaps reach it.
constexpr Vec2 kTop{1040, 300}, kMiddle{1060, 20}, kDown{1040, -220};
// With the view's lower edge at -540 and its upper one at 540, this is 80 above the visible area.
constexpr Vec2 kSpiderEntry{-550, 620};
// The spider falls back faster than 2000 units/s at the end of a long leap: 34 units a step.
// The "out" zones are far thicker than that, below the view and left of it.
constexpr float kOutThickness = 600;
// Tanks that pass this line before the tower are marked.
constexpr float kMarkerX = -560;

// scale multiplies both ends of the growth, so one set of numbers serves blasts of different
// sizes: at 1.8, a part going from 0.5 to 1.4 goes from 0.9 to 2.52.
void effect_part(Scene& s, GameObject& o, const std::string& name, Vec2 at, const char* sprite, int order, float secs,
                 float from, float to, float spin = 0, float scale = 1) {
  GameObject& c = child(s, name, o, at, sprite, order);
  auto& b = c.add_component<Burst>();
  b.seconds = secs;
  b.from_scale = from * scale;
  b.to_scale = to * scale;
  b.spin = spin;
}

// A blast: smoke, an expanding ring and debris thrown out; `k` sizes it (the tank's is larger).
void blast(GameObject& o, float k, double life) {
  Scene& s = o.scene();
  o.layer = kFxLayer;
  // The life must cover the slowest part, the smoke at 0.55 seconds; the callers pass 0.6 and 0.7.
  // The parts are children and go with the object.
  o.destroy(life);
  effect_part(s, o, "Fire", {0, 0}, "fx.impact.12", 3, 0.35f, 0.5f, 1.4f, 40, k);
  effect_part(s, o, "Smoke", {0, 0}, "fx.smoke", 0, 0.55f, 0.5f, 1.6f, 0, k);
  effect_part(s, o, "Ring", {0, 0}, "fx.ring", 1, 0.4f, 0.3f, 2.0f, 0, k);
  for (int i = 0; i < 5; ++i) {
    // Five pieces 72 degrees apart, from 20 to 308, on a circle of radius 52 times k. There are
    // four debris pictures, so the fifth piece uses number 0 again.
    Vec2 at = core::rotate(Vec2{52 * k, 0}, 20.0f + 72.0f * float(i));
    effect_part(s, o, "Debris" + std::to_string(i), at, ("fx.debris." + std::to_string(i % 4)).c_str(), 2, 0.5f, 1.0f,
                0.4f, 300, k);
  }
}

void build_bird(GameObject& o) {
  Scene& s = o.scene();
  o.tag = "bird";
  o.layer = kWaveLayer;
  auto& rb = o.add_component<core::Rigidbody>();
  rb.set_type(core::BodyType::Kinematic);  // flown by its own code
  o.add_component<core::CircleCollider>(44.0f, true);
  auto& bird = o.add_component<enemy_1>();
  auto& look = o.add_component<BirdLook>();
  look.bird = &bird;
  GameObject& body = child(s, "Body", o, {0, 0}, "enemy.bird.0", 1);
  look.body = body.get_component<core::SpriteRenderer>();
  for (int i = 0; i < 4; ++i) look.frames.push_back(ui::sprite(o.engine(), "enemy.bird." + std::to_string(i)));
  // Hangs on the body, so it follows whatever the look does to the body's transform. It starts
  // hidden.
  look.frost = &child(s, "Frost", body, {0, 0}, "fx.frost", 2);
  look.frost->set_active(false);
}

void build_spider(GameObject& o) {
  Scene& s = o.scene();
  o.tag = "aracnide";
  o.layer = kWaveLayer;
  auto& rb = o.add_component<core::Rigidbody>();
  rb.set_gravity_scale(0);  // it hangs until its leap
  // Keeps the physics from turning the root, which the thread and the body hang from.
  rb.set_fixed_rotation(true);
  auto& zone = o.add_component<core::CircleCollider>(56.0f, true);
  zone.offset = {10, -34};
  auto& anim = o.add_component<core::Animator>();
  auto& sp = o.add_component<aracnide>();
  sp.anim = &anim;
  auto& look = o.add_component<SpiderLook>();
  look.spider = &sp;
  // 620 + 200 = 820, well above the view's edge at 540, so the thread's upper end is out of sight.
  look.thread_top = kSpiderEntry.y + 200;
  // A child of the root and not of the body, so the body's scale of 1.4 does not stretch the line.
  GameObject& thread = child(s, "Thread", o, {0, 0});
  auto& line = thread.add_component<core::LineRenderer>();
  line.width = 4;
  line.color = core::Color(236, 232, 248, 220);
  line.sorting_order = 0;
  look.thread = &line;
  GameObject& body = child(s, "Body", o, {0, 0}, "enemy.spider.hang", 1);
  body.set_local_scale(1.4f);
  look.body = body.get_component<core::SpriteRenderer>();
  look.hang = ui::sprite(o.engine(), "enemy.spider.hang");
  look.crouch = ui::sprite(o.engine(), "enemy.spider.crouch");
  look.leap = ui::sprite(o.engine(), "enemy.spider.leap");
}

void build_tank(GameObject& o) {
  Scene& s = o.scene();
  o.tag = "tank";
  o.layer = kWaveLayer;
  auto& rb = o.add_component<core::Rigidbody>();
  rb.set_type(core::BodyType::Kinematic);  // driven at its own speed
  // The ram: its zone at the root, which sits at the hero's height; the solid edge on its spikes.
  auto& ram_zone = o.add_component<core::BoxCollider>(Vec2{130, 76}, true);
  // Shifted towards the tower: the zone covers x -115 to 15, and the solid edge at -122 stands 7
  // units ahead of it.
  ram_zone.offset = {-50, 0};
  auto& t = o.add_component<tank>();
  t.ed = &o.add_component<core::EdgeCollider>(std::vector<Vec2>{{-122, -34}, {-122, 34}}, false);
  auto& look = o.add_component<TankLook>();
  look.owner = &t;
  look.ground_y = layout::kGroundY;

  // The root stays at the height of the ram, and the vehicle itself hangs 300 below. Hull, treads
  // and the hull's zone are children of the chassis, so moving it carries them along; mast and ram
  // stay with the root.
  GameObject& chassis = child(s, "Chassis", o, {0, -300});
  look.chassis = &chassis;
  GameObject& mast = child(s, "Mast", o, {10, -200}, "enemy.tank.mast", 0);
  look.mast = mast.get_component<core::SpriteRenderer>();
  look.mast_foot = 110;
  GameObject& treads = child(s, "Treads", chassis, {0, 30}, "enemy.tank.tread.0", 2);
  look.treads = treads.get_component<core::SpriteRenderer>();
  for (int i = 0; i < 3; ++i) look.tread_frames.push_back(ui::sprite(o.engine(), "enemy.tank.tread." + std::to_string(i)));
  GameObject& hull = child(s, "Hull", chassis, {0, 52}, "enemy.tank.hull", 1);
  // Centred at -300 + 80, so it covers about -295 to -145 below the root. The ram's zone spans
  // only 38 up and down, which leaves the two well apart.
  GameObject& hull_zone = child(s, "HullZone", chassis, {0, 80});
  hull_zone.add_component<core::BoxCollider>(Vec2{250, 150}, true);
  GameObject& ram = child(s, "Ram", o, {10, 0}, "enemy.tank.ram", 3);
  // The treads are left out, since they have their own renderer pointer and frames. A new part
  // that should change with the skin belongs in this list.
  for (GameObject* p : {&hull, &ram, &mast}) look.skin.push_back(p->get_component<core::SpriteRenderer>());
  t.expo = &child(s, "expo", o, {-40, 0});
  look.frost = &child(s, "Frost", o, {-40, 0}, "fx.frost", 4);
  // A second frost, because the ram and the hull are too far apart for one picture. Both are
  // hidden until the look shows them.
  look.frost_hull = &child(s, "FrostHull", chassis, {-20, 90}, "fx.frost", 4);
  look.frost_hull->set_local_scale(1.5f);
  look.frost->set_active(false);
  look.frost_hull->set_active(false);
  look.flames = &child(s, "Flames", chassis, {-10, 70}, "fx.burn", 4);
  look.flames->set_active(false);
}

// A zone the three enemies vanish in, or the tanks' marker.
void zone(Scene& s, GameObject& parent, const std::string& name, const char* tag, Vec2 centre, Vec2 size) {
  GameObject& z = s.create(name, &parent);
  z.tag = tag;
  z.set_position(centre);
  z.add_component<core::BoxCollider>(size, true);
}

GameObject& point(Scene& s, GameObject& parent, const std::string& name, Vec2 at) {
  GameObject& p = s.create(name, &parent);
  p.set_position(at);
  return p;
}

}  // namespace

// These names are repeated in build_waves; change both together.
void register_wave_templates(core::Engine& engine) {
  engine.register_template("Bird", build_bird);
  engine.register_template("Spider", build_spider);
  engine.register_template("Tank", build_tank);
  engine.register_template("WaveHit", [](GameObject& o) {
    o.layer = kFxLayer;
    o.destroy(0.4);
    effect_part(o.scene(), o, "Spark", {0, 0}, "fx.hurt", 1, 0.3f, 0.5f, 1.3f, 200);
    effect_part(o.scene(), o, "Ring", {0, 0}, "fx.ring", 0, 0.3f, 0.2f, 1.0f);
  });
  engine.register_template("WaveExplosion", [](GameObject& o) { blast(o, 1.0f, 0.6); });
  engine.register_template("TankExplosion", [](GameObject& o) { blast(o, 1.8f, 0.7); });
}

// Needs NewEnemysController's instance and the loaded level data in ctx. The points and zones
// become children of the controller's object, so the pointers it keeps refer to its own children.
void build_waves(Scene& s, GameContext& ctx) {
  NewEnemysController& d = *NewEnemysController::instance;
  const auto& lv = ctx.levels.new_enemys_controller;
  d.active_new_enemys = lv.active_new_enemys;
  d.velocityTank = lv.velocityTank;
  d.life_basic_enemy = lv.life_basic_enemy;
  d.life_tank_enemy = lv.life_tank_enemy;
  d.ataque_basic = lv.ataque_basic;
  d.ataque_pro = lv.ataque_pro;
  d.max_waves_for_level = lv.max_waves_for_level;
  d.max_count_enemy = lv.max_count_enemy;
  d.time_to_call = lv.time_to_call;
  d.ActiveSkills = lv.ActiveSkills;
  d.enemys = {"Bird", "Spider", "Tank"};
  d.Hit = "WaveHit";
  d.Explosion = "WaveExplosion";
  d.ExplosionTank = "TankExplosion";
  GameObject& root = d.game_object();
  d.posTop = &point(s, root, "posTop", kTop);
  d.posMiddle = &point(s, root, "posMiddle", kMiddle);
  d.posDown = &point(s, root, "posDown", kDown);
  d.posAracnide = &point(s, root, "posAracnide", kSpiderEntry);
  const float h = kOutThickness;
  // The centre lies half a thickness beyond the near edge, so a change of kOutThickness never
  // moves that edge: it stays at -560 here, 20 below the view, and at -1020 for the left zone, 60
  // beyond it.
  zone(s, root, "OutBelow", "out", {0, -540 - 20 - h / 2}, {3200, h});
  zone(s, root, "OutLeft", "out", {-960 - 60 - h / 2, 0}, {h, 2400});
  // Covers x -580 to -540 and is 1400 high, more than the view's 1080, so no visible height passes
  // around it.
  zone(s, root, "tank_descative", "tank_descative", {kMarkerX, 0}, {40, 1400});
}

}  // namespace scenes
