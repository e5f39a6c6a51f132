/*
 * Turns the argument list into Options and holds the help text. The arguments are walked once from
 * left to right; a flag that takes a value fetches it through the need helper, which moves the
 * index past it, and numbers go through parse_number. The first problem puts one line into
 * ParseResult::error and ends the walk; the rules between options are checked only after a clean
 * walk. Callers have to look at error before using the options, because a bad value may already be
 * stored in them.
 */
#include "app/cli.h"

#include <charconv>
#include <type_traits>

#include "core/number_text.h"

namespace app {
namespace {

// Succeeds only when the whole string is the number. For whole numbers from_chars must stop
// exactly at the end, so "12x", "+5" and " 5" fail, as does a value too large for T. A failure can
// still change out: "12x" leaves 12 in it.
template <class T>
bool parse_number(const std::string& s, T& out) {
  if (s.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    return core::parse_real(s, out);
  } else {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
  }
}

}  // namespace

// The level range and the defaults are typed in by hand here, so they have to follow the checks in
// parse_command_line and the initial values in Options.
std::string usage_text() {
  return "usage: torvanelquix [options]\n"
         "  --headless              run with no window and no sound device, fixed 1/60 s frames\n"
         "  --seed N                seed of the game's random generator (default 1)\n"
         "  --save PATH             the progress store file (default: the per-user data folder)\n"
         "  --level N               start level N (1..160); plays on a throwaway store, removed at\n"
         "                          exit, unless --save is given\n"
         "  --script FILE           drive the game with a script of input and checks, one command a\n"
         "                          line: wait S, press X Y, move X Y, release, tap NAME, click X Y\n"
         "                          (a press and a release in the same frame, as a quick click in a\n"
         "                          window arrives), key K, dump PATH, screenshot PATH, quit\n"
         "  --ads finish|skip|fail  fix the result of every advert (for tests)\n"
         "  --debug-keys            enable the debug keys B, C and I (I erases all progress)\n"
         "  --fullscreen            start in full screen\n"
         "  --mute                  no sound\n"
         "  --autoplay A-B          play levels A to B by itself (A must be open in the save)\n"
         "  --skill S               the automatic player's skill, 0 to 1 (default 1)\n"
         "  --report PATH           write the automatic player's report as JSON\n"
         "  --plot PATH             draw the automatic player's difficulty curve as PNG, and its\n"
         "                          economy beside it (run.png: run-economy.png)\n"
         "  --version               print the version\n"
         "  --help                  this text\n"
         "exit codes: 0 done; 1 no display, or the window or renderer could not start;\n"
         "  2 bad command line, bad data file, a store path that is refused (not a regular file,\n"
         "  no such folder, in use by another game), or --autoplay from a level not open;\n"
         "  3 script error, a dump, screenshot, report or plot that could not be written,\n"
         "  or the automatic player never reached the title\n";
}

ParseResult parse_command_line(const std::vector<std::string>& args) {
  ParseResult r;
  Options& o = r.options;
  // On success i rests on the value, and the loop's own ++i then steps to the next flag. Only a
  // leading double dash is turned away: "-5" and an empty string count as values and are left to
  // the flag's own check.
  auto need = [&](size_t& i, const std::string& flag, std::string& value) {
    // "--script --save X" is a script path forgotten, not a script named "--save".
    if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
      r.error = flag + " needs a value" + (i + 1 < args.size() ? " before " + args[i + 1] : std::string());
      return false;
    }
    value = args[++i];
    return true;
  };
  // A repeated flag overwrites the earlier one: "--level 3 --level 5" starts level 5.
  for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
    // A reference to the element, not to the position, so it still names the flag once need has
    // moved i.
    const std::string& a = args[i];
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seed") {
      if (!need(i, a, v)) break;
      // from_chars takes no minus sign for an unsigned type, so "-1" is an error here and does not
      // wrap round to a huge seed.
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
      if (v.empty()) r.error = "--script takes a file path";
      o.script = v;
    } else if (a == "--ads") {
      if (!need(i, a, v)) break;
      if (v == "finish") o.ads = AdsFlag::Finish;
      else if (v == "skip") o.ads = AdsFlag::Skip;
      else if (v == "fail") o.ads = AdsFlag::Fail;
      else r.error = "--ads takes finish, skip or fail, not '" + v + "'";
    } else if (a == "--autoplay") {
      if (!need(i, a, v)) break;
      auto dash = v.find('-');
      int lo = 0, hi = 0;
      // "5-12" splits at the first dash into 5 and 12. "-5-9" fails because the part before its
      // first dash is empty, and "5--9" because hi becomes -9, below lo. The npos test must come
      // first, since the substr calls rely on a real position.
      if (dash == std::string::npos || !parse_number(v.substr(0, dash), lo) || !parse_number(v.substr(dash + 1), hi) ||
          lo < 1 || hi > 160 || lo > hi)
        r.error = "--autoplay takes levels A-B with 1 <= A <= B <= 160, not '" + v + "'";
      o.autoplay = std::make_pair(lo, hi);
    } else if (a == "--skill") {
      if (!need(i, a, v)) break;
      double s = 0;
      // Written as a negated range so that NaN, which fails both comparisons, is refused too.
      if (!parse_number(v, s) || !(s >= 0.0 && s <= 1.0)) r.error = "--skill takes a number from 0 to 1, not '" + v + "'";
      o.skill = s;
    } else if (a == "--report") {
      if (!need(i, a, v)) break;
      if (v.empty()) r.error = "--report takes a file path";
      o.report = v;
    } else if (a == "--plot") {
      if (!need(i, a, v)) break;
      if (v.empty()) r.error = "--plot takes a file path";
      o.plot = v;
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
  // Checked after the loop so that the order of the flags does not matter.
  if (r.error.empty() && o.autoplay && o.script) r.error = "--autoplay and --script cannot be used together";
  if (r.error.empty() && !o.autoplay && (o.report || o.plot)) r.error = "--report and --plot need --autoplay";
  return r;
}

}  // namespace app
