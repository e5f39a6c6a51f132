#include "app/application.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "assets/app_icon.h"
#include "scenes/assets_cache.h"
#include "tools/autoplay.h"
#include "tools/report_plot.h"
#include "battle/GameController.h"
#include "screens/Botones.h"
#include "app/cli.h"
#include "tools/driver.h"
#include "tools/dump.h"
#include "scenes/scenes.h"
#include "app/platform/host.h"
#include "app/platform/local_ads.h"
#include "app/platform/sdl_audio.h"
#include "app/platform/sdl_renderer.h"
#include "app/platform/sdl_shell.h"
#include "app/platform/sdl_window.h"
#include "app/platform/sqlite_store.h"
#include "core/engine.h"
#include "core/files.h"
#include "core/log.h"

namespace app {
namespace {

using scenes::DataError;
using scenes::GameContext;
using scenes::register_scenes;
using scenes::shared_assets;
using tools::AutoplayOptions;
using tools::Autoplayer;
using tools::AutoplayReport;
using tools::ScriptCommand;
using tools::ScriptParse;
using tools::ScriptRunner;
using tools::report_json;
using tools::report_table;
using tools::write_plot;
using tools::parse_script;

std::string default_save_path() {
  std::string dir = platform::user_data_dir("quorbill", "torvanelquix");
  return dir.empty() ? std::string("torvanelquix.db") : dir + "progress.db";
}

// The window's own settings live beside the progress store, never in it; a throwaway store of
// --level leaves them beside the player's usual one.
std::string window_settings_path(const Options& o) {
  if (o.save) return (std::filesystem::path(*o.save).parent_path() / "window.json").string();
  std::string dir = platform::user_data_dir("quorbill", "torvanelquix");
  return dir.empty() ? std::string() : dir + "window.json";
}

int no_display() {
  std::fprintf(stderr, "torvanelquix: no display here; run it headless instead: torvanelquix --headless --script FILE\n");
  return 1;
}

platform::AdMode ad_mode(AdsFlag f) {
  switch (f) {
    case AdsFlag::Finish: return platform::AdMode::Finish;
    case AdsFlag::Skip: return platform::AdMode::Skip;
    case AdsFlag::Fail: return platform::AdMode::Fail;
    case AdsFlag::Interactive: break;
  }
  return platform::AdMode::Interactive;
}

// Keys B, C and I act only with --debug-keys: I erases all progress.
bool key_allowed(const Options& o, int key) {
  if (key == 'b' || key == 'c' || key == 'i') return o.debug_keys;
  return true;
}

class GameApp {
 public:
  explicit GameApp(Options o) : opt_(std::move(o)) {}
  ~GameApp();
  int run();
  // In a page the browser runs the frames once run() has returned: the game must stay.
  bool in_page() const { return in_page_; }

 private:
  bool played_frame(int64_t ns);  // one frame of a played (not scripted) run; false at its end
  int open_platform();  // 0, or the exit code; the store, audio and the engine, no window yet
  // 0, or the exit code; the engine draws through the window's renderer once `attach` is done.
  int open_window(bool attach = true);
  int open_window_behind_frames();  // the same for a played run, its first frames run meanwhile
  void pump_events(bool take_input);
  void calm_moment();  // lost focus, minimised, hidden or went to the background
  void wake_moment();  // back from any of them
  void frame(int64_t ns) {
    scenes::fill_later_assets();  // pictures and sounds made since the last frame
    engine_->frame(ns);
  }
  int run_autoplay(bool windowed);

