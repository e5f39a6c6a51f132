/*
 * Builds the scene objects behind the skills and registers the effect templates they are spawned
 * from. register_skill_templates stores recipes in the engine by name, while build_skills makes
 * the battle buttons, the shop rows and the hero's barrier, aura and rain markers. The results are
 * shared as pointers and template names held in skill_lists, skills_variables and
 * Skills_Controller, with per-skill lists indexed by skill number. The menus, the hero and the
 * controllers must exist before build_skills runs, and the slots come before the hero's side,
 * which takes a button from them. add_enemy_barrier stands apart and works on one soldier at a
 * time.
 */
#include "scenes/skills.h"

#include <array>
#include <string>

#include "scenes/scenes.h"
#include "scenes/ui_kit.h"
#include "scenes/world_kit.h"
#include "assets/sprites.h"
#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "effects/Burst.h"
#include "enemies/NewEnemysController.h"
#include "hero/FaceVelocity.h"
#include "hero/ShootPlayer.h"
#include "screens/BattleButtonTouch.h"
#include "screens/Botones.h"
#include "skills/ActivateSkillBarrier.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_Controller.h"
#include "skills/Skills_set_info.h"
#include "skills/SoulBarrier.h"
#include "skills/skill_lists.h"
#include "skills/skills_variables.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;
using world::add_sprite;
using world::child;

