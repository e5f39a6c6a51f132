#include "scenes/rewards.h"
#include "scenes/battle.h"
#include "scenes/minigame.h"

#include <string>

#include "scenes/audio.h"
#include "scenes/bosses.h"
#include "scenes/equipment.h"
#include "scenes/grid.h"
#include "scenes/levelmap.h"
#include "scenes/missions.h"
#include "scenes/screens.h"
#include "scenes/victory.h"
#include "scenes/waves.h"
#include "scenes/save.h"
#include "scenes/skills.h"
#include "scenes/enemies.h"
#include "scenes/level_data.h"
#include "scenes/ui_kit.h"
#include "scenes/world_kit.h"
#include "assets/palette.h"
#include "assets/sprites.h"
#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GENERAL_TEXT.h"
#include "battle/GameController.h"
#include "bosses/AttackBoss_Controller.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "core/animator.h"
#include "core/camera.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "effects/Burst.h"
#include "enemies/Fade_Head.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "equipment/shop_data.h"
#include "equipment/Change_Items.h"
#include "equipment/Shop_Controller.h"
#include "hero/ChargeDots.h"
#include "hero/FaceVelocity.h"
#include "hero/New_Player_Controller.h"
#include "hero/PISO_CONTROLLER.h"
#include "hero/ShootPlayer.h"
#include "hero/WeaponKick.h"
#include "levelmap/BACKGROUND_CHANGE.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "minigame/PRELOAD_SCENE_MINI.h"
#include "missions/MisionComponets.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/ads_basic.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save/Reset_game.h"
#include "screens/AlphaFollow.h"
#include "screens/BattleButtonTouch.h"
#include "screens/Botones.h"
#include "screens/LevelLauncher.h"
#include "screens/Continue_Pantalla.h"
#include "screens/Options.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "screens/LiveText.h"
#include "screens/UIANIMATION.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_Controller.h"
#include "skills/Skills_set_info.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

constexpr int kWeapons = assets::kEquipCount;
// The shot: two impulses of 450 on 0.75 kg give 1200 units/s; the starting gravity scale makes
// the arc bend visibly at once, and the growth of 25 a second makes it dive at the end.
constexpr float kShotMass = 0.75f;
constexpr int16_t kShotGroup = 1;  // collision group of the hero's shots
constexpr float kShotGravity = 40.0f;
constexpr float kHeroScale = 1.15f;
// The floor's touch area: as wide as the tower, down the column from the floor.
constexpr float kTowerWidth = 240.0f;
constexpr float kTouchDepth = 220.0f;

std::string shot_name(int i) { return "HeroShot." + std::to_string(i); }
std::string impact_name(int i) { return "Impact." + std::to_string(i); }

using world::add_sprite;
using world::child;

template <class T>
T& manager(Scene& s, const char* name) {
  return s.create(name).add_component<T>();
}

}  // namespace

void register_battle_templates(core::Engine& engine) {
  register_soldier_templates(engine);
  register_wave_templates(engine);
  register_boss_templates(engine);
  register_grid_templates(engine);
  register_save_templates(engine);
  register_menus_templates(engine);
  register_victory_templates(engine);
  register_skill_templates(engine);
  for (int i = 0; i < kWeapons; ++i) {
    engine.register_template(shot_name(i), [i](GameObject& o) {
      Scene& s = o.scene();
      o.tag = "shoot_player";
      o.layer = 20;
      // The picture is on the shot itself: leaving the view is noticed through it.
      add_sprite(o, "shot." + std::to_string(i));
      GameObject& trail = child(s, "cola_super", o, {-10, 0}, "fx.super_trail", -1);
      trail.set_active(false);
      auto& rb = o.add_component<core::Rigidbody>();
      rb.set_mass(kShotMass);
      rb.set_gravity_scale(kShotGravity);
      rb.set_fixed_rotation(true);
      // Shots never meet each other.
      o.add_component<core::CircleCollider>(16.0f, true).group = kShotGroup;
      auto& sp = o.add_component<ShootPlayer>();
      sp.rb = &rb;  // linked on the template: the launch uses it before the first frame
      sp.cola_super = &trail;
      o.add_component<FaceVelocity>().sprite = &o;
    });
    engine.register_template(impact_name(i), [i](GameObject& o) {
      o.layer = 25;
      add_sprite(o, "fx.impact." + std::to_string(i));
      auto& b = o.add_component<Burst>();
      b.seconds = 0.35f;
      b.from_scale = 0.3f;
      b.to_scale = 1.1f;
      b.spin = 90;
      GameObject& ring = child(o.scene(), "Ring", o, {0, 0}, "fx.ring", -1);
      auto& rb = ring.add_component<Burst>();
      rb.seconds = 0.3f;
      rb.from_scale = 0.2f;
      rb.to_scale = 1.6f;
    });
  }
  engine.register_template("HeroDeath", [](GameObject& o) {
    o.layer = 25;
    add_sprite(o, "fx.hero_death");
    auto& b = o.add_component<Burst>();
    b.seconds = 1.0f;
    b.from_scale = 0.5f;
    b.to_scale = 1.4f;
  });
}

