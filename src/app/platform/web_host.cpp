// The game in a browser page: the browser calls each frame, the store's folder lives in the
// browser's IndexedDB (web/pre.js mounts it and copies it out), and the page can read the game's
// state and press back.
#include <emscripten.h>

#include <cstdio>

#include "app/platform/host.h"
#include "app/platform/sdl_window.h"

namespace platform {
namespace {

struct Page {
  FrameLoop loop;
  WallClock wall;
  PageHooks hooks;
  std::string state;  // the last state handed to the page, kept until its next request
};

// Made once and never destroyed: the page outlives main().
Page& page() {
  static Page* p = new Page();
  return *p;
}

void browser_frame(void*) {
  Page& p = page();
  if (p.loop.frame(p.wall.lap_ns())) return;
  emscripten_cancel_main_loop();
  EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
}

}  // namespace

bool run_frame_loop(FrameLoop loop) {
  page().loop = std::move(loop);
  page().wall = WallClock();
  // 0 frames a second: the browser's own display rate (requestAnimationFrame).
  emscripten_set_main_loop_arg(&browser_frame, nullptr, 0, 0);
  return true;
}

void store_written(const std::string& path) {
  EM_ASM({ if (Module.persistFolderOf) Module.persistFolderOf(UTF8ToString($0)); }, path.c_str());
}

void connect_page(PageHooks hooks) { page().hooks = std::move(hooks); }

}  // namespace platform

extern "C" {

// The game's state as JSON, valid until the next call; "{}" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* tvq_state() {
  auto& p = platform::page();
  p.state = p.hooks.state ? p.hooks.state() : "{}";
  return p.state.c_str();
}

// The browser's back button: what a phone's back key does in the game.
EMSCRIPTEN_KEEPALIVE void tvq_back() {
  auto& p = platform::page();
  if (p.hooks.back) p.hooks.back();
}

}
