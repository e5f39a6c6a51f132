// Options are the player's: switched off in one run, still off in the next.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

int run_game(const std::string& args) { return testing_support::run_game(args).code; }

TEST(OptionsAcrossRestarts, MusicAndSoundsStayAsThePlayerLeftThem) {
  fs::path dir = fs::temp_directory_path() / ("tvq-opt-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string save = (dir / "save.db").string(), dump = (dir / "dump.json").string();
  {
    std::ofstream(dir / "a.txt") << "wait 2\ntap Botones.ActivateOptionScreen\nwait 0.2\ntap Options.DesactiveMusic\n"
                                    "tap Options.DesactivateSounds\nwait 0.2\n";
    std::ofstream(dir / "b.txt") << "wait 2\ntap Botones.ActivateOptionScreen\nwait 0.2\ndump " << dump << "\n";
  }
  ASSERT_EQ(run_game("--headless --save " + save + " --script " + (dir / "a.txt").string()), 0);
  ASSERT_EQ(run_game("--headless --save " + save + " --script " + (dir / "b.txt").string()), 0);
  std::ifstream in(dump);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str());
  EXPECT_EQ(j["store"]["avances"]["musica"], true);
  EXPECT_EQ(j["store"]["avances"]["sounds"], true);
  EXPECT_EQ(j["live"]["Avances_data"]["musica"], true);
  bool on_look = false, off_look = false;
  for (auto& b : j["buttons"]) {
    on_look |= b["name"] == "Options.DesactiveMusic";
    off_look |= b["name"] == "Options.ActivateMusic";
  }
  EXPECT_FALSE(on_look);
  EXPECT_TRUE(off_look);
  fs::remove_all(dir);
}

}  // namespace
