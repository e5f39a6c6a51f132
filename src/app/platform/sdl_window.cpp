#include "app/platform/sdl_window.h"

#include <SDL.h>

#include <cstdlib>

#include "app/platform/sdl_renderer.h"
#include "core/input.h"

namespace platform {

bool display_available() {
  const char* drv = std::getenv("SDL_VIDEODRIVER");
  if (drv && *drv) return true;
  const char* d = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (d && *d) || (w && *w);
}

std::string user_data_dir(const char* org, const char* app) {
  std::string dir;
  if (char* p = SDL_GetPrefPath(org, app)) {
    dir = p;
    SDL_free(p);
  }
  return dir;
}

std::unique_ptr<GameWindow> GameWindow::open(bool fullscreen) {
  SDL_Window* w = create_game_window(fullscreen);
  if (!w) return nullptr;
  return std::unique_ptr<GameWindow>(new GameWindow(w));
}

GameWindow::~GameWindow() { SDL_DestroyWindow(window_); }

namespace {

int game_key(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT: return int(core::Key::Left);
    case SDLK_RIGHT: return int(core::Key::Right);
    case SDLK_ESCAPE: return int(core::Key::Escape);
    case SDLK_SPACE: return int(core::Key::Space);
    default: break;
  }
  if (k >= 'a' && k <= 'z') return int(k);
  if (k >= '0' && k <= '9') return int(k);
  return 0;
}

}  // namespace

bool poll_window_event(WindowEvent& out) {
  using Kind = WindowEvent::Kind;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    out = WindowEvent{};
    switch (e.type) {
      case SDL_QUIT: out.kind = Kind::Quit; return true;
      case SDL_APP_WILLENTERBACKGROUND:
      case SDL_APP_DIDENTERBACKGROUND: out.kind = Kind::Calm; return true;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          out.kind = Kind::Calm;
          return true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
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
        if (e.key.repeat) break;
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

int64_t WallClock::lap_ns() {
  uint64_t now = SDL_GetPerformanceCounter();
  int64_t ns = int64_t(double(now - lap_) / freq_ * 1e9);
  lap_ = now;
  return ns;
}

double WallClock::since_lap_s() const { return double(SDL_GetPerformanceCounter() - lap_) / freq_; }

void WallClock::sleep_ms(uint32_t ms) { SDL_Delay(ms); }

}  // namespace platform
