#include "support/game_harness.h"

#include <cstdlib>

#include "scenes/assets_cache.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "scenes/battle.h"
#include "tools/dump.h"

namespace testing_support {

GameHarness::GameHarness(HarnessOptions o) {
  scenes::make_asset_data_on_demand(true);
  scenes::start_asset_generation();
  auto& shared = scenes::shared_assets();
  store_ = platform::SqliteStore::open(o.store_path);
  ads_ = std::make_unique<platform::LocalAdService>(o.ads);
  shell_ = std::make_unique<platform::RecordingShell>();
  renderer_ = std::make_unique<platform::HeadlessRenderer>(shared.sprites);
  core::EngineServices s;
  s.sprites = &shared.sprites;
  s.clips = &shared.clips;
  s.renderer = renderer_.get();
  s.store = store_.get();
  s.ads = ads_.get();
  s.shell = shell_.get();
  s.seed = o.seed;
  engine_ = std::make_unique<core::Engine>(std::move(s));
  scenes::register_scenes(*engine_, ctx_);
  engine_->load_scene(0);
}

GameHarness::~GameHarness() {
  // The engine goes first because it still holds a raw pointer to the store closed next.
  engine_.reset();
  if (store_) store_->close();
}

void GameHarness::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->frame(core::kFixedFrameNs);
}

// The check precedes each frame, so a scene already up costs no frames and a limit of 0 gives
// false.
bool GameHarness::until_game_scene(int max_frames) {
  for (int i = 0; i < max_frames; ++i) {
    if (!engine_->pending_load() && engine_->scene().build_index() == 1) return true;
    frames(1);
  }
  return false;
}

void GameHarness::start_battle(int level) {
  until_game_scene();
  frames(2);
  scenes::start_level(scene(), level);
  frames(1);
}

void GameHarness::clear_field() {
  // Both spawners are stopped before the soldiers are destroyed, and the counters are zeroed last
  // to match the empty field.
  Intanciate_grid::instance->cancel_invokes();
  NewEnemysController::instance->CancelAll();
  for (auto& o : scene().objects())
    if (o->get_component<Enemigo_Controller>()) o->destroy();
  Intanciate_grid::instance->EnemyCount = 0;
  NewEnemysController::instance->waves_releazed = 0;
}

bool GameHarness::kill_soldiers_until(const std::function<bool()>& done, double max_seconds) {
  // The limit counts game time, not wall time: 120 seconds are at most 7200 frames.
  for (int f = 0; f < int(max_seconds * 60) && !done(); ++f) {
    frames(1);
    for (auto& o : scene().objects())
      if (auto* e = o->get_component<Enemigo_Controller>(); e && !e->mini && !o->destroyed() && e->started())
        e->DanoBody(100000, false);
  }
  // Asked again, so a goal reached on the very last frame still counts.
  return done();
}

int GameHarness::count_played(const std::string& clip) {
  int n = 0;
  for (auto& r : engine_->audio().recorded()) n += r.name == clip;
  return n;
}

bool GameHarness::has_button(const std::string& name) { return button_centre(name).has_value(); }

std::optional<core::Vec2> GameHarness::button_centre(const std::string& name) {
  // With several buttons of one name, the first listed wins.
  for (auto& b : tools::touchable_buttons(*engine_))
    if (b.name == name) return b.rect.center();
  return std::nullopt;
}

bool GameHarness::tap(const std::string& button) {
  auto at = button_centre(button);
  if (!at) return false;
  press(*at);
  release();
  return true;
}

bool GameHarness::click_on(const std::string& button) {
  auto at = button_centre(button);
  if (at) click(*at);
  return at.has_value();
}

void GameHarness::press(core::Vec2 c) {
  engine_->input().queue_press(c);
  frames(1);
}
void GameHarness::move(core::Vec2 c) {
  engine_->input().queue_move(c);
  frames(1);
}
void GameHarness::release() {
  engine_->input().queue_release();
  frames(1);
}
void GameHarness::click(core::Vec2 c) {
  // Both events are queued before the single frame, whereas a tap spends two.
  engine_->input().queue_press(c);
  engine_->input().queue_release();
  frames(1);
}

const char* picture_folder() { return std::getenv("TVQ_SCREENSHOTS"); }

bool write_picture(GameHarness& h, const std::string& name) {
  const char* dir = picture_folder();
  core::Engine& e = h.engine();
  // A null folder stops here, before a string is made from it.
  return dir && e.renderer()->screenshot(e.build_draw_list(), std::string(dir) + "/" + name);
}

}  // namespace testing_support
