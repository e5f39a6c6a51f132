#pragma once
// The command line.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
  // The automatic player: levels A..B, its skill, and where its report and plot go.
  std::optional<std::pair<int, int>> autoplay;
  double skill = 1.0;
  std::optional<std::string> report;
  std::optional<std::string> plot;
};

struct ParseResult {
  Options options;
  std::string error;  // one line; empty when the command line was good
};

ParseResult parse_command_line(const std::vector<std::string>& args);
std::string usage_text();

}  // namespace app
