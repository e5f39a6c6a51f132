#pragma once
// The headless driver: a script of input and checks, one command a line.
#include <functional>
#include <string>
#include <vector>

#include "core/engine.h"

namespace tools {

struct ScriptCommand {
  int line = 0;
  std::string op;  // wait press move release click tap key dump screenshot quit
  double number = 0;
  core::Vec2 point{};
  std::string text;  // tap name, key, or path
};

struct ScriptParse {
  std::vector<ScriptCommand> commands;
  std::string error;  // "script line N: ..." when the script is bad
};
ScriptParse parse_script(const std::string& source);

// Maps a key name of the script ("B", "left", "space") to the engine's key code; 0 if unknown.
int key_code(const std::string& name);

class ScriptRunner {
 public:
  // run_frame runs one fixed frame of the game (input queued before it applies in it).
  ScriptRunner(core::Engine& engine, std::function<void()> run_frame, std::function<void(int, bool)> queue_key)
      : engine_(engine), run_frame_(std::move(run_frame)), queue_key_(std::move(queue_key)) {}
  // Runs every command; returns the exit code (0, or 3 with `error` set).
  int run(const std::vector<ScriptCommand>& commands);
  const std::string& error() const { return error_; }
  bool quit_by_game = false;  // the game asked to quit during the run

 private:
  bool fail(const ScriptCommand& c, const std::string& why);
  bool tap(const ScriptCommand& c);
  void frames(long long n);

  core::Engine& engine_;
  std::function<void()> run_frame_;
  std::function<void(int, bool)> queue_key_;
  std::string error_;
};

}  // namespace tools
