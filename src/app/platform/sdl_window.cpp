/*
 * Opens the game window where the settings file last put it, keeps that file current, turns SDL
 * events into the game's own and measures time. GameWindow::open reads the saved placement, checks
 * it against the displays and creates the window; from then on placed() compares the live window
 * with placement_ and saves on a difference. The file is parsed leniently, so damaged settings
 * fall back to defaults instead of stopping the start.
 */
#include "app/platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/platform/sdl_renderer.h"
#include "core/input.h"
#include "core/log.h"

namespace platform {

bool display_available() {
#ifdef __EMSCRIPTEN__
  return true;  // a page always has its canvas
#endif
  // A variable that is set but empty counts as unset.
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  if (drv && *drv) return true;
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

std::string user_data_dir(const char* org, const char* app) {
  std::string dir;
  // SDL allocates the path and the caller must free it with SDL_free. On failure the result is an
  // empty string.
  if (char* p = SDL_GetPrefPath(org, app)) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

// Leaves a margin of a twentieth (at least 16) on each side plus room for the title bar. For
// 1920x1040 that leaves 1728x896, so the steps are 108 and 99; the smaller wins and the window is
// 1584x891.
WindowSize window_size_for(int usable_w, int usable_h) {
  constexpr int kTitleBar = 40;
  const int avail_w = usable_w - 2 * std::max(16, usable_w / 20);
  const int avail_h = usable_h - 2 * std::max(16, usable_h / 20) - kTitleBar;
  // Whole steps of 16x9 keep the canvas scale free of odd pixels; never below 320x180.
  const int step = std::max(20, std::min(avail_w / 16, avail_h / 9));
  return {16 * step, 9 * step};
}

namespace {

constexpr int kMaxSide = 16384;

}  // namespace

WindowPlacement parse_window_placement(std::string_view text) {
  WindowPlacement p;
  // With exceptions off, bad JSON yields a discarded value, which is not an object, so the
  // defaults come back.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) return p;
  auto whole = [&](const char* key, int lo, int hi, int& out) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number_integer()) {
      long long v = it->get<long long>();
      // The range is checked before narrowing to int. A value outside it, or of another type,
      // leaves the field's default in place.
      if (v >= lo && v <= hi) out = int(v);
    }
  };
  whole("x", -kMaxSide, kMaxSide, p.x);
  whole("y", -kMaxSide, kMaxSide, p.y);
  whole("w", 320, kMaxSide, p.w);
  whole("h", 180, kMaxSide, p.h);
  // A size counts only as a pair: if either side is missing, both become 0, which open() takes as
  // no saved size.
  if (p.w == 0 || p.h == 0) p.w = p.h = 0;
  if (auto it = j.find("fullscreen"); it != j.end() && it->is_boolean()) p.fullscreen = it->get<bool>();
  return p;
}

std::string window_placement_text(const WindowPlacement& p) {
  nlohmann::json j = {{"x", p.x}, {"y", p.y}, {"w", p.w}, {"h", p.h}, {"fullscreen", p.fullscreen}};
  return j.dump() + "\n";
}

namespace {

WindowPlacement read_placement(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_window_placement(ss.str());
}

// The usable area of the display that holds the point, or of the first display.
SDL_Rect usable_area(int x, int y) {
  // Used when no display reports its bounds.
  SDL_Rect r{0, 0, 1280, 720};
  int n = SDL_GetNumVideoDisplays();
  for (int i = 0; i < n; ++i) {
    SDL_Rect u;
    if (SDL_GetDisplayUsableBounds(i, &u) != 0) continue;
    SDL_Point p{x, y};
    if (SDL_PointInRect(&p, &u)) return u;
    if (i == 0) r = u;
  }
  return r;
}

}  // namespace

std::unique_ptr<GameWindow> GameWindow::open(bool fullscreen, std::string settings) {
  if (!init_video(false)) return nullptr;
  WindowPlacement p = read_placement(settings);
  // The window's centre picks the display, not its corner: x 1000 with width 1280 is looked up at
  // 1640.
  SDL_Rect area = usable_area(p.x + p.w / 2, p.y + p.h / 2);
  SDL_Point centre{p.x + p.w / 2, p.y + p.h / 2};
  // A place off every display (one unplugged since) falls back to the centre of the first.
  if (p.x < 0 || p.y < 0 || !SDL_PointInRect(&centre, &area)) p.x = p.y = -1;
  // A missing or too large size is replaced by a computed one, and the old position is dropped
  // with it because it belonged to the old size.
  if (p.w == 0 || p.w > area.w || p.h > area.h) {
    WindowSize s = window_size_for(area.w, area.h);
    p.w = s.w;
    p.h = s.h;
    p.x = p.y = -1;
  }
  SDL_Window* w = create_game_window(fullscreen || p.fullscreen, p.x, p.y, p.w, p.h);
  if (!w) return nullptr;
  p.fullscreen = fullscreen || p.fullscreen;
  std::unique_ptr<GameWindow> gw(new GameWindow(w, std::move(settings), p));
  // Records what the window really got, which may differ from what was asked, and saves it if so.
  gw->placed();
  return gw;
}

GameWindow::~GameWindow() {
  // Must come before the destroy, as it queries the live window.
  placed();
  SDL_DestroyWindow(window_);
}

void GameWindow::set_icon(const core::Image& icon) {
  if (icon.empty()) return;
  static_assert(sizeof(core::Color) == 4, "RGBA bytes");
  // The surface borrows the icon's pixels, so freeing it below leaves the image intact. A row is
  // width * 4 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<core::Color*>(icon.pixels.data()), icon.width,
                                                      icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(window_, s);
  SDL_FreeSurface(s);
}

void GameWindow::toggle_fullscreen() {
  const bool full = !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    core::log_warning(std::string("cannot switch full screen: ") + SDL_GetError());
    return;
  }
  placed();
}

