/*
 * Turns a text script into a list of commands and plays them against the running game.
 * parse_script checks the spelling, argument count and number ranges up front and stops at the
 * first bad line; ScriptRunner::run then works through the commands, queueing input first and
 * running a frame after it, since queued input takes effect in the next frame. A failed tap, dump
 * or screenshot stores its script line in error_ and ends the run with code 3, while a quit asked
 * for by the game ends it with 0.
 */
#include "tools/driver.h"

#include <cmath>
#include <sstream>

#include "tools/dump.h"
#include "core/draw.h"
#include "core/files.h"
#include "core/input.h"
#include "core/log.h"
#include "core/number_text.h"

namespace tools {
namespace {

constexpr double kMaxWaitSeconds = 86400.0;
constexpr double kMaxCoordinate = 1e6;

// Skips one leading plus before parsing, and refuses infinities and NaN so that the callers' range
// checks work on finite numbers.
bool to_double(const std::string& s, double& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  if (*b == '+') ++b;
  return core::parse_real(std::string_view(b, size_t(e - b)), out) && std::isfinite(out);
}

std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string t;
  while (in >> t) w.push_back(t);
  return w;
}

}  // namespace

// Case is folded first, so "B" and "b" both give 98, the code of the lower-case letter. The digit
// "0" gives 48, which leaves 0 free to mean an unknown name; parse_script relies on that.
int key_code(const std::string& name) {
  std::string n;
  for (char c : name) n += char(std::tolower(static_cast<unsigned char>(c)));
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return n[0];
  if (n == "left") return int(core::Key::Left);
  if (n == "right") return int(core::Key::Right);
  if (n == "escape" || n == "esc") return int(core::Key::Escape);
  if (n == "space") return int(core::Key::Space);
  if (n == "ac_back") return int(core::Key::AcBack);
  if (n == "f11") return int(core::Key::F11);
  return 0;
}

// Commands read before a bad line stay in the result, so check `error` before running them.
ScriptParse parse_script(const std::string& source) {
  ScriptParse r;
  std::istringstream in(source);
  std::string raw;
  int line = 0;
  auto bad = [&](const std::string& why) {
    r.error = "script line " + std::to_string(line) + ": " + why;
  };
  while (std::getline(in, raw) && r.error.empty()) {
    ++line;
    // A # cuts the line wherever it stands, even inside a word: `dump a#b` keeps the path `a`.
    if (auto h = raw.find('#'); h != std::string::npos) raw.erase(h);
    auto w = words(raw);
    if (w.empty()) continue;
    ScriptCommand c;
    c.line = line;
    c.op = w[0];
    // Counts the words after the command. On a mismatch the callers break out of the line loop, so
    // w[1] and w[2] are not read when they are absent.
    auto args = [&](size_t n) {
      if (w.size() - 1 == n) return true;
      bad("'" + c.op + "' takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments"));
      return false;
    };
    if (c.op == "wait") {
      if (!args(1)) break;
      if (!to_double(w[1], c.number) || c.number < 0 || c.number > kMaxWaitSeconds)
        bad("wait takes seconds from 0 to " + std::to_string(int(kMaxWaitSeconds)) + " (a day of game time), not '" +
            w[1] + "'");
    } else if (c.op == "press" || c.op == "move" || c.op == "click") {
      if (!args(2)) break;
      double x = 0, y = 0;
      // Far off the canvas is allowed (a finger dragged out of the window), but a float holds it.
      if (!to_double(w[1], x) || !to_double(w[2], y) || std::fabs(x) > kMaxCoordinate || std::fabs(y) > kMaxCoordinate)
        bad(c.op + " takes two numbers X Y, each within -1000000..1000000");
      c.point = {float(x), float(y)};
    } else if (c.op == "release" || c.op == "quit") {
      if (!args(0)) break;
    } else if (c.op == "tap" || c.op == "dump" || c.op == "screenshot") {
      if (!args(1)) break;
      c.text = w[1];
    } else if (c.op == "key") {
      if (!args(1)) break;
      c.text = w[1];
      if (!key_code(c.text)) bad("unknown key '" + c.text + "'");
    } else {
      bad("unknown command '" + c.op + "'");
    }
    // bad() records the error without leaving its branch, so a command with refused arguments gets
    // this far and is dropped here.
    if (r.error.empty()) r.commands.push_back(std::move(c));
  }
  return r;
}

