#include "scenes/scenes.h"

#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "scenes/assets_cache.h"
#include "scenes/battle.h"
#include "scenes/minigame.h"
#include "scenes/ui_kit.h"
#include "battle/CamaraController.h"
#include "core/camera.h"
#include "core/renderable.h"
#include "levelmap/LevelLoader.h"
#include "levelmap/textsxD.h"
#include "screens/LevelLauncher.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

using layout::kGroundY;

GameObject& world_sprite(Scene& s, const std::string& name, std::string_view sprite, Vec2 pos, int layer, int order = 0,
                         GameObject* parent = nullptr) {
  GameObject& o = s.create(name, parent);
  o.set_position(pos);
  o.layer = layer;
  o.add_component<core::SpriteRenderer>(ui::sprite(s.engine(), sprite), order);
  return o;
}

// Places a sprite so its bottom edge sits on y = bottom, whatever its pivot.
float y_for_bottom(Scene& s, std::string_view sprite, float bottom) {
  core::SpriteId id = s.engine().sprites().find(sprite);
  if (id == core::kNoSprite) return bottom;
  const core::Sprite& sp = s.engine().sprites().get(id);
  return bottom + (1.0f - sp.pivot.y) * sp.size_units().y;
}

void build_camera(Scene& s, core::Color bg) {
  GameObject& cam = s.create("Main Camera");
  cam.add_component<core::Camera>().background = bg;
}

// Stretched a shake wider than the view on each side, so a shaking camera never sees past it.
void cover_the_shaken_view(GameObject& o, bool tall) {
  auto& r = *o.get_component<core::SpriteRenderer>();
  const float m = 2 * CamaraController::kShake;
  Vec2 size = r.drawn_size(o.engine().sprites());
  r.size = {1920 + m, tall ? 1080 + m : size.y};
}

void backdrop(Scene& s, int season) {
  std::string k = "bg." + std::to_string(season);
  cover_the_shaken_view(world_sprite(s, "Sky", k + ".sky", {0, 0}, -100), true);
  float ground_top = kGroundY + 40.0f;
  cover_the_shaken_view(world_sprite(s, "Far", k + ".far", {0, y_for_bottom(s, k + ".far", ground_top - 10)}, -90), false);
  cover_the_shaken_view(world_sprite(s, "Ground", k + ".ground", {0, ground_top}, -80), false);
  // Props stand on the ground; the ones drawn about their centre (clouds, floating rocks) fly.
  for (int i = 0; i < 3; ++i) {
    std::string name = k + ".prop." + std::to_string(i + 1);
    core::SpriteId id = s.engine().sprites().find(name);
    bool flies = id != core::kNoSprite && s.engine().sprites().get(id).pivot.y < 0.75f;
    world_sprite(s, "Prop" + std::to_string(i + 1), name, flies ? layout::kPropFly[i] : layout::kPropStand[i], flies ? -95 : -85);
  }
}

void build_loading_scene(Scene& s) {
  build_camera(s, core::Color(80, 150, 210));
  backdrop(s, 1);
  GameObject& c = ui::canvas(s, "Canvas", 0);
  GameObject& logo = ui::image(s, "Logo", c, "ui.logo", {0.5f, 0.5f}, {0, 110}, {640, 200});
  logo.get_component<core::UiImage>()->preserve_aspect = true;
  ui::text(s, "LogoText", logo, "TORVANELQUIX", 50, {0.5f, 0.5f}, {0, 6}, {440, 80});

  GameObject& bar = ui::bar(s, "Slider", c, {0.5f, 0.0f}, {0, 120}, {720, 52}, "yellow");
  GameObject& pct = ui::text(s, "ProgressText", bar, "0%", 26, {0.5f, 0.5f}, {0, 2}, {200, 40});
  GameObject& caption = ui::text(s, "LoadingText", c, "LOADING", 34, {0.5f, 0.0f}, {-100, 186}, {260, 50},
                                 core::Align::Start);

  GameObject& loader = s.create("LevelLoader");
  auto& ll = loader.add_component<LevelLoader>();
  ll.slider = bar.ref();
  ll.progressTxt = pct.ref();
  auto& tx = caption.add_component<textsxD>();
  tx.txt = caption.ref();
}

