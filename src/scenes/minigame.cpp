/*
 * Builds the mini game's scene in code and leaves MiniGameController holding pointers to the
 * pieces it drives. build_minigame_scene creates the controller first, then build_world adds the
 * camera, the rain markers and the catcher, and build_ui adds the count, steering buttons,
 * captions, end panel and fade. That order matters, because the steering buttons call the catcher
 * that build_world has just stored in the controller. Coins and catch effects are not placed here:
 * register_templates describes them under names that the controller receives.
 * build_minigame_loader belongs to the battle's scene instead and hooks up the cover used on the
 * way in.
 */
#include "scenes/minigame.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/camera.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "effects/Burst.h"
#include "effects/StarBurst.h"
#include "minigame/MiniGameCoin.h"
#include "minigame/MiniGameController.h"
#include "minigame/PRELOAD_SCENE_MINI.h"
#include "minigame/PlayerMiniGame.h"
#include "scenes/scenes.h"
#include "screens/AlphaFollow.h"
#include "scenes/ui_kit.h"
#include "scenes/world_kit.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;
using world::add_sprite;

namespace {

// The controller is given these same names, so a template must stay registered under the exact
// text stored in mc.Coin and mc.ParticleCol.
constexpr const char* kCoin = "MiniCoin";
constexpr const char* kCatch = "MiniCoinCatch";
// The half width serves both the rain markers and the catcher's travel limits, so changing it
// moves them together.
constexpr float kRainTop = 620.0f, kRainHalfWidth = 860.0f;
// From the rain line at 620 down to here is 1320 units. Moving either height changes the fall time
// that the gravity below is tuned for.
constexpr float kCatcherStartY = -700.0f;
// A coin falls from the top to the catcher in a little over two seconds.
constexpr float kCoinGravity = 40.0f;
const core::Color kCover(24, 18, 34);
const core::Color kGold(255, 214, 90);

// A plain image stretched over its whole parent. It lets touches through by default; a caller that
// wants it to block them must turn raycast_target on, as the loader does.
GameObject& cover(Scene& s, const std::string& name, GameObject& parent) {
  GameObject& o = ui::rect(s, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  o.get_component<core::UiRect>()->stretch();
  o.add_component<core::UiImage>(core::kNoSprite, kCover).raycast_target = false;
  return o;
}

// A caption that starts hidden below where it rises to.
GameObject& caption(Scene& s, const std::string& name, GameObject& parent, const std::string& words, float size,
                    float start_y) {
  // The box is 1.4 times the font size high, so a 96 caption gets about 134 units and its outline
  // has room.
  GameObject& o = ui::text(s, name, parent, words, size, {0.5f, 0.5f}, {0, start_y}, {1100, size * 1.4f});
  auto& t = *o.get_component<core::UiText>();
  t.color = kGold;
  t.outline_width = 6;
  // Hidden twice over: showing a caption takes both activating it and raising its alpha.
  core::set_ui_alpha(o, 0.0f);
  o.set_active(false);
  return o;
}

GameObject& sparkles(Scene& s, const std::string& name, GameObject& parent, float y) {
  GameObject& o = ui::rect(s, name, parent, {0.5f, 0.5f}, {0, y}, {10, 10});
  o.add_component<StarBurst>();
  o.set_active(false);
  return o;
}

// A held steering button.
GameObject& steer(Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, const char* icon,
                  std::function<void()> press, std::function<void()> let_go) {
  // The button's click handler is left empty because steering needs both ends of a touch: the hold
  // component reports the press and the release separately.
  ui::ButtonStyle style;
  style.colour = "blue";
  style.round = true;
  style.icon = icon;
  style.icon_size = 72;
  GameObject& b = ui::button(s, name, parent, anchor, pos, {132, 132}, style, [] {});
  auto& hold = b.add_component<core::UiHoldButton>();
  hold.on_press = std::move(press);
  hold.on_release = std::move(let_go);
  return b;
}

// Must run before build_ui, since it fills mc.player_mini. The season only chooses the backdrop.
void build_world(Scene& s, int season, MiniGameController& mc) {
  GameObject& cam = s.create("Main Camera");
  cam.add_component<core::Camera>().background = core::Color(80, 150, 210);
  build_backdrop(s, season);

  // Two empty objects mark the left and right ends of the rain line, at x -860 and 860.
  mc.posIz = &s.create("posIz");
  mc.posIz->set_position({-kRainHalfWidth, kRainTop});
  mc.posDe = &s.create("posDe");
  mc.posDe->set_position({kRainHalfWidth, kRainTop});

  GameObject& catcher = s.create("Player_Mini");
  catcher.set_position({0, kCatcherStartY});
  catcher.layer = 10;
  add_sprite(catcher, "minigame.catcher");
  // Kinematic, so the catcher does not fall with the coins; PlayerMiniGame gets the body to move
  // it.
  auto& rb = catcher.add_component<core::Rigidbody>();
  rb.set_type(core::BodyType::Kinematic);
  auto& mouth = catcher.add_component<core::BoxCollider>(Vec2{200, 60}, true);
  mouth.offset = {0, 20};
  auto& pm = catcher.add_component<PlayerMiniGame>();
  pm.rb = &rb;
  pm.min_x = -kRainHalfWidth;
  pm.max_x = kRainHalfWidth;
  // A child of the catcher, so the point 40 units above its centre travels with it.
  pm.posparticle = &s.create("posparticle", &catcher);
  pm.posparticle->set_local_position({0, 40});
  mc.player_mini = &pm;
  mc.Player_Mini = &catcher;
}

// Pieces that appear later are built now and left inactive, so the controller only has to switch
// them on and animate them.
void build_ui(Scene& s, MiniGameController& mc) {
  GameObject& c = ui::canvas(s, "MiniGameCanvas", 10);
  // Dereferenced at once, so the catcher must already exist. The button handlers below keep this
  // reference and rely on the catcher living as long as they do.
  PlayerMiniGame& pm = *mc.player_mini;

  // The running count, shown when the rain begins.
  mc.STARTMINI = &ui::image(s, "STARTMINI", c, "ui.hud.plate", {0.5f, 1.0f}, {0, -56}, {230, 76});
  ui::image(s, "STARTMINI/coin", *mc.STARTMINI, "fx.coin.0", {0.5f, 0.5f}, {-62, 0}, {54, 54});
  mc.count_text = &ui::text(s, "STARTMINI/count", *mc.STARTMINI, "0", 40, {0.5f, 0.5f}, {30, 2}, {130, 60});
  mc.STARTMINI->set_active(false);

  // Pressing starts the move and letting go calls Soltar, the same release for both directions.
  steer(s, "PlayerMiniGame.izquierda", c, {0, 0}, {100, 250}, "ui.icon.arrow_left", [&pm] { pm.izquierda(); },
        [&pm] { pm.Soltar(); });
  steer(s, "PlayerMiniGame.derecha", c, {1, 0}, {-100, 250}, "ui.icon.arrow_right", [&pm] { pm.derecha(); },
        [&pm] { pm.Soltar(); });

  mc.Particle = &sparkles(s, "Particle", c, 200);
  mc.particle2 = &sparkles(s, "particle2", c, 150);
  mc.Bonnus_Time = &caption(s, "Bonnus_Time", c, "BONUS TIME!", 96, -40);
  mc.Collect_Coins = &caption(s, "Collect_Coins", c, "COLLECT THE COINS!", 72, -60);
  mc.COOL = &caption(s, "COOL", c, "COOL", 96, 20);
  mc.NICE = &caption(s, "NICE", c, "NICE", 96, 20);
  mc.FANTASTIC = &caption(s, "FANTASTIC", c, "FANTASTIC", 96, 20);

  // The end panel rises from below the canvas.
  GameObject& top = ui::canvas(s, "MiniGameEndCanvas", 20);
  // With its centre at -720 and a height of 470, the panel's top edge starts at -485, under the
  // lower edge (-360) of a canvas 720 high.
  GameObject& panel = ui::panel(s, "EndMiniGame", top, {0.5f, 0.5f}, {0, -720}, {620, 470}, true);
  ui::text(s, "EndMiniGame/title", panel, "BONUS LEVEL", 40, {0.5f, 1.0f}, {0, -44}, {520, 56});
  ui::text(s, "EndMiniGame/label", panel, "COINS CAUGHT", 30, {0.5f, 1.0f}, {0, -122}, {520, 44});
  mc.ADS = &ui::image(s, "ADS", panel, "ui.panel.inset", {0.5f, 0.5f}, {0, 10}, {300, 104});
  ui::image(s, "ADS/coin", *mc.ADS, "fx.coin.0", {0.5f, 0.5f}, {-88, 0}, {72, 72});
  mc.caught_text = &ui::text(s, "ADS/count", *mc.ADS, "0", 56, {0.5f, 0.5f}, {34, 2}, {170, 80});
  mc.caught_text->get_component<core::UiText>()->color = kGold;
  ui::ButtonStyle go;
  go.colour = "green";
  go.icon = "ui.icon.play";
  go.label = "CONTINUE";
  go.font_size = 32;
  mc.Continue_ = &ui::button(s, "MiniGameController.Continue", panel, {0.5f, 0.0f}, {0, 86}, {300, 96}, go, [&mc] {
    SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
    mc.Continue();
  });
  // The label and icon are looked up by the button's full name plus a suffix, so renaming the
  // button means changing both lookups too.
  mc.Continue_text = mc.Continue_->find_child("MiniGameController.Continue/label");
  // Button and label are faded separately, as the controller holds a pointer to each. The icon has
  // no such pointer and is tied to the button through AlphaFollow.
  for (GameObject* o : {mc.Continue_, mc.Continue_text}) core::set_ui_alpha(*o, 0.0f);
  if (GameObject* icon = mc.Continue_->find_child("MiniGameController.Continue/icon"))
    icon->add_component<AlphaFollow>().source = mc.Continue_;
  // While the button is still transparent it must not take touches; whatever fades it in has to
  // turn this back on.
  mc.Continue_->get_component<core::UiImage>()->raycast_target = false;
  mc.EndMiniGame = &panel;
  panel.set_active(false);

  // Canvas order 30 puts the fade over the play canvas at 10 and the end panel's at 20.
  GameObject& fade_canvas = ui::canvas(s, "MiniGameFade", 30);
  mc.Fade = &cover(s, "Fade", fade_canvas);
}

void build_minigame_scene(Scene& s, GameContext& ctx) {
  // The battle that asked for the mini game is still alive while this scene is built.
  const GameController* gc = GameController::instance;
  // Without a battle the level is 0, which the season choice below accepts.
  const int level = gc ? gc->level : 0;
  GameObject& o = s.create("MiniGameController");
  auto& mc = o.add_component<MiniGameController>();
  mc.level = level;
  mc.valor_moneda_level = ctx.data.mini_game_coin_values;
  mc.Coin = kCoin;
  mc.ParticleCol = kCatch;
  // Twenty levels make a season: levels 1 to 20 give 1, level 21 gives (21 - 1) / 20 + 1 = 2, and
  // level 0 falls back to 1.
  build_world(s, level >= 1 ? (level - 1) / 20 + 1 : 1, mc);
  build_ui(s, mc);
  // The flag is set before the load is requested, so it is already in place when scene 1 starts.
  // Both captures are references: the context must outlive this scene.
  mc.back_to_game = [&ctx, &mc] {
    SOUND_CONTROLLER::instance->ChangedMusicInScenes(0);
    ctx.back_to_map = true;
    mc.engine().load_scene_async(1);
  };
}

// Each function here describes how to dress a new object; nothing is created in a scene at
// registration.
void register_templates(core::Engine& engine) {
  engine.register_template(kCoin, [](GameObject& o) {
    o.tag = "Bonnus_Coin";
    o.layer = 12;
    add_sprite(o, "world.coin.0");
    auto& rb = o.add_component<core::Rigidbody>();
    rb.set_gravity_scale(kCoinGravity);
    // The coin's turning comes from its six frames, so the body itself is kept from rotating.
    rb.set_fixed_rotation(true);
    o.add_component<core::CircleCollider>(24.0f, true).group = 3;
    auto& coin = o.add_component<MiniGameCoin>();
    // Looks up world.coin.0 to world.coin.5 in order; the sprite set above is the first of them.
    for (int i = 0; i < 6; ++i) coin.frames.push_back(o.engine().sprites().find("world.coin." + std::to_string(i)));
  });
  engine.register_template(kCatch, [](GameObject& o) {
    o.layer = 25;
    add_sprite(o, "fx.ring").color = core::Color(255, 226, 120);
    // The ring grows from 0.3 to 1.3 over 0.35 seconds, while its spark child finishes slightly
    // sooner, at 0.3.
    auto& b = o.add_component<Burst>();
    b.seconds = 0.35f;
    b.from_scale = 0.3f;
    b.to_scale = 1.3f;
    GameObject& spark = world::child(o.scene(), "Spark", o, {0, 0}, "fx.spark", 1);
    auto& sb = spark.add_component<Burst>();
    sb.seconds = 0.3f;
    sb.from_scale = 0.6f;
    sb.to_scale = 1.5f;
    sb.spin = 180;
  });
}

}  // namespace

// The builder runs later, when the scene is loaded, and holds the context by reference, so the
// context must still exist then.
void register_minigame(core::Engine& engine, GameContext& context) {
  register_templates(engine);
  engine.register_scene(kMiniGameScene, "MiniGame", [&context] {
    return std::vector<core::SceneBuildStep>{{"mini game", [&context](Scene& s) { build_minigame_scene(s, context); }}};
  });
}

// Both PRELOAD_SCENE_MINI and GameController must have set their instances before this runs. It
// gives the loader its cover and the battle its loader.
void build_minigame_loader(Scene& s) {
  GameObject& c = ui::canvas(s, "MiniGameLoaderCanvas", 90);
  GameObject& fade = cover(s, "FADE", c);
  // While it covers the battle, nothing under it can be touched.
  fade.get_component<core::UiImage>()->raycast_target = true;
  core::set_ui_alpha(fade, 0.0f);
  fade.set_active(false);
  PRELOAD_SCENE_MINI::instance->FADE = &fade;
  GameController::instance->preload_mini = PRELOAD_SCENE_MINI::instance;
}

}  // namespace scenes
