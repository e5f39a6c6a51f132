#pragma once
// The desktop around the game: the window, its events in the game's terms, the wall clock that
// paces a windowed run, and the per-user data folder.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

// True when a window can be tried: a video driver is named or a display is set.
bool display_available();

// The per-user folder for the game's files, ending in a separator; empty when unknown.
std::string user_data_dir(const char* org, const char* app);

// The game's window (see create_game_window); closes it when destroyed.
class GameWindow {
 public:
  // Nullptr, after a log line, when no window can be opened.
  static std::unique_ptr<GameWindow> open(bool fullscreen);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* handle() const { return window_; }  // for the renderer

 private:
  explicit GameWindow(SDL_Window* w) : window_(w) {}
  SDL_Window* window_;
};

// What the window reports, in the game's terms. Pointer positions are window pixels; only the
// left button (or a touch, which arrives as it) presses. Key repeats are left out.
struct WindowEvent {
  enum class Kind { Quit, Calm, PointerDown, PointerUp, PointerMove, Key };
  Kind kind = Kind::Quit;  // Calm: focus lost, minimised, or gone to the background
  float x = 0, y = 0;
  int key = 0;  // a core::Key value or a lower-case letter or digit
  bool down = false;
};

// The next event of interest, false when none is waiting.
bool poll_window_event(WindowEvent& out);

// A steady clock in laps: the time a frame took and the time spent since it began.
class WallClock {
 public:
  WallClock();
  int64_t lap_ns();               // since the previous lap (or the start); starts a new lap
  double since_lap_s() const;     // since the current lap began
  static void sleep_ms(uint32_t ms);

 private:
  uint64_t lap_;
  double freq_;
};

}  // namespace platform