struct DataFiles {
  GameData data;
  LevelTable levels;
  ItemCatalogue items;
  std::vector<MiniBossDialogue> dialogue;
};

DataFiles read_data_files() {
  const std::string dir = data_dir();
  return {load_game_data(dir), load_levels(dir), load_items(dir), load_dialogue(dir)};
}

// The data files read on a thread of their own, taken once by the first data step.
class DataAhead {
 public:
  ~DataAhead() {
    if (thread_.joinable()) thread_.join();
  }
  void start() {
    if (started_) return;
    started_ = true;
    try {
      thread_ = std::thread([this] { read(); });
    } catch (const std::system_error&) {
      // no threads here (a browser page): the data step reads the files
    }
  }
  bool pending() const { return thread_.joinable(); }
  // Waits for the reader without taking what it read.
  void finish() {
    if (thread_.joinable()) thread_.join();
  }
  bool ready() {
    std::lock_guard<std::mutex> lock(mutex_);
    return done_;
  }
  DataFiles take() {
    thread_.join();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return std::move(*files_);
  }

 private:
  void read() {
    std::optional<DataFiles> files;
    std::exception_ptr error;
    try {
      files = read_data_files();
    } catch (...) {
      error = std::current_exception();  // a bad file stops the start at the data step
    }
    std::lock_guard<std::mutex> lock(mutex_);
    files_ = std::move(files);
    error_ = error;
    done_ = true;
  }
  std::thread thread_;
  std::mutex mutex_;
  bool started_ = false, done_ = false;
  std::optional<DataFiles> files_;
  std::exception_ptr error_;
};

DataAhead& data_ahead() {
  static DataAhead d;
  return d;
}

void build_title(Scene& s, GameContext& ctx) {
  // The title's menu is built with the other menus; the hero already stands on the tower.
  if (ctx.back_to_map) {
    ctx.back_to_map = false;
    s.create("LevelLauncher").add_component<LevelLauncher>().open_map = true;
  } else if (ctx.start_level) {
    s.create("LevelLauncher").add_component<LevelLauncher>().level = *ctx.start_level;
  }
}

}  // namespace

void build_backdrop(Scene& s, int season) { backdrop(s, season); }

void prefetch_game_data() { data_ahead().start(); }

void finish_game_data_prefetch() { data_ahead().finish(); }

void register_scenes(core::Engine& engine, GameContext& context) {
  // The loading scene needs only its own pictures; it is built at once at start-up.
  register_battle_templates(engine);
  register_minigame(engine, context);
  engine.register_scene(0, "Loading", [] {
    auto steps = sprite_build_steps(loading_sprite_steps());
    steps.push_back({"loading screen", [](Scene& s) { build_loading_scene(s); }});
    return steps;
  });
  engine.register_scene(1, "Game", [&context] {
    auto steps = sprite_build_steps({}, loading_sprite_steps());
    for (auto& st : clip_build_steps()) steps.push_back(std::move(st));
    steps.push_back({"data", [&context](Scene&) {
                       // The files read ahead are taken once; a later build reads them again.
                       DataFiles files = data_ahead().pending() ? data_ahead().take() : read_data_files();
                       context.data = std::move(files.data);
                       context.levels = std::move(files.levels);
                       context.items = std::move(files.items);
                       context.dialogue = std::move(files.dialogue);
                       context.data_loaded = true;
                     },
                     [] { return !data_ahead().pending() || data_ahead().ready(); }});
    steps.push_back({"battle", [&context](Scene& s) { build_battle(s, context); }});
    steps.push_back({"title", [&context](Scene& s) { build_title(s, context); }});
    return steps;
  });
}

}  // namespace scenes
