#pragma once
// Helpers of the save tests: a temporary store file, starting the game on it, seeding it before
// the game opens it, and the log lines of a run.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/platform/sqlite_store.h"
#include "core/log.h"
#include "support/game_harness.h"

namespace save_test {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/tvq-save-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name = "progress.db") const { return path + "/" + name; }
};

// The game started on the store file, run until the title is up and the start-up's delayed
// half has run.
inline std::unique_ptr<GameHarness> boot(const std::string& store_path, bool past_second_half = true) {
  auto h = std::make_unique<GameHarness>(HarnessOptions{store_path, 1, platform::AdMode::Finish});
  h->until_game_scene();
  h->frames(past_second_half ? 20 : 1);
  return h;
}

// Writes keys into a store file before the game opens it.
inline void seed(const std::string& path, const std::function<void(platform::SqliteStore&)>& fill) {
  auto s = platform::SqliteStore::open(path);
  fill(*s);
  s->close();
}

inline nlohmann::ordered_json parsed(platform::SqliteStore& s, const std::string& key) {
  auto text = s.get_string(key);
  return text ? nlohmann::ordered_json::parse(*text) : nlohmann::ordered_json();
}

inline std::vector<std::string> member_names(const nlohmann::ordered_json& o) {
  std::vector<std::string> n;
  for (auto& [k, v] : o.items()) n.push_back(k);
  return n;
}

struct LogLines {
  std::vector<std::string> lines;
  LogLines() {
    core::set_log_sink([this](core::LogLevel, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogLines() { core::set_log_sink({}); }
  bool any(const std::string& part) const {
    for (auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace save_test