namespace {

// Every manager of the game scene, in one written-down order. Components start in creation
// order, so this is also the order in which their start-ups run:
//  1. the battle controller first (others read it when they start), then the managers that the
//     start-up of the records calls or fills, among them Skills_set_info, which registers its
//     instance only when it starts;
//  2. ManagerSave, whose start-up reads the stored records into their owners;
//  3. every manager whose own start-up reads a record, so that it sees the stored values, and
//     last the menu music, which starts after the options have applied the stored switch.
void build_managers(Scene& s) {
  manager<GameController>(s, "GameController");
  build_avances(s);
  const bool new_sound_controller = build_sound_controller(s);
  manager<Botones>(s, "Botones");
  manager<Continue_Pantalla>(s, "Continue_Pantalla");
  manager<UIANIMATION>(s, "UIANIMATION");
  manager<TUTORIAL_CONTROLLER>(s, "TUTORIAL_CONTROLLER");
  manager<Intanciate_grid>(s, "Intanciate_grid");
  manager<NewEnemysController>(s, "NewEnemysController");
  manager<BACKGROUND_CHANGE>(s, "BACKGROUND_CHANGE");
  manager<Ruleta_Controller>(s, "Ruleta_Controller");
  manager<PRELOAD_SCENE_MINI>(s, "PRELOAD_SCENE_MINI");
  GameObject& boss = s.create("BOSSCONTROL_2020");
  auto& bc = boss.add_component<BOSSCONTROL_2020>();
  bc.abc = &boss.add_component<AttackBoss_Controller>();
  manager<Skills_Controller>(s, "Skills_Controller");
  manager<Change_Items>(s, "Change_Items");
  manager<ads_basic>(s, "ads_basic");
  manager<Fade_Head>(s, "Fade_Head");
  manager<lc_data>(s, "lc_data");
  manager<LevelController>(s, "LevelController");
  manager<ruleta_data>(s, "ruleta_data");
  manager<Skills_set_info>(s, "Skills_set_info");
  manager<SkillActiveInScene>(s, "SkillActiveInScene");

  manager<ManagerSave>(s, "ManagerSave");
  manager<Reset_game>(s, "Reset_game");

  manager<shop_data>(s, "shop_data");
  manager<MisionController>(s, "MisionController");
  manager<MisionComponets>(s, "MisionComponets");
  manager<Shop_Controller>(s, "Shop_Controller");
  manager<GENERAL_INFO>(s, "GENERAL_INFO");
  manager<Options>(s, "Options");
  if (new_sound_controller) build_menu_music(s);

  Botones::instance->Continuar_pantalla = s.find_any("Continue_Pantalla")->get_component<Continue_Pantalla>();
}

void build_world(Scene& s) {
  GameObject& cam = s.create("Main Camera");
  cam.add_component<core::Camera>().background = core::Color(80, 150, 210);
  cam.add_component<CamaraController>();
  build_backdrop(s, 1);
}

// The floor the player drags, with the lift that shows under it when raised, its touch area
// over the tower's column and the control's picture; both off until the tower hint enables them.
GameObject& build_floor(Scene& s, GameObject& tower) {
  GameObject& floor = child(s, "Floor", tower, {0, 0}, "world.tower.floor", 1);
  child(s, "Lift", floor, {0, -6}, "world.tower.lift", -1);  // behind the wall until raised
  floor.add_component<PISO_CONTROLLER>();
  auto& area = floor.add_component<core::BoxCollider>(Vec2{kTowerWidth, kTouchDepth}, true);
  area.offset = {0, -kTouchDepth / 2};
  area.set_enabled(false);
  GameObject& control = child(s, "TowerControl", floor, {0, -110}, "world.tower.updown", 2);
  auto& pic = *control.get_component<core::SpriteRenderer>();
  pic.set_enabled(false);
  TUTORIAL_CONTROLLER& tc = *TUTORIAL_CONTROLLER::instance;
  tc.up = &area;
  tc.spr_up = &pic;
  // At the control's edge, where the tutorial's hand points down at it.
  tc.Position_towerup = &child(s, "Position_towerup", floor, {46, -84});
  return floor;
}

// The tower with the hero on its floor. Returns the hero's object (PLAYER).
GameObject& build_hero(Scene& s, GameController& gc) {
  GameObject& tower = s.create("Tower");
  tower.set_position({layout::kTowerX, layout::kTowerFloorY});
  tower.layer = -10;
  child(s, "Wall", tower, {0, 0}, "world.tower");
  GameObject& floor = build_floor(s, tower);

  assets::HeroLayout L = assets::hero_layout();
  GameObject& hero = s.create("PLAYER", &floor);
  hero.set_local_position({0, assets::tower_floor_top()});
  hero.set_local_scale(kHeroScale);
  hero.layer = 0;
  auto& npc = hero.add_component<New_Player_Controller>();
  gc.PLAYER = &hero;

  FigureParts fig = build_world_figure(s, hero);
  Change_Items& ci = *Change_Items::instance;
  ci.r_casco = fig.hats;
  ci.r_cuerpo = fig.suits;
  ci.r_arma = fig.weapons;
  npc.BODY_R = fig.body;
  GameObject& arm = *fig.arm;
  npc.arma_r = &arm;
  npc.pos_shoot = &child(s, "pos_shoot", arm, L.hand + Vec2{46, 0});
  npc.arma_anim = &arm.add_component<core::Animator>();
  auto& kick = arm.add_component<WeaponKick>();
  kick.weapon = fig.weapon;

  // Hit zones: enemies aim at these.
  GameObject& head_zone = child(s, "HeadZone", hero, L.head);
  head_zone.tag = "head_player";
  npc._head = &head_zone.add_component<core::BoxCollider>(Vec2{64, 64}, true);
  GameObject& body_zone = child(s, "BodyZone", hero, {L.torso.x, (L.torso.y + 10) * 0.8f});
  body_zone.tag = "pecho_player";
  npc._body = &body_zone.add_component<core::BoxCollider>(Vec2{70, 120}, true);

  // The charge indicator over the hero's head.
  GameObject& dots = child(s, "bolitas", hero, {0, L.height + 34});
  dots.layer = 30;
  npc.bolitas = &dots.add_component<core::Animator>();
  auto& cd = dots.add_component<ChargeDots>();
  cd.off = ui::sprite(s.engine(), "aim.dot");
  cd.on = ui::sprite(s.engine(), "aim.dot.lit");
  for (int i = 0; i < 3; ++i) {
    GameObject& d = child(s, "Dot" + std::to_string(i), dots, {float(i - 1) * 22.0f, 0}, "aim.dot");
    cd.dots.push_back(d.get_component<core::SpriteRenderer>());
  }

  // The anchor and finger markers, and the aim line between them.
  GameObject& anchor = s.create("pos_init");
  anchor.layer = 50;
  add_sprite(anchor, "aim.anchor", 1);
  auto& line = anchor.add_component<core::LineRenderer>();
  line.width = 7;
  line.color = core::Color(255, 244, 214, 220);
  npc.lineRend = &line;
  npc.pos_init = &anchor;
  GameObject& finger = s.create("pos_actual");
  finger.layer = 50;
  add_sprite(finger, "aim.finger", 2);
  npc.pos_actual = &finger;
  anchor.set_active(false);
  finger.set_active(false);

  for (int i = 0; i < kWeapons; ++i) {
    npc.Shoots.push_back(shot_name(i));
    npc.Explosion.push_back(impact_name(i));
  }
  npc.deathpla = "HeroDeath";
  return hero;
}

core::UiText& hud_text(Scene& s, const std::string& name, GameObject& parent, const std::string& str, float size,
                       Vec2 anchor, Vec2 pos, Vec2 box, core::Align a = core::Align::Start) {
  return *ui::text(s, name, parent, str, size, anchor, pos, box, a).get_component<core::UiText>();
}

// A framed bar whose fill is scaled horizontally from its left edge.
GameObject& scaled_bar(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                       const std::string& fill) {
  GameObject& frame = ui::image(s, name + "Frame", parent, "ui.bar.frame", anchor, pos, size);
  GameObject& f = ui::image(s, name, frame, "ui.bar.fill." + fill, {0, 0.5f}, {7, 0}, {size.x - 14, size.y - 14});
  f.get_component<core::UiRect>()->pivot = {0, 0.5f};
  return f;
}

void build_hud(Scene& s, GameController& gc, New_Player_Controller& npc, GENERAL_TEXT& gt) {
  GameObject& hud = ui::canvas(s, "GAMELEVELSINFO", 10);
  GameObject& game = ui::rect(s, "GAME", hud, {0.5f, 0.5f}, {0, 0}, {0, 0});
  game.get_component<core::UiRect>()->stretch();
  // The three top bars start above the canvas; the battle's start slides them in.
  auto bar_group = [&](const char* name, Vec2 anchor, Vec2 pivot, float x, Vec2 size) -> GameObject& {
    GameObject& g = ui::rect(s, name, game, anchor, {x, 250}, size);
    g.get_component<core::UiRect>()->pivot = pivot;
    return g;
  };
  // Hero: life, magic, shield (top left).
  GameObject& player = bar_group("info_player", {0, 1}, {0, 0.5f}, 10, {360, 112});
  ui::image(s, "LifePlate", player, "ui.hud.plate", {0.5f, 0.5f}, {0, 0}, {360, 112});
  ui::image(s, "LifeIcon", player, "ui.icon.heart", {0, 0.5f}, {34, 22}, {48, 48});
  npc.barra_life = &scaled_bar(s, "LifeBar", player, {0, 0.5f}, {202, 22}, {300, 38}, "red");
  npc.text_life = &hud_text(s, "text_life", player, "100", 24, {0, 0.5f}, {202, 22}, {120, 34}, core::Align::Center);
  ui::image(s, "MagicIcon", player, "ui.icon.magic", {0, 0.5f}, {34, -26}, {40, 40});
  npc.text_magia = &hud_text(s, "text_magia", player, "100", 24, {0, 0.5f}, {114, -26}, {110, 34});
  ui::image(s, "ShieldIcon", player, "ui.icon.shield", {0, 0.5f}, {194, -26}, {40, 40});
  npc.text_scudo = &hud_text(s, "text_scudo", player, "0", 24, {0, 0.5f}, {274, -26}, {110, 34});

  // The level: number and bar; under them the enemies' life and magic, with the same icons as
  // the hero's (top centre).
  GameObject& levels = bar_group("info_levels", {0.5f, 1}, {0.5f, 1}, 10, {440, 112});
  ui::image(s, "LevelPlate", levels, "ui.hud.plate", {0.5f, 0.5f}, {0, -6}, {440, 100});
  ui::image(s, "LevelIcon", levels, "ui.icon.level", {0.5f, 0.5f}, {-190, 14}, {40, 40});
  gc.level_txt = &hud_text(s, "level_txt", levels, "1", 26, {0.5f, 0.5f}, {-138, 14}, {60, 34}, core::Align::Center);
  gc.BARRALEVEL = scaled_bar(s, "BARRALEVEL", levels, {0.5f, 0.5f}, {50, 14}, {310, 36}, "yellow").get_component<core::UiImage>();
  gc.BARRALEVEL->game_object().set_local_scale(Vec2{0, 1});
  core::UiText& enemy = hud_text(s, "EnemyCaption", levels, "ENEMY", 18, {0.5f, 0.5f}, {-165, -30}, {90, 28});
  enemy.color = core::Color(255, 176, 150);
  ui::image(s, "EnemyLifeIcon", levels, "ui.icon.heart", {0.5f, 0.5f}, {-98, -30}, {30, 30});
  gt.txt_enemy_life = &hud_text(s, "txt_enemy_life", levels, "0/500", 20, {0.5f, 0.5f}, {-20, -30}, {120, 30});
  ui::image(s, "EnemyMagicIcon", levels, "ui.icon.magic", {0.5f, 0.5f}, {64, -30}, {30, 30});
  gt.txt_enemy_magia = &hud_text(s, "txt_enemy_magia", levels, "0/500", 20, {0.5f, 0.5f}, {146, -30}, {120, 30});

  // Coins, shots with the level's par, and the pause button (top right).
  GameObject& right = bar_group("btn_pause", {1, 1}, {1, 1}, -10, {380, 112});
  ui::image(s, "CoinPlate", right, "ui.hud.plate", {0, 0.5f}, {145, 0}, {290, 104});
  ui::image(s, "CoinIcon", right, "ui.icon.coin", {0, 0.5f}, {32, 22}, {44, 44});
  gc.Coins_init = &hud_text(s, "Coins_init", right, "0", 26, {0, 0.5f}, {150, 22}, {170, 34});
  ui::image(s, "ShotsIcon", right, "ui.icon.shots", {0, 0.5f}, {32, -24}, {38, 38});
  gc.demo_kills = &hud_text(s, "demo_kills", right, "shoots = 0", 18, {0, 0.5f}, {115, -24}, {118, 30});
  core::UiText& par = hud_text(s, "ShotsPar", right, "PAR 0", 18, {0, 0.5f}, {237, -24}, {90, 28}, core::Align::End);
  par.color = core::Color(255, 226, 120);
  par.game_object().add_component<LiveText>().source = [] {
    GameController& g = *GameController::instance;
    std::string t = "PAR ";
    t += std::to_string(g.level >= 0 && size_t(g.level) < g.disparos.size() ? g.disparos[size_t(g.level)] : 0);
    return t;
  };
  ui::ButtonStyle pause_style;
  pause_style.colour = "blue";
  pause_style.round = true;
  pause_style.icon = "ui.icon.pause";
  ui::button(s, "Botones.PausedGame", right, {1, 0.5f}, {-46, 0}, {84, 84}, pause_style,
             [] { Botones::instance->PausedGame(); })
      .add_component<BattleButtonTouch>();

  // The head-shot streak banner: the streak on its ribbon, its name above it.
  GameObject& head = ui::image(s, "Head", game, "ui.banner.headshot", {0.5f, 0.5f}, {0, 150}, {220, 110});
  auto& ht = head.add_component<core::UiText>("x1", 46, core::Color(255, 240, 160));
  ht.outline_width = 4;
  gc.Head = &ht;
  GameObject& caption = ui::text(s, "HeadCaption", head, "HEAD SHOT", 26, {0.5f, 1}, {0, 4}, {240, 34});
  caption.get_component<core::UiText>()->outline_width = 4;
  caption.add_component<AlphaFollow>().source = &head;
  head.set_active(false);

  // The revive price, shown on the continue screen when it is built.
  GameObject& later = ui::rect(s, "LaterTexts", hud, {0.5f, 0.5f}, {0, 0}, {10, 10});
  gc.cost_revieme = &hud_text(s, "cost_revieme", later, "0", 24, {0.5f, 0.5f}, {0, 0}, {100, 30});
  later.set_active(false);
  build_boss_hud(s, game);
  game.set_active(false);
  hud.set_active(false);
}

// The tower hint: a bubble beside the tower telling the player to drag it. A picture only: it
// takes no touches, so the battle under it plays on.
void build_tower_hint(Scene& s) {
  GameObject& canvas = ui::canvas(s, "TowerHintCanvas", 12);
  GameObject& bubble = ui::image(s, "dragtower", canvas, "ui.panel", {0.5f, 0.5f}, {-150, 110}, {460, 150});
  ui::image(s, "Arrows", bubble, "world.tower.updown", {0, 0.5f}, {56, 0}, {62, 92});
  GameObject& title = ui::text(s, "Title", bubble, "DRAG THE TOWER", 28, {0.5f, 0.5f}, {44, 24}, {330, 40});
  GameObject& line = ui::text(s, "Line", bubble, "up and down to dodge", 22, {0.5f, 0.5f}, {44, -22}, {330, 32});
  for (GameObject* t : {&title, &line}) t->get_component<core::UiText>()->color = assets::pal::text_dark;
  for (GameObject* t : {&title, &line}) t->get_component<core::UiText>()->outline_width = 0;
  // Its tail points left at the tower.
  ui::image(s, "Tail", bubble, "ui.icon.arrow_left", {0, 0.5f}, {-18, -20}, {44, 44});
  bubble.set_active(false);
  TUTORIAL_CONTROLLER::instance->dragtower = &bubble;
}

}  // namespace