bool ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
  error_ = "script line " + std::to_string(c.line) + ": " + why;
  return false;
}

// The quit request is looked at after each frame, so a long wait ends with the frame in which the
// game asked to quit.
void ScriptRunner::frames(long long n) {
  for (long long i = 0; i < n && !quit_by_game; ++i) {
    run_frame_();
    if (core::Shell* sh = engine_.shell(); sh && sh->quit_requested()) quit_by_game = true;
  }
}

// Demands exactly one touchable button of that name, then taps its centre as a player would, so a
// covered button fails the script instead of being triggered.
bool ScriptRunner::tap(const ScriptCommand& c) {
  std::vector<DumpButton> found;
  for (auto& b : touchable_buttons(engine_, c.text))
    if (b.name == c.text) found.push_back(b);
  if (found.empty()) return fail(c, "no active, touchable button named '" + c.text + "'");
  if (found.size() > 1) return fail(c, std::to_string(found.size()) + " buttons are named '" + c.text + "'");
  core::Vec2 at = found[0].rect.center();
  if (at.x < 0 || at.y < 0 || at.x > core::kCanvasWidth || at.y > core::kCanvasHeight)
    return fail(c, "the centre of '" + c.text + "' is off the canvas");
  core::AdService* ads = engine_.ads();
  // While an advert shows, the button came from the advert and not from the scene, so a hit test
  // on the scene would say nothing about it.
  if (!(ads && ads->showing())) {
    core::GameObject* hit = core::ui_hit(engine_.scene(), at);
    core::GameObject* target = core::ui_event_target(hit);
    // The comparison uses the event's target, but the message names the object actually hit, which
    // may be a different one.
    if (!target || target->name() != c.text)
      return fail(c, "'" + c.text + "' is covered by '" + (hit ? hit->name() : std::string("nothing")) + "'");
  }
  // Press and release fall in separate frames, so the game sees the button held for one frame,
  // unlike `click`.
  engine_.input().queue_press(at);
  frames(1);
  engine_.input().queue_release();
  frames(1);
  return true;
}

int ScriptRunner::run(const std::vector<ScriptCommand>& commands) {
  for (const ScriptCommand& c : commands) {
    if (quit_by_game) break;
    bool ok = true;
    if (c.op == "wait") {
      // Sixty frames make a second, rounded to the nearest frame: 0.5 s runs 30, 0.01 s runs 1 and
      // 0.005 s runs none.
      frames(std::llround(60.0 * c.number));
    } else if (c.op == "press") {
      engine_.input().queue_press(c.point);
      frames(1);
    } else if (c.op == "move") {
      engine_.input().queue_move(c.point);
      frames(1);
    } else if (c.op == "release") {
      engine_.input().queue_release();
      frames(1);
    } else if (c.op == "click") {
      // Both edges in one frame, as a quick click in a window arrives.
      engine_.input().queue_press(c.point);
      engine_.input().queue_release();
      frames(1);
    } else if (c.op == "tap") {
      ok = tap(c);
    } else if (c.op == "key") {
      int k = key_code(c.text);
      queue_key_(k, true);
      frames(1);
      queue_key_(k, false);
      frames(1);
    } else if (c.op == "dump") {
      if (std::string why = core::write_file(c.text, make_dump(engine_).dump(1) + "\n"); !why.empty())
        ok = fail(c, "cannot write the dump to '" + c.text + "': " + why);
    } else if (c.op == "screenshot") {
      core::Renderer* r = engine_.renderer();
      if (!r || !r->screenshot(engine_.build_draw_list(), c.text))
        ok = fail(c, "cannot write the screenshot to '" + c.text + "'");
    } else if (c.op == "quit") {
      // Leaves quit_by_game false, so the caller can tell the script's own quit from the game's.
      return 0;
    }
    if (!ok) return 3;
  }
  return 0;
}

}  // namespace tools
