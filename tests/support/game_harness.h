#pragma once
// The real game headless in-process: shared assets, a real SQLite store, the local advert service
// in a fixed mode, a fixed seed, fixed 1/60 s frames and pointer input like a finger's.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "scenes/scenes.h"
#include "app/platform/local_ads.h"
#include "app/platform/sdl_renderer.h"
#include "app/platform/sdl_shell.h"
#include "app/platform/sqlite_store.h"
#include "core/engine.h"

namespace testing_support {

struct HarnessOptions {
  std::string store_path = ":memory:";
  uint64_t seed = 1;
  platform::AdMode ads = platform::AdMode::Finish;
};

class GameHarness {
 public:
  explicit GameHarness(HarnessOptions o = {});
  ~GameHarness();

  core::Engine& engine() { return *engine_; }
  core::Scene& scene() { return engine_->scene(); }
  platform::SqliteStore& store() { return *store_; }
  platform::LocalAdService& ads() { return *ads_; }
  platform::RecordingShell& shell() { return *shell_; }
  scenes::GameContext& context() { return ctx_; }

  void frames(int n);
  void seconds(double s) { frames(int(s * 60.0 + 0.5)); }
  // Runs frames until the game scene is up (false if it never came within the limit).
  bool until_game_scene(int max_frames = 600);
  // The game scene up, then level N begun as the play action begins it.
  void start_battle(int level);
  // No soldier on the field and none to come, no wave under way: a test puts down what it needs.
  void clear_field();
  // Frames with every foot soldier killed as it arrives, until `done` (false if it never came
  // within `max_seconds`): the level bar fills as a perfect player would fill it.
  bool kill_soldiers_until(const std::function<bool()>& done, double max_seconds = 120);
  // Canvas point of a world point through the camera at rest.
  static core::Vec2 canvas_of(core::Vec2 world) { return {(world.x + 960.0f) / 1.5f, (540.0f - world.y) / 1.5f}; }
  // How many times a clip has been played so far.
  int count_played(const std::string& clip);
  // Whether an active, touchable button of that name is on screen, and where its centre is.
  bool has_button(const std::string& name);
  std::optional<core::Vec2> button_centre(const std::string& name);
  // Press, one frame, release, one frame, at the centre of the button of that name.
  bool tap(const std::string& button);
  void press(core::Vec2 canvas);
  void move(core::Vec2 canvas);
  void release();
  // Press and release in one frame, as a quick click in a window arrives.
  void click(core::Vec2 canvas);
  // The same at the centre of the button of that name (false if there is none).
  bool click_on(const std::string& button);

 private:
  scenes::GameContext ctx_;
  std::unique_ptr<platform::SqliteStore> store_;
  std::unique_ptr<platform::LocalAdService> ads_;
  std::unique_ptr<platform::RecordingShell> shell_;
  std::unique_ptr<platform::HeadlessRenderer> renderer_;
  std::unique_ptr<core::Engine> engine_;
};

// Review pictures, for looking at by eye, go to the folder TVQ_SCREENSHOTS names; without one
// their tests are skipped with this hint.
const char* picture_folder();
inline constexpr const char* kNoPictureFolder = "set TVQ_SCREENSHOTS to a folder to write the pictures";
// Writes what the screen shows now as `name` in the picture folder.
bool write_picture(GameHarness& h, const std::string& name);

}  // namespace testing_support