namespace {

constexpr int kSkills = Skills_set_info::kSkills;
// The position is the skill number used throughout: ICE is 3 and FIRE is 4 in build_slots, and
// EVASION is 9 in the shop. Reordering the names alone would put wrong titles on the rows, because
// icons, buttons and handlers go by number. A list with too few names would still compile and
// leave null pointers at its end.
const std::array<const char*, kSkills> kNames = {"BARRIER",     "DOUBLE DAMAGE", "SUPER SHOT", "ICE",       "FIRE",
                                                 "EXTRA LIFE",  "EXTRA MAGIC",   "BOUNCE SHOT", "RAIN SHOT", "EVASION"};
// Battle slots, in canvas units within the battle's skill strip (bottom centre).
constexpr float kSlotStep = 124;
// Smaller than the 112-unit slot picture, so 8 units of the slot show on each side of the button.
// With a step of 124, neighbouring slots stand 12 units apart.
constexpr float kSlotButton = 96;
// The rain falls over the soldiers' field.
constexpr float kRainMinX = -420, kRainMaxX = 880;

// For k = 9 this gives "icon.skill.9"; the sprite set has to use the same numbering as kNames.
std::string icon(int k) { return "icon.skill." + std::to_string(k); }

// A start scale above the end scale makes the burst shrink instead of grow: the ice flares close
// in, as from 1.3 to 0.9, while the fire flares spread, as from 0.4 to 1.3.
GameObject& world_burst(GameObject& o, std::string_view sprite, float seconds, float from, float to,
                        core::Color tint = core::Color()) {
  o.layer = 26;
  add_sprite(o, sprite).color = tint;
  auto& b = o.add_component<Burst>();
  b.seconds = seconds;
  b.from_scale = from;
  b.to_scale = to;
  return o;
}

// A UI effect spawned under a UI object.
void ui_burst(GameObject& o, std::string_view sprite, float seconds) {
  auto& r = o.add_component<core::UiRect>();
  r.set_anchor({0.5f, 0.5f});
  r.size_delta = {96, 96};
  // The picture must not take touches, or it would block the buttons beneath it while the effect
  // plays.
  o.add_component<core::UiImage>(ui::sprite(o.engine(), sprite)).raycast_target = false;
  auto& b = o.add_component<Burst>();
  b.seconds = seconds;
  b.from_scale = 0.6f;
  b.to_scale = 1.8f;
}

void register_shot_like(core::Engine& engine) {
  // A shot that falls from the sky: a hero shot in all but the tally of shots.
  engine.register_template("RainShoot", [](GameObject& o) {
    // Code that picks out hero shots by this tag treats the rain the same way.
    o.tag = "shoot_player";
    o.layer = 20;
    add_sprite(o, "shot.rain");
    auto& rb = o.add_component<core::Rigidbody>();
    rb.set_mass(0.75f);
    rb.set_gravity_scale(40.0f);
    rb.set_fixed_rotation(true);
    o.add_component<core::CircleCollider>(16.0f, true);
    auto& sp = o.add_component<ShootPlayer>();
    // ShootPlayer keeps a plain pointer to the body, so the body has to stay on this object for as
    // long as the shot uses it.
    sp.rb = &rb;
    sp.direction = {0, -1};
    sp.speed = 300;
    o.add_component<FaceVelocity>().sprite = &o;
  });
  for (auto [name, sprite] : {std::pair{"ParticleIce", "fx.ice_trail"}, std::pair{"ParticleFire", "fx.fire_trail"},
                              std::pair{"BlackShoot", "fx.super_trail"}}) {
    // The recipe runs long after this loop has ended, so the lambda captures its own copy of the
    // sprite name.
    const std::string pic = sprite;
    engine.register_template(name, [pic](GameObject& o) {
      o.layer = 19;
      add_sprite(o, pic, -1);
    });
  }
}

void register_hit_effects(core::Engine& engine) {
  // A flare as the element takes hold of a soldier; the soldier's own overlay then stays.
  engine.register_template("quemando", [](GameObject& o) { world_burst(o, "fx.burn", 0.5f, 0.4f, 1.3f); });
  engine.register_template("Congelando", [](GameObject& o) { world_burst(o, "fx.frozen", 0.5f, 1.3f, 0.9f); });
  // Birds and tanks get the same flare; their own looks then show the frost or the flames.
  engine.register_template("quemando_tank", [](GameObject& o) { world_burst(o, "fx.burn", 0.6f, 0.6f, 1.8f); });
  engine.register_template("congelado_tank", [](GameObject& o) { world_burst(o, "fx.frozen", 0.6f, 1.8f, 1.2f); });
  engine.register_template("congelando_bird", [](GameObject& o) { world_burst(o, "fx.frozen", 0.5f, 1.0f, 0.6f); });
  // Two bursts run together: the bubble swells for 0.4 s, while the ring, a child with its own
  // Burst, spreads wider in 0.35 s and so finishes first.
  engine.register_template("exp_barrier", [](GameObject& o) {
    world_burst(o, "fx.barrier", 0.4f, 1.3f, 2.1f);
    GameObject& ring = child(o.scene(), "Ring", o, {0, 0}, "fx.ring", 1);
    ring.get_component<core::SpriteRenderer>()->color = core::Color(160, 240, 255);
    auto& b = ring.add_component<Burst>();
    b.seconds = 0.35f;
    b.from_scale = 0.8f;
    b.to_scale = 3.0f;
  });
  engine.register_template("explosion_barrier",
                           [](GameObject& o) { world_burst(o, "fx.enemy_barrier", 0.35f, 1.0f, 1.7f); });
  engine.register_template("SkillHeart", [](GameObject& o) { ui_burst(o, "ui.icon.heart", 0.6f); });
  engine.register_template("SkillMore", [](GameObject& o) { ui_burst(o, "ui.icon.magic", 0.6f); });
  engine.register_template("SkillEscudo", [](GameObject& o) { ui_burst(o, icon(9), 0.6f); });
}

// Out of line: g++ 12 misreads the inlined short-string copies.
[[gnu::noinline]] ui::ButtonStyle style(const char* colour, const char* ic, const char* label, float font = 22,
                                       bool round = false) {
  ui::ButtonStyle st;
  st.colour = colour;
  st.icon = ic;
  st.label = label;
  st.font_size = font;
  st.round = round;
  return st;
}

// ---- the shop's skills tab: two columns of five rows, every skill with its buttons

void build_shop_tab(Scene& s, GameObject& panel, const Skills_set_info& set, skills_variables& sv, skill_lists& sl) {
  auto& r = *panel.get_component<core::UiRect>();
  r.size_delta = {1000, 380};
  r.anchored_position = {0, 22};
  // The lists get their full length, filled with null, before the loop writes by index. Stat
  // upgrades never receive a DESEQUIPADO entry, so code that reads that list must expect null
  // there.
  sv.txt_precio.assign(kSkills, nullptr);
  sv.button_compra.assign(kSkills, nullptr);
  sl.EQUIPADO.assign(kSkills, nullptr);
  sl.DESEQUIPADO.assign(kSkills, nullptr);
  const Vec2 row_size{490, 68};
  for (int k = 0; k < kSkills; ++k) {
    const float x = k < 5 ? -250.0f : 250.0f;
    // Skills 0 to 4 fill the left column and 5 to 9 the right, from the top down. For k = 7, x is
    // 250 and y is 152 - 76 * 2 = 0, the middle row. Rows are 68 high, so the step of 76 leaves a
    // gap of 8.
    const float y = 152.0f - 76.0f * float(k % 5);
    GameObject& row = ui::image(s, "SkillRow." + std::to_string(k), panel, "ui.hud.plate", {0.5f, 0.5f}, {x, y}, row_size);
    row.get_component<core::UiImage>()->color = core::Color(120, 96, 150, 110);
    ui::image(s, "Icon", row, icon(k), {0.5f, 0.5f}, {-209, 0}, {58, 58});
    ui::text(s, "Name", row, kNames[size_t(k)], 20, {0.5f, 0.5f}, {-69, 20}, {208, 24}, core::Align::Start);
    // The text is copied from setinfo by skill number, so that list needs an entry for each of the
    // kSkills skills.
    GameObject& info = ui::text(s, "Info", row, set.setinfo[size_t(k)], 18, {0.5f, 0.5f}, {-69, -12},
                                {208, 44}, core::Align::Start);
    auto& it = *info.get_component<core::UiText>();
    it.wrap = true;
    it.v_align = core::Align::Start;
    it.color = core::Color(255, 232, 190);
    // These three descriptions stay reachable through skills_variables, so their text can be
    // changed after the shop is built.
    if (k == 5) sv._infoAgreeLife = &it;
    if (k == 6) sv._infoAgreeMagic = &it;
    if (k == 9) sv._infoAgreeEvasion = &it;

    ui::ButtonStyle price = style("orange", "ui.icon.coin", "0", 22);
    price.icon_size = 36;
    // The handler captures only the number and looks up the instance when the button is clicked,
    // so it does not depend on the object that was current at build time.
    GameObject& buy = ui::button(s, "Skills_set_info.ComprarSkill:" + std::to_string(k), row, {0.5f, 0.5f}, {109, 0},
                                 {132, 64}, price, [k] { Skills_set_info::instance->ComprarSkill(k); });
    sv.button_compra[size_t(k)] = &buy;
    // The price label is found by the button's own name plus "/label". Renaming the button means
    // changing this string too, since the result is dereferenced at once.
    sv.txt_precio[size_t(k)] = buy.find_child("Skills_set_info.ComprarSkill:" + std::to_string(k) + "/label")->get_component<core::UiText>();
    if (Skills_set_info::is_stat_upgrade(k)) {
      // A capped upgrade shows as owned; it can still be bought.
      GameObject& owned = ui::image(s, "Owned." + std::to_string(k), row, "ui.icon.check", {0.5f, 0.5f}, {213, 0}, {56, 56});
      // The picture takes the place of a button in EQUIPADO, so code that goes through this list
      // must not assume that each entry can be clicked.
      sl.EQUIPADO[size_t(k)] = &owned;
      owned.set_active(false);
      continue;
    }
    // Both buttons sit on the same spot and start hidden, so at most one of them should be shown
    // at a time. EQUIPADO holds the one that calls Button_Skill_Activate, DESEQUIPADO the one that
    // calls Button_Skill_Desactivate.
    GameObject& on = ui::button(s, "Skills_set_info.Button_Skill_Activate:" + std::to_string(k), row, {0.5f, 0.5f},
                                {213, 0}, {64, 64}, style("green", "ui.icon.check", ""),
                                [k] { Skills_set_info::instance->Button_Skill_Activate(k); });
    GameObject& off = ui::button(s, "Skills_set_info.Button_Skill_Desactivate:" + std::to_string(k), row, {0.5f, 0.5f},
                                 {213, 0}, {64, 64}, style("red", "ui.icon.close", ""),
                                 [k] { Skills_set_info::instance->Button_Skill_Desactivate(k); });
    sl.EQUIPADO[size_t(k)] = &on;
    sl.DESEQUIPADO[size_t(k)] = &off;
    on.set_active(false);
    off.set_active(false);
  }
  // The frame that flashes when all three slots are taken.
  GameObject& frame = ui::image(s, "Marco_Rojo", panel, "ui.frame.red", {0.5f, 0.5f}, {0, 0}, {1016, 396});
  sl.Marco_Rojo = frame.get_component<core::UiImage>();
  // The frame is hidden by its alpha and not by switching it off, so raising the alpha is enough
  // to make it flash.
  core::set_ui_alpha(frame, 0.0f);
  // Where the stat gains show.
  sv.Particle_instance = &ui::rect(s, "Particle_instance", panel, {0.5f, 0.5f}, {0, 0}, {10, 10});
  // These strings must match the names registered in register_hit_effects; a typo would show up
  // only when the effect is spawned.
  sv.heart = "SkillHeart";
  sv.More = "SkillMore";
  sv.Escudo = "SkillEscudo";
  sv.texto_cofre_skill = nullptr;  // the chests' gift text comes with the chests
}

// ---- the battle slots

void build_slots(Scene& s, GameObject& strip, skill_lists& sl, skills_variables& sv) {
  auto& r = *strip.get_component<core::UiRect>();
  r.size_delta = {3 * kSlotStep, 112};
  r.anchored_position = {60, 66};
  GameObject* pos[3];
  for (int k = 0; k < 3; ++k) {
    // k - 1 centres the row on the strip: the slots land at x = -124, 0 and 124.
    const Vec2 at{kSlotStep * float(k - 1), 0};
    pos[k] = &ui::image(s, "Skill_pos_" + std::to_string(k + 1), strip, "ui.skill.slot", {0.5f, 0.5f}, at, {112, 112});
  }
  sl.Skill_pos_1 = pos[0];
  sl.Skill_pos_2 = pos[1];
  sl.Skill_pos_3 = pos[2];
  core::Engine& e = s.engine();
  sl.skillbuttons.assign(kSkills, nullptr);
  for (int k = 0; k < kSkills; ++k) {
    // Stat upgrades have no battle button, and their entries in skillbuttons stay null.
    if (Skills_set_info::is_stat_upgrade(k)) continue;
    const bool element = k == 3 || k == 4;
    std::string name = k == 3 ? "SkillButton_info.IceActive"
                       : k == 4 ? "SkillButton_info.FireActive"
                                : "SkillButton_info.SetActivatePoder:" + std::to_string(k);
    // The button starts with an empty handler because the real one needs the SkillButton_info,
    // which can only be added once the button exists. It is also made at the strip's centre and
    // hidden; nothing here moves it to a slot.
    GameObject& b = ui::button(s, name, strip, {0.5f, 0.5f}, {0, 0}, {kSlotButton, kSlotButton}, style("blue", "", "", 22, true),
                               [] {});
    SkillButton_info* me = &b.add_component<SkillButton_info>();
    auto& ub = *b.get_component<core::UiButton>();
    // Ice and fire have their own methods for switching on; the other skills share
    // SetActivatePoder and pass their number.
    if (k == 3) ub.on_click = [me] { me->IceActive(); };
    else if (k == 4) ub.on_click = [me] { me->FireActive(); };
    else ub.on_click = [me, k] { me->SetActivatePoder(k); };
    b.add_component<BattleButtonTouch>();
    me->whats_power_its_me = k;
    me->Its_Me = b.get_component<core::UiImage>();
    me->activando = e.clips().find("activatebutton");
    me->desactivando = e.clips().find("desactivatebutton");
    me->Reactivando = e.clips().find("notify");
    GameObject& glow = ui::image(s, "particle_Active", b, "fx.ring", {0.5f, 0.5f}, {0, 0}, {128, 128});
    glow.get_component<core::UiImage>()->color = core::Color(255, 226, 120, 200);
    glow.set_active(false);
    me->particle_Active = &glow;
    GameObject& cool = ui::image(s, "Estoy_Desactivo", b, "ui.button.round.disabled", {0.5f, 0.5f}, {0, 0},
                                 {kSlotButton, kSlotButton});
    cool.get_component<core::UiImage>()->color = core::Color(60, 50, 80, 200);
    me->Estoy_Desactivo = &cool;
    me->Desactive = cool.get_component<core::UiImage>();
    cool.set_active(false);
    if (element) {
      // While on, the lit face is the switch that puts it off.
      std::string off = k == 3 ? "SkillButton_info.IceDesactive" : "SkillButton_info.FireDesactivate";
      // It covers the whole button at the same size, so while it is shown a touch lands on it and
      // reaches the switch-off handler, not the parent's switch-on one.
      GameObject& lit = ui::button(s, off, b, {0.5f, 0.5f}, {0, 0}, {kSlotButton, kSlotButton},
                                   style("orange", "", "", 22, true), [me, k] {
                                     if (k == 3) me->IceDesactive();
                                     else me->FireDesactivate();
                                   });
      lit.add_component<BattleButtonTouch>();
      me->Estoy_Activo = &lit;
      me->Active = lit.get_component<core::UiImage>();
    } else {
      // For the other skills the lit face is a plain picture without a handler, so it offers no
      // way to switch the skill off.
      GameObject& run = ui::image(s, "Estoy_Activo", b, "ui.button.round.orange", {0.5f, 0.5f}, {0, 0},
                                  {kSlotButton, kSlotButton});
      run.get_component<core::UiImage>()->color = core::Color(255, 255, 255, 210);
      me->Estoy_Activo = &run;
      me->Active = run.get_component<core::UiImage>();
    }
    // Both branches above set Estoy_Activo, so it is never null here; a new kind of button must
    // set it as well.
    me->Estoy_Activo->set_active(false);
    // Only these four skills get a charge counter. Each label goes to its own field in
    // skills_variables, so a further counted skill needs both a number in this test and a field of
    // its own.
    if (k == 0 || k == 3 || k == 4 || k == 8) {
      GameObject& count = ui::text(s, "Charges", b, "0", 20, {1, 0}, {-12, 14}, {40, 26});
      count.set_active(false);
      core::UiText* t = count.get_component<core::UiText>();
      if (k == 0) sv.barrier_button_txt = t;
      if (k == 3) sv.ice_button_txt = t;
      if (k == 4) sv.fire_button_txt = t;
      if (k == 8) sv.rain_button_txt = t;
    }
    b.set_active(false);
    sl.skillbuttons[size_t(k)] = me;
  }
  // The slot pictures: the held skill's icon, over every state of its button.
  core::UiImage* imgs[3];
  for (int k = 0; k < 3; ++k) {
    GameObject& img = ui::image(s, "Skill_img_" + std::to_string(k + 1), strip, "", {0.5f, 0.5f},
                                {kSlotStep * float(k - 1), 4}, {64, 64});
    imgs[k] = img.get_component<core::UiImage>();
    img.set_active(false);
  }
  sl.Skill_img_1 = imgs[0];
  sl.Skill_img_2 = imgs[1];
  sl.Skill_img_3 = imgs[2];
  // push_back appends, so index k means skill k only if the list was empty before; the lists
  // filled with assign are reset instead.
  for (int k = 0; k < kSkills; ++k) sl.img_skills.push_back(ui::sprite(e, icon(k)));
  sv.icon_skill_active_game.assign(kSkills, nullptr);
  sv.icon_skill_active_shop.assign(kSkills, nullptr);
}

// ---- the hero's side: barrier, aura, rain markers

void build_hero_side(Scene& s, Skills_Controller& sc, skill_lists& sl) {
  Skills_set_info* set = sc.skillset;
  // The aura and the barrier become children of the hero, so PLAYER must be set before this runs.
  GameObject& hero = *GameController::instance->PLAYER;
  GameObject& aura = child(s, "Particle_DoubleDamage", hero, {0, -6}, "fx.double_damage", -2);
  aura.set_active(false);
  sc.Particle_DoubleDamage = &aura;

  GameObject& barrier = child(s, "Barrera", hero, {0, 96}, "fx.barrier", 12);
  barrier.get_component<core::SpriteRenderer>()->size = {184, 184};
  barrier.tag = "Barrier";
  barrier.layer = hero.layer + 1;
  // Besides being inactive, the barrier starts at scale zero, so switching it on shows nothing
  // until its scale is raised.
  barrier.set_local_scale(0.0f);
  auto& sb = barrier.add_component<SoulBarrier>();
  // The radius of 88 lies slightly inside the picture, whose half width is 92, so contact begins 4
  // units within the visible edge.
  sb.col = &barrier.add_component<core::CircleCollider>(88.0f, true);
  sb.skillset0 = set;
  // This needs build_slots to have run: before that, skillbuttons has not been filled and there is
  // no button to take.
  sb.skillbuton = sl.skillbuttons[0];
  sb.exp_barrier = "exp_barrier";
  barrier.set_active(false);
  sc.Barrera = &barrier;

  // The two markers are bare objects that only carry positions: both at height 400, with x from
  // -420 to 880, a span of 1300.
  GameObject& lo = s.create("Min_Rain");
  lo.set_position({kRainMinX, 400});
  GameObject& hi = s.create("Max_Rain");
  hi.set_position({kRainMaxX, 400});
  sc.Min_Rain = &lo;
  sc.Max_Rain = &hi;
  // The controller gets template names, not objects. Each string here must equal a name registered
  // in register_shot_like or register_hit_effects.
  sc.RainShoot = "RainShoot";
  sc.ParticleIce = "ParticleIce";
  sc.ParticleFire = "ParticleFire";
  sc.BlackShoot = "BlackShoot";
  sc.quemando = "quemando";
  sc.Congelando = "Congelando";
  sc.quemando_tank = "quemando_tank";
  sc.congelado_tank = "congelado_tank";
  sc.congelando_bird = "congelando_bird";
}

}  // namespace

