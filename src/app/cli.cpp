#include "app/cli.h"

#include <charconv>

namespace app {
namespace {

template <class T>
bool parse_number(const std::string& s, T& out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string usage_text() {
  return "usage: torvanelquix [options]\n"
         "  --headless              run with no window and no sound device, fixed 1/60 s frames\n"
         "  --seed N                seed of the game's random generator (default 1)\n"
         "  --save PATH             the progress store file (default: the per-user data folder)\n"
         "  --level N               start level N (1..160) once the saved progress is loaded\n"
         "  --script FILE           drive the game with a script of input and checks\n"
         "  --ads finish|skip|fail  fix the result of every advert (for tests)\n"
         "  --debug-keys            enable the debug keys B, C and I (I erases all progress)\n"
         "  --fullscreen            start in full screen\n"
         "  --mute                  no sound\n"
         "  --version               print the version\n"
         "  --help                  this text\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  auto need = [&](size_t& i, const std::string& flag, std::string& value) {
    if (i + 1 >= args.size()) {
      r.error = flag + " needs a value";
      return false;
    }
    value = args[++i];
    return true;
  };
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seed") {
      if (!need(i, a, v)) break;
      if (!parse_number(v, o.seed)) r.error = "--seed takes a whole number from 0, not '" + v + "'";
      o.seed_given = true;
    } else if (a == "--save") {
      if (!need(i, a, v)) break;
      if (v.empty()) r.error = "--save takes a file path";
      o.save = v;
    } else if (a == "--level") {
      if (!need(i, a, v)) break;
      int n = 0;
      if (!parse_number(v, n) || n < 1 || n > 160) r.error = "--level takes a level from 1 to 160, not '" + v + "'";
      o.level = n;
    } else if (a == "--script") {
      if (!need(i, a, v)) break;
      o.script = v;
    } else if (a == "--ads") {
      if (!need(i, a, v)) break;
      if (v == "finish") o.ads = AdsFlag::Finish;
      else if (v == "skip") o.ads = AdsFlag::Skip;
      else if (v == "fail") o.ads = AdsFlag::Fail;
      else r.error = "--ads takes finish, skip or fail, not '" + v + "'";
    } else if (a == "--debug-keys") {
      o.debug_keys = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else {
      r.error = "unknown option '" + a + "' (see --help)";
    }
  }
  return r;
}

}  // namespace app
