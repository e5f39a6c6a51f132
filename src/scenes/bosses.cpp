#include "scenes/bosses.h"

#include <string>

#include "scenes/battle.h"
#include "scenes/dialogue_data.h"
#include "scenes/enemies.h"
#include "scenes/level_data.h"
#include "scenes/ui_kit.h"
#include "scenes/world_kit.h"
#include "assets/sprites.h"
#include "battle/GameController.h"
#include "bosses/AttackBoss_Controller.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/BossLook.h"
#include "bosses/BossProgress.h"
#include "bosses/MiniBossLook.h"
#include "bosses/MiniBoss_control.h"
#include "bosses/Boss_Damage_Control.h"
#include "bosses/PUA.h"
#include "bosses/ShootBoss.h"
#include "bosses/point_to_damage.h"
#include "bosses/ui_miniboss.h"
#include "audio/SOUND_CONTROLLER.h"
#include "core/animator.h"
#include "core/physics.h"
#include "effects/Burst.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/SoldierPose.h"
#include "hero/PISO_CONTROLLER.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;
using world::add_sprite;
using world::child;

namespace {

constexpr int kBosses = 8;
constexpr int kBossLayer = 4;    // behind the wave enemies and the shots
constexpr int kStoneLayer = 22;  // over everything on the field
constexpr float kWeakRadius = 46;
// Where the boss stands and where its patterns come from.
constexpr Vec2 kBossAt{600, layout::kGroundY};
constexpr Vec2 kUp{700, 620};      // above the view: thrown stones start here, up to 500 to the left
constexpr Vec2 kBack{1000, -250};  // behind the boss, beyond the right edge: bouncing stones
constexpr Vec2 kMiniAt{350, layout::kGroundY};  // where the mini-boss appears: mid-field
constexpr Vec2 kPanelSize{1180, 150};          // the dialogue panel: low, so the speaker shows over it
// A spike row ends under the hero: twelve spikes 100 apart from here to the tower.
constexpr float kRowStartX = layout::kTowerX + AttackBoss_Controller::kSpikeStep * (AttackBoss_Controller::kSpikes - 1);
// Out of the ground to just under a low hero's chest; from just under the HUD's top plates (so
// the whole row and its dust show) down to a raised one's.
constexpr Vec2 kRowLow{kRowStartX, layout::kGroundY - 60};
constexpr Vec2 kRowTop{kRowStartX, 315};
constexpr float kSpikeZone = 0.9f;  // of the spike's length, from its base
// A hanging spike is shorter: its hit zone ends where a full one's from the top of the view
// would, so the tower heights a row reaches stay the same.
constexpr float kHangingZoneEnd = 540 - kSpikeZone * assets::kSpikeLength;
constexpr float kHangingReach = (kRowTop.y - kHangingZoneEnd) / (kSpikeZone * assets::kSpikeLength);

std::string boss_name(int k) { return "Boss_" + std::to_string(k); }

// The weak-point count of boss k: its first level in the table that names it.
int weak_points_of(const LevelTable& t, int k) {
  for (size_t i = 0; i < t.game_controller.Bosses.size(); ++i)
    if (t.game_controller.Bosses[i] == boss_name(k)) return t.boss_damage_control.points_to_damage[i];
  return 3;
}

void build_boss(GameObject& o, int k, int points) {
  Scene& s = o.scene();
  const assets::BossLayout L = assets::boss_layout(k);
  const std::string stem = "boss." + std::to_string(k);
  o.layer = kBossLayer;
  auto& anim = o.add_component<core::Animator>();
  auto& bdc = o.add_component<Boss_Damage_Control>();
  auto& look = o.add_component<BossLook>();
  look.anim = &anim;
  GameObject& fig = child(s, "Figure", o, {0, 0});
  look.figure = &fig;
  GameObject& back = child(s, "ArmBack", fig, L.shoulder_back, stem + ".arm", 0);
  GameObject& body = child(s, "Body", fig, {0, 0}, stem + ".body", 1);
  GameObject& face = child(s, "Face", fig, L.face, stem + ".face.idle", 2);
  GameObject& front = child(s, "ArmFront", fig, L.shoulder_front, stem + ".arm", 3);
  look.arm_back = &back;
  look.arm_front = &front;
  look.face = face.get_component<core::SpriteRenderer>();
  for (const char* f : {"idle", "attack", "hurt", "dying", "gloat"}) look.faces.push_back(ui::sprite(o.engine(), stem + ".face." + f));
  for (GameObject* p : {&back, &body, &face, &front}) look.skin.push_back(p->get_component<core::SpriteRenderer>());
  back.get_component<core::SpriteRenderer>()->color = core::Color(200, 190, 210);  // the far arm in shade

  GameObject& zone = child(s, "Bosscol", fig, {L.body_zone.x + L.body_zone.w / 2, L.body_zone.y + L.body_zone.h / 2});
  zone.tag = "Bosscol";
  zone.add_component<core::BoxCollider>(Vec2{L.body_zone.w, L.body_zone.h}, true);

  for (int i = 0; i < points; ++i) {
    // Groups of three take turns on two sets of places.
    Vec2 at = L.spots[size_t((i / 3) % 2 * 3 + i % 3)];
    GameObject& p = child(s, "point_to_damage." + std::to_string(i), fig, at);
    p.layer = kBossLayer + 1;
    GameObject& glow = child(s, "Glow", p, {0, 0}, "boss.weak.glow", 4);
    add_sprite(p, "boss.weak", 5);
    look.glows.push_back(&glow);
    auto& col = p.add_component<core::CircleCollider>(kWeakRadius, true);
    col.set_enabled(false);
    auto& pt = p.add_component<point_to_damage>();
    pt.bdc = &bdc;
    pt.col = &col;
    pt.explo = "TankExplosion";
    p.set_local_scale(0.0f);
    p.set_active(false);
    bdc.points_to_damage.push_back(&p);
  }
}

void build_stone(GameObject& o, const char* sprite, float radius, bool scalar) {
  o.tag = "ShotBoss";
  o.layer = kStoneLayer;
  add_sprite(o, sprite);
  auto& rb = o.add_component<core::Rigidbody>();
  rb.set_gravity_scale(0);
  rb.set_angular_velocity(-240);
  o.add_component<core::CircleCollider>(radius, true);
  auto& sb = o.add_component<ShootBoss>();
  sb.rb = &rb;  // the pattern launches it right after spawning
  sb.scalar = scalar;
  sb.exp_black = "WaveExplosion";
  sb.suelo = layout::kGroundY + radius;
}

void build_spike(GameObject& o) {
  o.tag = "Pua";
  o.layer = kStoneLayer - 1;
  add_sprite(o, "boss.spike");
  auto& rb = o.add_component<core::Rigidbody>();
  rb.set_type(core::BodyType::Kinematic);
  const float len = float(assets::kSpikeLength);
  auto& col = o.add_component<core::BoxCollider>(Vec2{44, len * kSpikeZone}, true);
  col.offset = {0, len * kSpikeZone / 2};
  auto& p = o.add_component<PUA>();
  p.col = &col;
  p.hanging_reach = kHangingReach;
  p.exp_pua = "WaveHit";
  o.set_local_scale(Vec2{1, 0.05f});  // it grows out of the ground
}

// A short effect: one picture that bursts out and fades, gone after `seconds`.
void burst_effect(GameObject& o, int layer, Vec2 at, const char* sprite, float seconds, float from, float to, float spin = 0) {
  o.layer = layer;
  o.destroy(seconds);
  GameObject& puff = child(o.scene(), "Puff", o, at, sprite, 0);
  auto& b = puff.add_component<Burst>();
  b.seconds = seconds;
  b.from_scale = from;
  b.to_scale = to;
  b.spin = spin;
}

void build_dust(GameObject& o) {
  // The warning of a coming spike: dust puffs up where it will stand through the wind-up.
  burst_effect(o, kStoneLayer - 2, {0, 0}, "fx.dust", 1.0f, 0.5f, 1.3f);
}

// The mini-boss: a soldier's body in its season's dress, with its own zones, cape and aura.
void build_mini_boss(GameObject& o, int k, const std::vector<std::string>& lines) {
  Scene& s = o.scene();
  const std::string stem = "miniboss." + std::to_string(k);
  build_soldier_body(o, k % 5, stem);
  auto& ec = *o.get_component<Enemigo_Controller>();
  ec.mini = true;
  // Hits on these zones go to the mini-boss, not to the soldier's damage.
  ec.head->game_object().tag = "MiniHead";
  ec.pecho->game_object().tag = "MiniBody";
  auto& mc = o.add_component<MiniBoss_control>();
  mc.ec = &ec;
  ec.mbc = &mc;
  mc.Dialogos = lines;
  mc.active_superpower = "MiniSuper";
  mc.teleport_particle = "MiniTeleport";
  mc.piso = ec.PosPiso;
  GameObject& upper = *o.find_child("Upper");
  GameObject& torso = *upper.find_child("Body");
  child(s, "Cape", upper, torso.local_position() + Vec2{6, 0}, stem + ".cape", -1);
  GameObject& aura = child(s, "Aura", o, {0, assets::soldier_layout().torso.y + 20}, "miniboss.aura", -2);
  aura.set_active(false);
  // After the soldier's pose, so the super pose has the last word.
  auto& look = o.add_component<MiniBossLook>();
  look.mbc = &mc;
  look.ec = &ec;
  look.aura = &aura;
  look.arm_back = upper.find_child("ArmBack");
  look.skin = o.get_component<SoldierPose>()->skin;
  // A wider bar: the fight's life is on it.
  if (GameObject* bar = o.find_child("LifeBar")) bar->set_local_scale(Vec2{1.5f, 1.3f});
}


GameObject& marker(Scene& s, GameObject& parent, const std::string& name, Vec2 at) {
  GameObject& p = s.create(name, &parent);
  p.set_position(at);
  return p;
}

}  // namespace