// Nothing is spawned here, but the templates must be registered before any effect is spawned by
// name.
void register_skill_templates(core::Engine& engine) {
  register_shot_like(engine);
  register_hit_effects(engine);
}

// The component sits on the soldier and not on the bubble, so it stays on an active object while
// the bubble is off. The collider belongs to the bubble and goes on and off with it. Calling this
// twice for one soldier would give it two bubbles and two components.
void add_enemy_barrier(GameObject& soldier) {
  Scene& s = soldier.scene();
  GameObject& bubble = child(s, "EnemyBarrier", soldier, {0, 110}, "fx.enemy_barrier", 40);
  bubble.tag = "EnemyBarrier";
  auto& asb = soldier.add_component<ActivateSkillBarrier>();
  asb.barrier = &bubble;
  asb.col = &bubble.add_component<core::CircleCollider>(100.0f, true);
  asb.explosion_barrier = "explosion_barrier";
  bubble.set_active(false);
}

void build_skills(Scene& s, GameContext&) {
  // Both lookups in this function are dereferenced at once, so the scene must already hold objects
  // with these exact names and their components.
  Skills_Controller& sc = *s.find_any("Skills_Controller")->get_component<Skills_Controller>();
  skills_variables& sv = *skills_variables::instance;
  // Each call creates a new skill_lists object, so this belongs in the scene's setup and should
  // run once per scene.
  skill_lists& sl = s.create("skill_lists").add_component<skill_lists>();
  sc.skillset = s.find_any("Skills_set_info")->get_component<Skills_set_info>();
  Botones& b = *Botones::instance;
  // The slots come first because build_hero_side reads skillbuttons[0]. The shop tab goes into the
  // fourth shop panel, so Botones must have its panels filled in by now.
  build_slots(s, *b.Screen_Skills, sl, sv);
  build_shop_tab(s, *b.shop_panel[3], *sc.skillset, sv, sl);
  build_hero_side(s, sc, sl);
}

}  // namespace scenes
