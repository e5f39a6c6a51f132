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

SDL_Event key(Uint32 type, SDL_Keycode k, Uint8 repeat = 0, Uint16 mod = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = k;
  e.key.keysym.mod = mod;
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
    case Kind::Wake: return "wake";
    case Kind::Fullscreen: return "fullscreen";
    case Kind::Placed: return "placed";
    case Kind::PointerDown: return "down " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
    case Kind::PointerUp: return "up " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
    case Kind::PointerMove: return "move " + std::to_string(int(e.x)) + "," + std::to_string(int(e.y));
    case Kind::Key: return std::string(e.down ? "key down " : "key up ") + std::to_string(e.key);
  }
  return "?";
}

// The window's events as the game's loop sees them: only the left button presses, key repeats
// and unknown keys are left out; losing focus, minimising, hiding and the background are calm
// moments (sound paused) and coming back from any of them wakes it; F11 and Alt+Enter switch
// full screen instead of reaching the game.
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
      {key(SDL_KEYDOWN, SDLK_ESCAPE), "key down 27"},
      {key(SDL_KEYDOWN, SDLK_AC_BACK), "key down 1010"},
      {key(SDL_KEYDOWN, SDLK_F11), "fullscreen"},
      {key(SDL_KEYUP, SDLK_F11), nullptr},
      {key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), "fullscreen"},
      {key(SDL_KEYDOWN, SDLK_RETURN), nullptr},
      {window(SDL_WINDOWEVENT_FOCUS_LOST), "calm"},
      {window(SDL_WINDOWEVENT_FOCUS_GAINED), "wake"},
      {window(SDL_WINDOWEVENT_MINIMIZED), "calm"},
      {window(SDL_WINDOWEVENT_RESTORED), "wake"},
      {window(SDL_WINDOWEVENT_HIDDEN), "calm"},
      {window(SDL_WINDOWEVENT_SHOWN), "wake"},
      {window(SDL_WINDOWEVENT_MOVED), "placed"},
      {window(SDL_WINDOWEVENT_SIZE_CHANGED), "placed"},
      {window(SDL_WINDOWEVENT_EXPOSED), nullptr},
      {plain(SDL_APP_DIDENTERBACKGROUND), "calm"},
      {plain(SDL_APP_DIDENTERFOREGROUND), "wake"},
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

// The first window on a display, by the display's usable area: the largest 16:9 in whole
// 16x9 steps that leaves a margin and a title bar, never off the screen.
TEST(WindowSize, LargestSixteenByNineThatFitsTheUsableArea) {
  struct Case {
    int w, h;
    platform::WindowSize want;
  } cases[] = {
      {1920, 1040, {1584, 891}},  // full HD less a panel: height bound
      {1366, 728, {1088, 612}},
      {800, 560, {720, 405}},     // width bound
      {720, 1240, {640, 360}},    // portrait
      {3840, 2120, {3312, 1863}},
      {200, 150, {320, 180}},     // smaller than anything sensible: the floor
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    platform::WindowSize s = platform::window_size_for(c.w, c.h);
    EXPECT_EQ(s, c.want);
    EXPECT_EQ(s.w * 9, s.h * 16);
    if (c.w >= 320) {
      EXPECT_LT(s.w, c.w);
    }
    if (c.h >= 180 + 120) {
      EXPECT_LT(s.h + 40, c.h);
    }
  }
}

TEST(WindowSize, SettingsReadBackAndBadTextGivesDefaults) {
  platform::WindowPlacement p{120, 80, 1024, 576, true};
  EXPECT_EQ(platform::parse_window_placement(platform::window_placement_text(p)), p);
  const platform::WindowPlacement def;
  for (const char* bad : {"", "{", "[]", "null", "{\"w\": \"big\"}", "{\"w\": 99999999999, \"h\": 600}",
                          "{\"w\": 100, \"h\": 600}", "{\"fullscreen\": 1}"}) {
    EXPECT_EQ(platform::parse_window_placement(bad), def) << bad;
  }
  // What is good is kept even beside what is not.
  auto half = platform::parse_window_placement(R"({"x": 10, "y": "top", "w": 800, "h": 450})");
  EXPECT_EQ(half, (platform::WindowPlacement{10, -1, 800, 450, false}));
}

}  // namespace
