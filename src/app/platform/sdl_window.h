#pragma once
// The desktop around the game: the window, its events in the game's terms, the wall clock that
// paces a windowed run, and the per-user data folder.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/image.h"

struct SDL_Window;

namespace platform {

// True when a window can be tried: a video driver is named or a display is set.
bool display_available();

// The per-user folder for the game's files, ending in a separator; empty when unknown.
std::string user_data_dir(const char* org, const char* app);

struct WindowSize {
  int w = 0, h = 0;
  bool operator==(const WindowSize&) const = default;
};

// The first window: the largest 16:9 size that fits a display's usable area (the screen less
// panels and docks) with a margin round it and room for the title bar.
WindowSize window_size_for(int usable_w, int usable_h);

// Where the window was and how big, kept in a small settings file of its own for the next start.
struct WindowPlacement {
  int x = -1, y = -1;  // -1: centred
  int w = 0, h = 0;    // 0: chosen from the display
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};
// Bad or partial text gives the defaults of what is missing or out of range.
WindowPlacement parse_window_placement(std::string_view text);
std::string window_placement_text(const WindowPlacement& p);

// The game's window (see create_game_window); closes it when destroyed.
class GameWindow {
 public:
  // Placed as the settings file says (`settings` empty: no file), else sized from the display.
  // Nullptr, after a log line, when no window can be opened.
  static std::unique_ptr<GameWindow> open(bool fullscreen, std::string settings);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  SDL_Window* handle() const { return window_; }  // for the renderer
  void set_icon(const core::Image& icon);
  void toggle_fullscreen();
  // Reads the window's place and size after it moved or changed, and writes the settings file
  // when they differ from what it holds.
  void placed();

 private:
  GameWindow(SDL_Window* w, std::string settings, WindowPlacement p)
      : window_(w), settings_(std::move(settings)), placement_(p) {}
  void save();
  SDL_Window* window_;
  std::string settings_;
  WindowPlacement placement_;  // the windowed place and size, and whether it is full screen
};

// What the window reports, in the game's terms. Pointer positions are window pixels; only the
// left button (or a touch, which arrives as it) presses. Key repeats are left out.
struct WindowEvent {
  enum class Kind { Quit, Calm, Wake, PointerDown, PointerUp, PointerMove, Key, Fullscreen, Placed };
  // Calm: focus lost, minimised, hidden, or gone to the background; Wake: back from any of them.
  // Fullscreen: F11 or Alt+Enter. Placed: the window moved or changed size.
  Kind kind = Kind::Quit;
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
