#include "scenes/enemies.h"

#include "scenes/skills.h"

#include <algorithm>
#include <string>
#include <vector>

#include "scenes/ui_kit.h"
#include "scenes/world_kit.h"
#include "assets/sprites.h"
#include "battle/GameController.h"
#include "core/animator.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/ui.h"
#include "effects/Burst.h"
#include "effects/HeadBurst.h"
#include "enemies/ArmaEnemy.h"
#include "enemies/End_destroy_pizas.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Fade_Head.h"
#include "enemies/ShootEnemy.h"
#include "enemies/SoldierPose.h"
#include "enemies/rotate_destroy.h"
#include "hero/FaceVelocity.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

constexpr int kKinds = 5;   // spear, rock, axe, bomb, dagger
constexpr int kShards = 3;  // pieces a weapon breaks into
constexpr int kSoldierLayer = 5;
constexpr int kShotLayer = 20;
// The throw: two impulses of 100..500 on 1 kg give 200..1000 units/s along 120..160 degrees;
// a starting gravity scale of 20 growing by 25 a second bends it down within the view, so a
// throw from mid-field reaches the tower in one to two seconds: readable, and the hero can
// still shoot it down.
constexpr float kThrowMass = 1.0f;
constexpr float kThrowGravity = 20.0f;
constexpr float kThrowRadius = 18.0f;
// Where each shard lies along its mirrored weapon, from the grip (units toward the tip).
constexpr float kShardAlong[kKinds][kShards] = {
    {46, 12, -24}, {4, -6, 10}, {30, 34, 4}, {0, 8, -6}, {36, 16, -8}};

// Sorting orders inside a soldier, back to front.
enum Order { kArmBack, kLegBack, kLegFront, kBody, kShard, kWeapon, kHead, kArm, kHand, kBurn, kFrozen, kBar, kStar };

std::string kind_name(const char* base, int k) { return std::string(base) + "." + std::to_string(k); }

using world::add_sprite;
GameObject& part(Scene& s, const std::string& name, GameObject& parent, Vec2 local, std::string_view sprite = {},
                 int order = 0) {
  return world::child(s, name, parent, local, sprite, order);
}

// Lays the shatter's pieces of weapon `kind` along the mirrored weapon (toward -x of the
// shatter's frame, the weapon's own), under its picture.
void dress_shatter(ArmaEnemy& ae, int kind) {
  kind = std::clamp(kind, 0, kKinds - 1);
  for (size_t n = 0; n < ae.piezas.size() && n < size_t(kShards); ++n) {
    GameObject& piece = *ae.piezas[n];
    piece.set_local_position(Vec2{-kShardAlong[kind][n], 0});
    if (auto* sr = piece.get_component<core::SpriteRenderer>())
      sr->sprite = ui::sprite(piece.engine(), "enemy.shard." + std::to_string(kind) + "." + std::to_string(n));
  }
}

// The shatter of one weapon on `root`: the container and the pieces, at rest until Destruido.
ArmaEnemy& build_shatter(Scene& s, GameObject& root, int kind) {
  auto& ae = root.add_component<ArmaEnemy>();
  GameObject& box = part(s, "ENDCONTENEDOR", root, {0, 0});
  box.add_component<End_destroy_pizas>().set_enabled(false);
  ae.ENDCONTENEDOR = &box;
  for (int n = 0; n < kShards; ++n) {
    GameObject& piece = part(s, "Pieza" + std::to_string(n), root, {0, 0});
    piece.add_component<core::SpriteRenderer>(core::kNoSprite, kShard).flip_x = true;
    auto& rb = piece.add_component<core::Rigidbody>();
    rb.set_gravity_scale(0);  // carried by the weapon until the shatter
    rb.set_mass(1.0f);        // the shatter's impulses then fly it a few hundred units a second
    rb.set_fixed_rotation(true);
    piece.add_component<rotate_destroy>().set_enabled(false);
    ae.piezas.push_back(&piece);
    ae.rb.push_back(&rb);
  }
  dress_shatter(ae, kind);
  return ae;
}

}  // namespace

