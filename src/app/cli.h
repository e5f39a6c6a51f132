#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class AdsFlag { Interactive, Finish, Skip, Fail };

struct Options {
  bool headless = false;
  uint64_t seed = 1;
  bool seed_given = false;
  std::optional<std::string> save;
  std::optional<int> level;
  std::optional<std::string> script;
  AdsFlag ads = AdsFlag::Interactive;
  bool debug_keys = false;
  bool fullscreen = false;
  bool mute = false;
  bool help = false;
  bool version = false;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line was good
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace app
