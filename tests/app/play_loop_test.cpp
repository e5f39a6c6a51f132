// The whole loop as a player plays it, through taps and real drags: title, level map, level 1,
// victory, the next level, back to the title; then a restart finds the progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

// Drags that pull straight back and let go, sweeping a few low angles across the field.
std::string sweep(int shots) {
  static const int angles[] = {0, 5, 10, 15, 20, 25, 30, -5, 8, 12, 18, 3};
  std::string s;
  char line[96];
  for (int i = 0; i < shots; ++i) {
    double a = angles[i % 12] * 3.14159265358979 / 180.0;
    std::snprintf(line, sizeof line, "press 700 420\nmove %.2f %.2f\nrelease\nwait 0.4\n", 700 - 200 * std::cos(a) / 1.5,
                  420 + 200 * std::sin(a) / 1.5);
    s += line;
  }
  return s;
}

nlohmann::json read_json(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

TEST(PlayLoop, TitleMapBattleVictoryNextLevelAndBackSurvivesARestart) {
  fs::path dir = fs::temp_directory_path() / ("tvq-loop-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path save = dir / "save.db", won1 = dir / "won1.json", back = dir / "back.json", again = dir / "again.json";
  std::ofstream(dir / "loop.txt") << "wait 2.5\ntap LevelController.Button_ChooseLevels\nwait 0.8\n"
                                     "tap LevelController.ActivateLevelElegidoScreen:1\nwait 0.6\ntap Botones.PlayLevels\nwait 1\n"
                                  << sweep(110) << "wait 8\ndump " << won1.string() << "\ntap Botones.PlayLevels\nwait 1\n"
                                  << sweep(130) << "wait 8\ntap Botones.ENDGAMEPARTIDA\nwait 1.5\ndump " << back.string()
                                  << "\n";
  std::ofstream(dir / "again.txt") << "wait 3\ndump " << again.string() << "\n";
  // The seed fixes where the soldiers stand; with it the sweep wins both levels.
  auto r = testing_support::run_game("--headless --seed 5 --save " + save.string() + " --script " + (dir / "loop.txt").string());
  ASSERT_EQ(r.code, 0) << r.out;

  auto j1 = read_json(won1);
  auto& gc1 = j1["live"]["GameController"];
  EXPECT_EQ(gc1["level_actual"], 1);
  EXPECT_EQ(gc1["level"], 2);  // the victory advanced it
  EXPECT_EQ(gc1["Victory_active"], true);
  EXPECT_GT(j1["store"]["coins"].get<int>(), 150);
  EXPECT_GE(j1["store"]["levelcontroller"]["starts"][1].get<int>(), 1);

  auto j2 = read_json(back);
  auto& gc2 = j2["live"]["GameController"];
  EXPECT_EQ(gc2["level"], 3);
  EXPECT_EQ(gc2["GAMESTART"], false);
  EXPECT_EQ(j2["store"]["levelcontroller"]["maxLevel"], 3);
  EXPECT_GE(j2["store"]["levelcontroller"]["starts"][2].get<int>(), 1);
  bool title = false;
  for (auto& b : j2["buttons"]) title |= b["name"] == "LevelController.Button_ChooseLevels";
  EXPECT_TRUE(title);

  auto r2 = testing_support::run_game("--headless --save " + save.string() + " --script " + (dir / "again.txt").string());
  ASSERT_EQ(r2.code, 0) << r2.out;
  auto j3 = read_json(again);
  EXPECT_EQ(j3["live"]["GameController"]["Coins"], j2["store"]["coins"]);
  EXPECT_EQ(j3["live"]["lc_data"]["maxLevel"], 3);
  EXPECT_EQ(j3["live"]["lc_data"]["Ya_Lo_Pase"][2], true);
  fs::remove_all(dir);
}

}  // namespace