void register_boss_templates(core::Engine& engine) {
  engine.register_template("BossStone", [](GameObject& o) { build_stone(o, "boss.stone", 34, false); });
  for (int i = 0; i < 2; ++i)
    engine.register_template("BossPebble." + std::to_string(i), [i](GameObject& o) {
      build_stone(o, ("boss.pebble." + std::to_string(i)).c_str(), 20, false);
    });
  engine.register_template("BossSpike", build_spike);
  engine.register_template("SpikeDust", build_dust);
  engine.register_template("MiniTeleport", [](GameObject& o) {
    burst_effect(o, kStoneLayer - 3, {0, assets::soldier_layout().torso.y}, "fx.teleport", 0.6f, 0.4f, 1.4f, 200);
  });
  engine.register_template("MiniSuper", [](GameObject& o) { burst_effect(o, kStoneLayer - 3, {0, 0}, "fx.super", 0.9f, 0.5f, 1.5f); });
}

void build_bosses(Scene& s, GameContext& ctx) {
  // The bosses' weak points come from the level table, so their templates are made here.
  for (int k = 1; k <= kBosses; ++k) {
    int points = weak_points_of(ctx.levels, k);
    s.engine().register_template(boss_name(k), [k, points](GameObject& o) { build_boss(o, k, points); });
  }
  GameController& gc = *GameController::instance;
  BOSSCONTROL_2020& bc = *BOSSCONTROL_2020::instance;
  GameObject& root = bc.game_object();
  gc.posBoss = &marker(s, root, "posBoss", kBossAt);
  bc.bdc.assign(size_t(kLevelEntries), nullptr);
  AttackBoss_Controller& a = *bc.abc;
  a.Piedra = "BossStone";
  a.Pua = "BossSpike";
  a.chosse_bala = {"BossPebble.0", "BossPebble.1"};
  a.dust = "SpikeDust";
  a.Pos_De_Up = &marker(s, root, "Pos_De_Up", kUp);
  a.Pos_De_Back = &marker(s, root, "Pos_De_Back", kBack);
  a.Derecho = &marker(s, root, "Derecho", kRowLow);
  a.derecho_top = &marker(s, root, "derecho_top", kRowTop);
  a.pc_player = s.find_any("Floor")->get_component<PISO_CONTROLLER>();
  // The mini-bosses, one a season, their lines from the dialogue file.
  for (const MiniBossDialogue& d : ctx.dialogue) {
    int k = int(&d - ctx.dialogue.data()) + 1;
    s.engine().register_template(d.template_name, [k, lines = d.lines](GameObject& o) { build_mini_boss(o, k, lines); });
  }
  gc.posMini = &marker(s, root, "posMini", kMiniAt);
  gc.MINIEXPLOSION = "TankExplosion";
  gc.DESTROYPLAYER = "SoldierDeath";
  build_miniboss_panel(s, ctx);
}