void build_soldier_body(GameObject& o, int look, const std::string& dress) {
  Scene& s = o.scene();
  const assets::SoldierLayout L = assets::soldier_layout();
  o.layer = kSoldierLayer;
  auto& rb = o.add_component<core::Rigidbody>();
  rb.set_type(core::BodyType::Kinematic);  // stands where the grid put it
  auto& anim = o.add_component<core::Animator>();
  auto& ec = o.add_component<Enemigo_Controller>();
  auto& pose = o.add_component<SoldierPose>();
  pose.ec = &ec;
  ec.Anim = &anim;
  ec.PosPiso = &part(s, "PosPiso", o, {0, 0});

  Vec2 hip{0, L.leg_front.y};
  pose.hip = hip;
  pose.shoulder = L.shoulder_front;
  part(s, "LegBack", o, L.leg_back, "enemy.soldier.leg", kLegBack);
  part(s, "LegFront", o, L.leg_front, "enemy.soldier.leg", kLegFront);
  GameObject& upper = part(s, "Upper", o, hip);
  pose.upper = &upper;
  GameObject& arm_back = part(s, "ArmBack", upper, L.shoulder_back - hip, "enemy.soldier.arm.back", kArmBack);
  arm_back.set_local_rotation(L.arm_back_rest_deg);
  pose.arm_back = &arm_back;
  pose.arm_back_rest = L.arm_back_rest_deg;
  // A dressed body (a mini-boss) keeps its own head and tabard whatever the weapon.
  const std::string head_name = dress.empty() ? "enemy.soldier.head" : dress + ".head";
  GameObject& torso =
      part(s, "Body", upper, L.torso - hip, dress.empty() ? kind_name("enemy.soldier.body", look) : dress + ".body", kBody);
  GameObject& head = part(s, "Head", upper, L.head - hip, head_name, kHead);
  pose.head = head.get_component<core::SpriteRenderer>();
  pose.head_normal = ui::sprite(o.engine(), head_name);
  pose.head_hurt = ui::sprite(o.engine(), head_name + ".hurt");
  pose.dress = [body = torso.get_component<core::SpriteRenderer>(), ec = &ec, own = dress.empty()](int kind) {
    if (own) body->sprite = ui::sprite(body->engine(), kind_name("enemy.soldier.body", kind));
    if (ec->ae) dress_shatter(*ec->ae, kind);
  };

  // Hit zones: the head zone on the drawn head, the body zone on the torso and legs below it.
  GameObject& head_zone = part(s, "HeadZone", upper, L.head - hip);
  head_zone.tag = "head";
  float hz = 2.0f * L.head_radius;
  ec.head = &head_zone.add_component<core::BoxCollider>(Vec2{hz, hz}, true);
  float body_top = std::min(L.body_zone.y + L.body_zone.h, L.head.y - L.head_radius);
  Vec2 body_size{L.body_zone.w, body_top - L.body_zone.y};
  GameObject& body_zone =
      part(s, "BodyZone", upper, Vec2{L.body_zone.x + body_size.x * 0.5f, L.body_zone.y + body_size.y * 0.5f} - hip);
  body_zone.tag = "Enemy";
  ec.pecho = &body_zone.add_component<core::BoxCollider>(body_size, true);

  // The throwing arm with its weapon: the controller turns it about the shoulder.
  GameObject& arma = part(s, "ARMA", o, L.shoulder_front);
  ec.ARMA = &arma;
  GameObject& arm = part(s, "Arm", arma, {0, 0}, "enemy.soldier.arm", kArm);
  GameObject& weapon = part(s, "Weapon", arma, L.hand, kind_name("enemy.weapon", look), kWeapon);
  weapon.set_local_rotation(L.weapon_rest_deg);
  ec.ARMA_SPR = weapon.get_component<core::SpriteRenderer>();
  ec.ARMA_SPR->flip_x = true;
  GameObject& hand = part(s, "Hand", arma, L.hand, "enemy.soldier.hand", kHand);
  ec.pos_bala = &part(s, "pos_bala", arma, L.hand);
  // A throw flies along the raised arm, from the shoulder through the grip.
  ec.pos_init = &part(s, "pos_init", arma, {0, 0});
  ec.pos_actual = &part(s, "pos_actual", arma, L.hand);
  ec.ae = &build_shatter(s, part(s, "ArmaEnemy", weapon, {0, 0}), look);
  for (int k = 0; k < kKinds; ++k) {
    ec.randomArma.push_back(ui::sprite(o.engine(), kind_name("enemy.weapon", k)));
    ec.Shoot.push_back(kind_name("EnemyShot", k));
  }

  // Life bar over the helmet.
  GameObject& bar = part(s, "LifeBar", o, L.bar, "enemy.bar.frame", kBar);
  ec.barra_vida = &part(s, "barra_vida", bar, {-43, 0}, "enemy.bar.fill", kBar + 1);

  // Overlays for the elements and the hurt star.
  pose.burn = &part(s, "Burn", o, {0, 0}, "fx.burn", kBurn);
  pose.frozen = &part(s, "Frozen", o, {0, 0}, "fx.frozen", kFrozen);
  pose.star = &part(s, "HurtStar", upper, L.head - hip + Vec2{-6, L.head_radius + 18}, "fx.hurt", kStar);
  pose.burn->set_active(false);
  pose.frozen->set_active(false);
  pose.star->set_active(false);
  for (GameObject* p : {&arm_back, &torso, &head, &arm, &hand})
    pose.skin.push_back(p->get_component<core::SpriteRenderer>());
  for (const char* leg : {"LegBack", "LegFront"}) pose.skin.push_back(o.find_child(leg)->get_component<core::SpriteRenderer>());

  add_enemy_barrier(o);
  ec.death_img = "SoldierDeath";
  ec.explosion = "SoldierExplosion";
}