void GameWindow::placed() {
  // Starts from the last known placement, so fields not refreshed below keep their windowed values
  // while full screen.
  WindowPlacement now = placement_;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  now.fullscreen = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Full screen, minimised and maximised sizes are not the window's own: keep the last one.
  if (!(flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))) {
    SDL_GetWindowPosition(window_, &now.x, &now.y);
    SDL_GetWindowSize(window_, &now.w, &now.h);
  }
  // Calls that find nothing changed stop here and do not touch the file.
  if (now == placement_) return;
  placement_ = now;
  save();
}

void GameWindow::save() {
  // An empty path turns saving off, just as read_placement then returns defaults.
  if (settings_.empty()) return;
  std::ofstream out(settings_, std::ios::trunc);
  out << window_placement_text(placement_);
  if (!out) core::log_warning("cannot write the window settings to " + settings_);
}

namespace {

// Returns 0 for keys the game does not use, which poll_window_event drops. SDL's codes for letters
// and digits are their ASCII values, so they pass through unchanged.
int game_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return int(core::Key::Left);
    case SDLK_RIGHT: return int(core::Key::Right);
    case SDLK_ESCAPE: return int(core::Key::Escape);
    case SDLK_SPACE: return int(core::Key::Space);
    case SDLK_AC_BACK: return int(core::Key::AcBack);
    default: break;
  }
  if (k >= 'a' && k <= 'z') return int(k);
  if (k >= '0' && k <= '9') return int(k);
  return 0;
}

}  // namespace

// Delivers one translated event per call and skips the ignored ones on the way; false means the
// queue is empty. Read `out` only after true, because a skipped event may have left it partly
// filled.
bool poll_window_event(WindowEvent& out) {
  using Kind = WindowEvent::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT: out.kind = Kind::Quit; return true;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: out.kind = Kind::Calm; return true;
      case SDL_APP_DIDENTERFOREGROUND: out.kind = Kind::Wake; return true;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: out.kind = Kind::Calm; return true;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: out.kind = Kind::Wake; return true;
          case SDL_WINDOWEVENT_MOVED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: out.kind = Kind::Placed; return true;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // This break leaves the switch, not the loop, so polling goes on with the next event.
        if (e.button.button != SDL_BUTTON_LEFT) break;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
        // Positions stay in window units; the renderer's window_to_canvas converts them.
        out.x = float(e.button.x);
        out.y = float(e.button.y);
        return true;
      case SDL_MOUSEMOTION:
        out.kind = Kind::PointerMove;
        out.x = float(e.motion.x);
        out.y = float(e.motion.y);
        return true;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Dropping repeats first means that holding F11 switches once, not continuously.
        if (e.key.repeat) break;
        // Tested before game_key, which has no entry for F11 or Enter and would discard them.
        // Their releases are dropped that way.
        if (e.type == SDL_KEYDOWN && (e.key.keysym.sym == SDLK_F11 ||
                                      ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                       (e.key.keysym.mod & KMOD_ALT)))) {
          out.kind = Kind::Fullscreen;
          return true;
        }
        out.kind = Kind::Key;
        out.key = game_key(e.key.keysym.sym);
        out.down = e.type == SDL_KEYDOWN;
        if (out.key) return true;
        break;
      default: break;
    }
  }
  return false;
}

WallClock::WallClock() : lap_(SDL_GetPerformanceCounter()), freq_(double(SDL_GetPerformanceFrequency())) {}

// Returns the time since the previous lap and starts a new one. The same reading ends one lap and
// begins the next, so no time is lost between them. At 10,000,000 ticks a second, 166,667 ticks
// give about 16,666,700 ns.
int64_t WallClock::lap_ns() {
  uint64_t now = SDL_GetPerformanceCounter();
  int64_t ns = int64_t(double(now - lap_) / freq_ * 1e9);
  lap_ = now;
  return ns;
}

// Reads the running lap without restarting it, so the next lap_ns() still covers the whole span.
double WallClock::since_lap_s() const { return double(SDL_GetPerformanceCounter() - lap_) / freq_; }

// SDL_Delay waits at least this long; the scheduler may add more.
void WallClock::sleep_ms(uint32_t ms) { SDL_Delay(ms); }

}  // namespace platform
