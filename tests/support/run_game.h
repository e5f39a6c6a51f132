#pragma once
// Runs the game's executable headless and collects its exit code and output.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct RunResult {
  int code;
  std::string out;  // stdout and stderr
};

inline RunResult run_game(const std::string& args, const std::string& exe = TVQ_EXE) {
  std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + exe + " " + args + " 2>&1";
  RunResult r{0, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return {-1, "popen failed"};
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.code = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

}  // namespace testing_support
