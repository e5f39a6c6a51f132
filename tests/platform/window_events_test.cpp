#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/sdl_renderer.h"
#include "app/platform/sdl_window.h"
#include "core/input.h"

namespace {

using Kind = platform::WindowEvent::Kind;

SDL_Event mouse_button(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

std::string describe(const platform::WindowEvent& e) {
  switch (e.kind) {
    case Kind::Quit: return "quit";
    case Kind::Calm: return "calm";
    case Kind::PointerDown: return "down " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
    case Kind::PointerUp: return "up " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
    case Kind::PointerMove: return "move " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
    case Kind::Key: return std::string(e.down ? "key down " : "key up ") + std::to_string(e.key);
  }
  return "?";
}

// The window's events as the game's loop sees them: only the left button presses, key repeats
// and unknown keys are left out, losing focus, minimising and the background are calm moments.
TEST(WindowEvents, TranslatesWhatTheGameUsesAndDropsTheRest) {
  ASSERT_TRUE(platform::init_video(true));
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  struct Case {
    SDL_Event in;
    const char* out;  // nullptr: dropped
  };
  const Case cases[] = {
      {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), "down 10,20"},
      {motion(30, 40), "move 30,40"},
      {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 31, 41), "up 31,41"},
      {mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 5, 5), nullptr},
      {mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 5, 5), nullptr},
      {key(SDL_KEYDOWN, SDLK_b), "key down 98"},
      {key(SDL_KEYDOWN, SDLK_b, 1), nullptr},
      {key(SDL_KEYUP, SDLK_b), "key up 98"},
      {key(SDL_KEYDOWN, SDLK_LEFT), "key down 1000"},
      {key(SDL_KEYDOWN, SDLK_7), "key down 55"},
      {key(SDL_KEYDOWN, SDLK_F1), nullptr},
      {window(SDL_WINDOWEVENT_FOCUS_LOST), "calm"},
      {window(SDL_WINDOWEVENT_MINIMIZED), "calm"},
      {window(SDL_WINDOWEVENT_MOVED), nullptr},
      {plain(SDL_APP_DIDENTERBACKGROUND), "calm"},
      {plain(SDL_QUIT), "quit"},
  };
  std::vector<std::string> expected, got;
  for (const Case& c : cases) {
    SDL_Event e = c.in;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    if (c.out) expected.push_back(c.out);
  }
  platform::WindowEvent e;
  while (platform::poll_window_event(e)) got.push_back(describe(e));
  EXPECT_EQ(got, expected);
}

}  // namespace
