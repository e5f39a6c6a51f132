// Input storm: random presses, drags, releases, quick clicks and button taps over whatever
// screen is up, for a given number of frames; then (and every few thousand frames) the purse,
// the level, every position and every stored record must still be sane. Not part of the test
// run: scripts/checks.sh storm runs it on the sanitizer build.
//
//   tvq_input_storm [--frames N] [--seed S]      exit 0 when every check held
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/GameController.h"
#include "core/log.h"
#include "save/ManagerSave.h"
#include "support/game_harness.h"
#include "tools/dump.h"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

int g_failures = 0;

void fail(long long frame, const std::string& why) {
  if (++g_failures <= 20) std::fprintf(stderr, "storm: frame %lld: %s\n", frame, why.c_str());
}

void check(GameHarness& h, long long frame) {
  if (GameController* gc = GameController::instance) {
    if (gc->Coins < 0 || gc->Coins > GameController::kMaxCoins) fail(frame, "coins " + std::to_string(gc->Coins));
    if (gc->level < 0 || gc->level > 161) fail(frame, "level " + std::to_string(gc->level));
  }
  nlohmann::ordered_json d = tools::make_dump(h.engine());
  for (auto& o : d["objects"]) {
    if (!o["x"].is_number() || !o["y"].is_number() || !std::isfinite(o["x"].get<double>()) ||
        !std::isfinite(o["y"].get<double>()))
      fail(frame, "object " + o["name"].get<std::string>() + " has no finite position");
  }
  for (auto key : ManagerSave::kRecordKeys) {
    auto text = h.store().get_string(key);
    if (text && !nlohmann::json::parse(*text, nullptr, false).is_object())
      fail(frame, "record " + std::string(key) + " does not parse");
  }
  if (auto coins = h.store().get_int("coins"); coins && (*coins < 0 || *coins > GameController::kMaxCoins))
    fail(frame, "stored coins " + std::to_string(*coins));
}

}  // namespace

int main(int argc, char** argv) {
  long long frames = 100000;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--frames") frames = std::atoll(argv[i + 1]);
    else if (a == "--seed") seed = unsigned(std::atol(argv[i + 1]));
  }
  core::set_log_level(core::LogLevel::Error);
  char dir_tmpl[] = "/tmp/tvq-storm-XXXXXX";
  std::string dir = mkdtemp(dir_tmpl);
  {
    GameHarness h(HarnessOptions{dir + "/progress.db", seed, platform::AdMode::Finish});
    h.until_game_scene();
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; };
    auto point = [&] {
      // Mostly on the canvas, now and then just off it.
      return core::Vec2{std::uniform_real_distribution<float>(-40, 1320)(rng),
                        std::uniform_real_distribution<float>(-40, 760)(rng)};
    };
    auto& in = h.engine().input();
    bool held = false;
    long long taps = 0, presses = 0;
    std::set<std::string> tapped;  // how much of the game the storm reached
    for (long long f = 0; f < frames; ++f) {
      if (held) {
        if (chance(0.08)) {
          in.queue_release();
          held = false;
        } else if (chance(0.7)) {
          in.queue_move(point());
        }
      } else if (chance(0.04)) {
        auto buttons = tools::touchable_buttons(h.engine());
        if (!buttons.empty()) {
          auto& b = buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(rng)];
          tapped.insert(b.name);
          in.queue_press(b.rect.center());
          h.frames(1);
          ++f;
          in.queue_release();
          ++taps;
        }
      } else if (chance(0.05)) {
        in.queue_press(point());
        held = true;
        ++presses;
      } else if (chance(0.01)) {
        in.queue_press(point());  // a press and its release in one frame
        in.queue_release();
      }
      h.frames(1);
      if (f % 5000 == 0) check(h, f);
    }
    check(h, frames);
    std::printf("storm: seed %u, %lld frames, %lld taps on %zu different buttons, %lld presses, %d failures\n", seed,
                frames, taps, tapped.size(), presses, g_failures);
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return g_failures ? 1 : 0;
}