void build_battle(Scene& s, GameContext& ctx) {
  build_world(s);
  build_managers(s);
  GameController& gc = *GameController::instance;
  apply_levels(ctx.levels, gc);
  Avances_data& av = *Avances_data::instance;
  av.GetGifSkill = ctx.levels.avances_data.GetGifSkill;
  av.GETADS = ctx.levels.avances_data.GETADS;
  av.GETCOIN_LEVEL = ctx.levels.avances_data.GETCOIN_LEVEL;
  av.GETRATEGAME = ctx.levels.avances_data.GETRATEGAME;
  GameObject& hero = build_hero(s, gc);
  auto& gt = manager<GENERAL_TEXT>(s, "GENERAL_TEXT");
  build_hud(s, gc, *hero.get_component<New_Player_Controller>(), gt);
  build_soldier(s, ctx);
  build_waves(s, ctx);
  build_bosses(s, ctx);
  build_tower_hint(s);
  build_grid(s, ctx);
  build_menus(s, ctx);
  build_levelmap(s, ctx);
  build_victory(s, ctx);
  build_save(s, ctx);
  build_equipment(s, ctx);
  build_skills(s, ctx);  // reads the catalogue's texts
  build_rewards(s, ctx);
  build_minigame_loader(s);
  build_tutorial(s);
  build_missions(s, ctx);
}

void start_level(Scene&, int level) { LevelLauncher::PlayLevel(level); }

}  // namespace scenes