  Options opt_;
  GameContext ctx_;
  std::unique_ptr<platform::SqliteStore> store_;
  std::unique_ptr<core::Renderer> renderer_;
  std::unique_ptr<platform::GameWindow> window_;
  std::unique_ptr<platform::LocalAdService> ads_;
  std::unique_ptr<core::Shell> shell_;
  std::unique_ptr<core::Engine> engine_;
  bool quit_ = false;
  bool in_page_ = false;
  int back_frames_ = 0;
  const char* title_stamp_ = nullptr;
  int exit_code_ = 0;
  std::string temp_save_;
  int64_t carried_ns_ = 0;  // real time before the frame loop that the first played frame adds
};

GameApp::~GameApp() {
  scenes::finish_game_data_prefetch();
  engine_.reset();
  if (store_) store_->close();
  // The throwaway store of a --level run without --save leaves nothing behind.
  if (!temp_save_.empty() && temp_save_ != ":memory:") platform::SqliteStore::remove_files(temp_save_);
  renderer_.reset();
  window_.reset();
}

int GameApp::open_platform() {
  if (!opt_.save && opt_.level) temp_save_ = platform::SqliteStore::make_temp_path("torvanelquix-level-");
  std::string save = opt_.save ? *opt_.save : opt_.level ? temp_save_ : default_save_path();
  std::string refusal;
  auto open_store = [&] { store_ = platform::SqliteStore::open(save, refusal); };
  // In a window the store opens on a thread of its own while SDL's video starts; neither needs
  // the other, and a refused store is still what the run reports first.
  std::thread opener;
  if (!opt_.headless) {
    try {
      opener = std::thread(open_store);
    } catch (const std::system_error&) {
      // no threads here (a browser page)
    }
  }
  if (!opener.joinable()) open_store();
  // The display opens while the workers draw the loading scene's pictures.
  const bool video = opt_.headless || (platform::display_available() && platform::start_window_video());
  if (opener.joinable()) opener.join();
  if (!store_) {
    std::fprintf(stderr, "torvanelquix: %s; nothing was changed there\n", refusal.c_str());
    return 2;
  }
  if (!video) return no_display();
  auto& shared = shared_assets();
  std::unique_ptr<core::AudioBackend> audio;
  if (opt_.headless) {
    renderer_ = std::make_unique<platform::HeadlessRenderer>(shared.sprites);
    shell_ = std::make_unique<platform::RecordingShell>();
  } else {
    shell_ = std::make_unique<platform::SdlShell>();
    if (!opt_.mute) audio = platform::open_sdl_audio();
  }
  ads_ = std::make_unique<platform::LocalAdService>(ad_mode(opt_.ads));
  core::EngineServices s;
  s.sprites = &shared.sprites;
  s.clips = &shared.clips;
  s.audio = std::move(audio);  // silent when empty: headless, muted or no device
  s.renderer = renderer_.get();  // a window's comes with the window
  s.store = store_.get();
  s.ads = ads_.get();
  s.shell = shell_.get();
  s.seed = opt_.seed;
  engine_ = std::make_unique<core::Engine>(std::move(s));
  return 0;
}

int GameApp::open_window(bool attach) {
  window_ = platform::GameWindow::open(opt_.fullscreen, window_settings_path(opt_));
  if (!window_) return 1;
  window_->set_icon(assets::draw_app_icon(64));
  auto r = std::make_unique<platform::SdlRenderer>(window_->handle(), shared_assets().sprites);
  if (!r->ok()) return 1;
  renderer_ = std::move(r);
  if (attach) engine_->set_renderer(renderer_.get());
  return 0;
}

int GameApp::open_window_behind_frames() {
  // The first frames need no picture (the loading scene's start, the loader's short wait, the
  // build steps whose pictures are ready, the title's first frame, which starts every object of
  // the game scene): they run on a thread of their own while this one opens the window and GL,
  // which takes long and touches nothing of the engine's. Then they stop, and the window shows
  // the title next. Without threads the loading scene's first frame runs first and the next
  // counts the opening as its duration.
  using Clock = std::chrono::steady_clock;
  auto ns_since = [](Clock::time_point t, Clock::time_point now = Clock::now()) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(now - t).count();
  };
  frame(0);
  // The game scene is built as soon as its pictures are ready, not only once the loading screen
  // asks for it a tenth of a second in; it takes over when asked, as before.
  engine_->prepare_scene(1);
  auto last = Clock::now();
  std::atomic<bool> opened{false};
  bool title_waits = false;
  std::exception_ptr failure;
  std::thread behind;
  try {
    behind = std::thread([&] {
      try {
        while (!opened.load()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          const bool title = !engine_->pending_load() && engine_->scene().build_index() == 1;
          const auto now = Clock::now();
          frame(ns_since(last, now));
          last = now;
          if (title) {
            title_waits = true;
            return;
          }
        }
      } catch (...) {
        failure = std::current_exception();  // a bad data file: reported from here
      }
    });
  } catch (const std::system_error&) {
    // no threads here (a browser page)
  }
  // The engine gets the renderer only once the frames behind have stopped: they draw nothing.
  const int code = open_window(false);
  opened = true;
  if (behind.joinable()) behind.join();
  if (failure) std::rethrow_exception(failure);
  if (code == 0) engine_->set_renderer(renderer_.get());
  // The title's next update comes with the first shown frame, not after the wait for the window.
  carried_ns_ = title_waits ? 0 : ns_since(last);
  return code;
}

void GameApp::calm_moment() {
  if (store_) store_->checkpoint();
  engine_->audio().backend().set_paused(true);
  // A battle left in the background waits on the pause screen.
  if (GameController::instance && GameController::instance->GAMESTART && Botones::instance) Botones::instance->PausedGame();
}

void GameApp::wake_moment() { engine_->audio().backend().set_paused(false); }

void GameApp::pump_events(bool take_input) {
  using Kind = platform::WindowEvent::Kind;
  platform::WindowEvent e;
  while (platform::poll_window_event(e)) {
    switch (e.kind) {
      case Kind::Quit: quit_ = true; break;
      case Kind::Calm: calm_moment(); break;
      case Kind::Wake: wake_moment(); break;
      case Kind::Fullscreen:
        if (window_) window_->toggle_fullscreen();
        break;
      case Kind::Placed:
        if (window_) window_->placed();
        break;
      case Kind::PointerDown:
      case Kind::PointerUp:
      case Kind::PointerMove: {
        if (!take_input) break;
        auto c = renderer_->window_to_canvas(e.x, e.y);
        auto& in = engine_->input();
        if (e.kind == Kind::PointerDown && c) in.queue_press(*c);
        else if (e.kind == Kind::PointerUp) in.queue_release();
        else if (e.kind == Kind::PointerMove && c) in.queue_move(*c);
        break;
      }
      case Kind::Key:
        if (take_input && key_allowed(opt_, e.key)) engine_->input().queue_key(e.key, e.down);
        break;
    }
  }
}

int GameApp::run() {
  // Pictures and sounds are made on the other cores while the platform opens and the loader runs.
  // Headless, nothing shows them: only sizes and lengths are kept until a screenshot asks.
  if (opt_.headless) scenes::make_asset_data_on_demand(true);
  scenes::start_asset_generation();
  scenes::prefetch_game_data();
  std::vector<ScriptCommand> script;
  if (opt_.script) {
    std::string text;
    if (std::string why = core::read_file(*opt_.script, text); !why.empty()) {
      std::fprintf(stderr, "torvanelquix: cannot read the script '%s': %s\n", opt_.script->c_str(), why.c_str());
      return 3;
    }
    ScriptParse p = parse_script(text);
    if (!p.error.empty()) {
      std::fprintf(stderr, "torvanelquix: %s\n", p.error.c_str());
      return 3;
    }
    script = std::move(p.commands);
  }
  if (int code = open_platform()) return code;
  ctx_.start_level = opt_.level;
  register_scenes(*engine_, ctx_);
  engine_->load_scene(0);

  const bool windowed = !opt_.headless;
  const bool played = windowed && !opt_.autoplay && !opt_.script;
  // Nothing replays a played run: the loader may take several build steps a frame, up to about
  // one frame at 60 Hz of them (the bar still moves on a slow machine).
  if (played) engine_->set_load_budget_ns(16'000'000);
  // Scripted runs start on the first shown frame.
  if (windowed)
    if (int code = played ? open_window_behind_frames() : open_window()) return code;
  if (opt_.autoplay) return run_autoplay(windowed);
  if (opt_.script || opt_.headless) {
    // Scripts always run on fixed frames, in a window too, so a run is the same either way.
    ScriptRunner runner(
        *engine_,
        [&] {
          if (windowed) pump_events(false);
          frame(core::kFixedFrameNs);
        },
        [&](int key, bool down) {
          if (key_allowed(opt_, key)) engine_->input().queue_key(key, down);
        });
    if (!opt_.script) {
      // No script: run until the title is up, a start-up smoke test.
      for (int i = 0; i < 3600 && (engine_->pending_load() || engine_->scene().build_index() != 1); ++i) frame(core::kFixedFrameNs);
      frame(core::kFixedFrameNs);
      return 0;
    }
    int code = runner.run(script);
    if (code != 0) std::fprintf(stderr, "torvanelquix: %s\n", runner.error().c_str());
    return code;
  }

  // TVQ_TITLE_STAMP=FILE: the wall-clock time (ns since the epoch) of the title's first shown
  // frame is written there, for the start benchmark.
  title_stamp_ = std::getenv("TVQ_TITLE_STAMP");
  platform::connect_page({[this] { return tools::make_dump(*engine_).dump(); }, [this] { back_frames_ = 2; }});
  in_page_ = platform::run_frame_loop({[this](int64_t ns) { return played_frame(ns); },
                                       [this] { return engine_->clock().target_frame_rate; }});
  return exit_code_;
}

bool GameApp::played_frame(int64_t ns) {
  try {
    // The page's back button: the back key held for one frame.
    if (back_frames_ > 0) engine_->input().queue_key(int(core::Key::AcBack), back_frames_-- == 2);
    pump_events(true);
    frame(ns + std::exchange(carried_ns_, 0));
    if (title_stamp_ && *title_stamp_ && !engine_->pending_load() && engine_->scene().build_index() == 1) {
      // Shown, not only handed to GL.
      if (auto* gl = dynamic_cast<platform::SdlRenderer*>(renderer_.get())) gl->finish();
      auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
      core::write_file(title_stamp_, std::to_string(now.count()) + "\n");
      title_stamp_ = nullptr;
    }
  } catch (const DataError& e) {
    std::fprintf(stderr, "torvanelquix: %s\n", e.what());
    exit_code_ = 2;
    return false;
  }
  return !quit_ && !shell_->quit_requested();
}

int GameApp::run_autoplay(bool windowed) {
  AutoplayOptions ao;
  ao.first = opt_.autoplay->first;
  ao.last = opt_.autoplay->second;
  ao.skill = opt_.skill;
  ao.seed = opt_.seed;
  ao.watch_adverts = opt_.ads != AdsFlag::Skip && opt_.ads != AdsFlag::Fail;
  // On fixed frames in a window too, so watching a run does not change it.
  Autoplayer player(*engine_, [&] {
    if (windowed) {
      pump_events(false);
      if (quit_) std::exit(0);
    }
    frame(core::kFixedFrameNs);
  }, ao);
  int code = player.run();
  if (code != 0) {
    std::fprintf(stderr, "torvanelquix: %s\n", player.error().c_str());
    return code;
  }
  const AutoplayReport& rep = player.report();
  std::fputs(report_table(rep).c_str(), stdout);
  if (opt_.report) {
    if (std::string why = core::write_file(*opt_.report, report_json(rep).dump(1) + "\n"); !why.empty()) {
      std::fprintf(stderr, "torvanelquix: cannot write the report to '%s': %s\n", opt_.report->c_str(), why.c_str());
      return 3;
    }
  }
  if (opt_.plot && !write_plot(*renderer_, rep, *opt_.plot)) {
    std::fprintf(stderr, "torvanelquix: cannot write the plot to '%s'\n", opt_.plot->c_str());
    return 3;
  }
  return 0;
}

}  // namespace

int run_main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  ParseResult p = parse_command_line(args);
  if (!p.error.empty()) {
    std::fprintf(stderr, "torvanelquix: %s\n", p.error.c_str());
    return 2;
  }
  if (p.options.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (p.options.version) {
    std::puts("torvanelquix " TVQ_VERSION);
    return 0;
  }
  try {
    auto game = std::make_unique<GameApp>(std::move(p.options));
    const int code = game->run();
    if (game->in_page()) static_cast<void>(game.release());  // it lives as long as the page
    return code;
  } catch (const DataError& e) {
    std::fprintf(stderr, "torvanelquix: %s\n", e.what());
    return 2;
  }
}

}  // namespace app