void build_miniboss_panel(Scene& s, GameContext& ctx) {
  auto& ui = s.create("ui_miniboss").add_component<ui_miniboss>();
  ui.list_damage_for_level = ctx.levels.ui_miniboss.list_damage_for_level;
  // Over the HUD, under the pause and the continue screen; it slides up from below the canvas.
  GameObject& canvas = ui::canvas(s, "MiniDialogCanvas", 14);
  GameObject& holder = ui::rect(s, "MiniDialogo", canvas, {0.5f, 0}, {0, ui_miniboss::kHiddenY}, kPanelSize);
  auto& hr = *holder.get_component<core::UiRect>();
  hr.pivot = {0.5f, 0};
  ui.MiniDialogo = &hr;
  GameObject& box = ui::panel(s, "MiniPanel", holder, {0.5f, 0.5f}, {0, 0}, kPanelSize);
  box.get_component<core::UiImage>()->raycast_target = false;
  GameObject& frame = ui::image(s, "PortraitFrame", box, "ui.panel.inset", {0, 0.5f}, {96, 8}, {150, 150});
  const auto& gcl = ctx.levels.game_controller;
  ui.list_img_boss.assign(size_t(kLevelEntries), nullptr);
  ui.speaker_names.assign(size_t(kLevelEntries), "");
  ui.voice_pitch.assign(size_t(kLevelEntries), 1.0f);
  for (size_t k = 0; k < ctx.dialogue.size(); ++k) {
    const MiniBossDialogue& d = ctx.dialogue[k];
    GameObject& p = ui::image(s, "Portrait." + std::to_string(k + 1), frame, "miniboss." + std::to_string(k + 1) + ".portrait",
                              {0.5f, 0.5f}, {0, 0}, {140, 140});
    p.set_active(false);
    for (size_t lv = 0; lv < gcl.MiniBosses.size() && lv < size_t(kLevelEntries); ++lv)
      if (gcl.MiniBosses[lv] == d.template_name) {
        ui.list_img_boss[lv] = &p;
        ui.speaker_names[lv] = d.name;
        ui.voice_pitch[lv] = d.voice;
      }
  }
  GameObject& name = ui::text(s, "Speaker", box, "", 24, {0.5f, 0.5f}, {-20, 34}, {780, 32}, core::Align::Start);
  name.get_component<core::UiText>()->color = core::Color(255, 214, 90);
  ui.speaker = name.get_component<core::UiText>();
  GameObject& line = ui::text(s, "Dialogo", box, "", 26, {0.5f, 0.5f}, {-20, -16}, {780, 40}, core::Align::Start);
  ui.Dialogo = line.get_component<core::UiText>();
  GameObject& next = ui::button(s, "ui_miniboss.Next", box, {1, 0.5f}, {-84, -4}, {128, 88},
                                {.colour = "orange", .icon = "ui.icon.arrow_right", .label = "", .font_size = 26},
                                [] { ui_miniboss::instance->Next(); });
  ui.next_button = next.get_component<core::UiImage>();
  ui.next_button->raycast_target = false;
  ui.voz = &SOUND_CONTROLLER::instance->channel("voice");
  ui.blip = s.engine().clips().find("voice");
  holder.set_active(false);
}