void register_soldier_templates(core::Engine& engine) {
  for (int k = 0; k < kKinds; ++k) {
    engine.register_template(kind_name("Soldier", k), [k](GameObject& o) { build_soldier_body(o, k); });
    engine.register_template(kind_name("EnemyShot", k), [k](GameObject& o) {
      o.tag = "_shootEnemy";
      o.layer = kShotLayer;
      add_sprite(o, kind_name("enemy.throw", k));  // on the shot itself: leaving the view is noticed
      auto& rb = o.add_component<core::Rigidbody>();
      rb.set_mass(kThrowMass);
      rb.set_gravity_scale(kThrowGravity);
      rb.set_fixed_rotation(true);
      o.add_component<core::CircleCollider>(kThrowRadius, true);
      o.add_component<ShootEnemy>().rb = &rb;
      o.add_component<FaceVelocity>().sprite = &o;
    });
    engine.register_template(kind_name("WeaponShatter", k), [k](GameObject& o) {
      o.layer = kSoldierLayer;
      build_shatter(o.scene(), o, k);
    });
  }
  // Both effects are spawned at the soldier's feet and play at the middle of his body.
  engine.register_template("SoldierExplosion", [](GameObject& o) {
    o.layer = 25;
    o.destroy(0.6);
    Scene& s = o.scene();
    GameObject& c = part(s, "Smoke", o, {0, assets::soldier_layout().torso.y}, "fx.smoke");
    auto& b = c.add_component<Burst>();
    b.seconds = 0.5f;
    b.from_scale = 0.5f;
    b.to_scale = 1.5f;
    GameObject& ring = part(s, "Ring", o, c.local_position(), "fx.ring", 1);
    auto& rb = ring.add_component<Burst>();
    rb.seconds = 0.35f;
    rb.from_scale = 0.3f;
    rb.to_scale = 1.8f;
    for (int i = 0; i < 4; ++i) {
      GameObject& d = part(s, "Debris" + std::to_string(i), o,
                           c.local_position() + core::rotate(Vec2{46, 0}, 45.0f + 90.0f * float(i)),
                           "fx.debris." + std::to_string(i), 2);
      auto& db = d.add_component<Burst>();
      db.seconds = 0.45f;
      db.from_scale = 1.0f;
      db.to_scale = 0.4f;
      db.spin = 240;
    }
  });
  // The spirit of a fallen soldier: the soldier's death moves it up and shrinks it away.
  engine.register_template("SoldierDeath", [](GameObject& o) {
    o.layer = 26;
    o.destroy(1.0);
    part(o.scene(), "Spirit", o, {0, assets::soldier_layout().torso.y}, "enemy.death");
  });
}

void build_soldier(Scene& s, GameContext&) {
  GameObject* holder = s.find_any("Fade_Head");
  if (!holder) return;
  auto* fh = holder->get_component<Fade_Head>();
  GameController::instance->fhead = fh;

  // Over the battle screen, transparent when idle, never in the way of a touch.
  GameObject& canvas = ui::canvas(s, "HeadShotCanvas", 15);
  GameObject& flash = ui::image(s, "HeadShot", canvas, "ui.fx.headshot", {0.5f, 0.5f}, {0, 0}, {0, 0});
  flash.get_component<core::UiRect>()->stretch();
  fh->HeadShot = flash.get_component<core::UiImage>();
  core::set_ui_alpha(flash, 0.0f);

  GameObject& burst = ui::rect(s, "HeadBurst", canvas, {0.5f, 0.5f}, {0, 150}, {10, 10});
  fh->ps = &burst.add_component<core::Animator>();
  auto& hb = burst.add_component<HeadBurst>();
  for (int i = 0; i < 10; ++i) {
    GameObject& spark = ui::image(s, "Spark" + std::to_string(i), burst, "fx.spark", {0.5f, 0.5f}, {0, 0}, {44, 44});
    spark.get_component<core::UiImage>()->color = core::Color(255, 214, 96);
    core::set_ui_alpha(spark, 0.0f);
    hb.sparks.push_back(&spark);
  }
}

}  // namespace scenes
