// Any command line (arguments split at NUL bytes): the parser never crashes, and one it takes
// holds only values the game can use.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/cli.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += char(data[i]);
  }
  app::ParseResult r = app::parse_command_line(args);
  if (!r.error.empty()) return 0;
  const app::Options& o = r.options;
  if (o.level && (*o.level < 1 || *o.level > 160)) std::abort();
  if (o.autoplay && (o.autoplay->first < 1 || o.autoplay->second > 160 || o.autoplay->first > o.autoplay->second))
    std::abort();
  if (!(o.skill >= 0 && o.skill <= 1)) std::abort();
  for (const auto* path : {&o.save, &o.script, &o.report, &o.plot})
    if (*path && (path->value().empty() || path->value().rfind("--", 0) == 0)) std::abort();
  return 0;
}