void build_boss_hud(Scene& s, GameObject& hud) {
  // Under the coins, clear of a hanging spike row and its dust, which come down left of it.
  GameObject& holder = ui::rect(s, "BossProgress", hud, {1, 1}, {-184, -175}, {10, 10});
  auto& bp = holder.add_component<BossProgress>();
  GameObject& panel = ui::image(s, "BossPanel", holder, "ui.hud.plate", {0.5f, 0.5f}, {0, 0}, {340, 84});
  bp.panel = &panel;
  ui::image(s, "BossIcon", panel, "ui.icon.skull", {0, 0.5f}, {32, 14}, {36, 36});
  auto& t = *ui::text(s, "BossPoints", panel, "WEAK POINTS 0/0", 22, {0.5f, 0.5f}, {20, 14}, {270, 32}).get_component<core::UiText>();
  bp.text = &t;
  for (int i = 0; i < kMostWeakPoints; ++i) {
    // A row under the count, from the left: the most a boss has still ends inside the plate.
    GameObject& pip = ui::image(s, "Pip" + std::to_string(i), panel, "boss.weak", {0, 0.5f}, {26.0f + 26.0f * float(i), -20}, {24, 24});
    pip.get_component<core::UiImage>()->raycast_target = false;
    bp.pips.push_back(pip.get_component<core::UiImage>());
  }
  panel.get_component<core::UiImage>()->raycast_target = false;
  panel.set_active(false);
}

}  // namespace scenes
