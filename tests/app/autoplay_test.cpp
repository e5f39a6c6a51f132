// The automatic player through the executable: it wins the first levels at full skill, writes its
// report and plot, gives the same report for the same seed, and refuses bad or closed ranges.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/autoplay.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own. The process id in the name keeps test processes running at
// once apart; tests within one process can reuse the name because TearDown deletes the folder
// before the next SetUp.
class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("tvq-auto-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // A file that cannot be opened reads as an empty string, which the JSON parser then rejects with
  // an exception, so a missing report fails the test.
  std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  fs::path dir;
};

// Joined by appending: g++ 12 warns falsely on chains of string + literal.
std::string cat(std::initializer_list<std::string> parts) {
  std::string s;
  for (auto& p : parts) s += p;
  return s;
}

TEST_F(AutoplayRun, WinsLevelsOneAndTwoAtFullSkillAndRepeatsItsReport) {
  std::string report[2];
  for (int run = 0; run < 2; ++run) {
    // The save and the report carry the run number: the second run must not find the first one's
    // progress, and each report is read from its own file. The plot is simply written over.
    fs::path save = dir / cat({"s", std::to_string(run), ".db"}), rep = dir / cat({"r", std::to_string(run), ".json"}),
             plot = dir / "plot.png";
    auto r = testing_support::run_game(cat({"--headless --seed 3 --save ", save.string(), " --autoplay 1-2 --skill 1 --report ",
                                            rep.string(), " --plot ", plot.string()}));
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("level  result"), std::string::npos) << r.out;
    report[run] = read(rep);
    auto j = nlohmann::json::parse(report[run]);
    ASSERT_EQ(j["levels"].size(), 2u);
    for (int i = 0; i < 2; ++i) {
      auto& l = j["levels"][size_t(i)];
      EXPECT_EQ(l["level"], i + 1);
      EXPECT_EQ(l["result"], "won");
      EXPECT_EQ(l["attempts"], 1);
      EXPECT_GT(l["shots"].get<int>(), 0);
      EXPECT_GT(l["par"].get<int>(), 0);
      EXPECT_GE(l["stars"].get<int>(), 1);
      EXPECT_LE(l["stars"].get<int>(), 3);
      EXPECT_GT(l["coins_earned"].get<int>(), 0);
      EXPECT_GT(l["life_left"].get<int>(), 0);
      EXPECT_EQ(l["deaths"], 0);
      EXPECT_GT(l["duration"].get<double>(), 1.0);
    }
    EXPECT_EQ(j["stopped"], "");
    EXPECT_GT(fs::file_size(plot), 1000u);
  }
  // Compares the raw text, so a value that changes between runs, such as a clock time or the save
  // path, must stay out of the report.
  EXPECT_EQ(report[0], report[1]);
}

TEST_F(AutoplayRun, BadRangesAndClosedLevelsExitTwo) {
  struct Case {
    const char* args;
    const char* says;
  };
  // 0-2 and 1-161 step just outside the levels 1 to 160, and 3-1 runs backwards.
  const Case cases[] = {
      {"--autoplay 3-1", "--autoplay takes levels"},
      {"--autoplay 0-2", "--autoplay takes levels"},
      {"--autoplay 1-161", "--autoplay takes levels"},
      {"--autoplay x", "--autoplay takes levels"},
      {"--autoplay 1-2 --skill 1.5", "--skill takes a number from 0 to 1"},
      {"--autoplay 1-2 --skill -0.1", "--skill takes a number from 0 to 1"},
      {"--report r.json", "need --autoplay"},
      {"--autoplay 5-6", "level 5 is not open"},  // a fresh save opens level 1 only
  };
  for (const Case& c : cases) {
    // The cases share one store, which works only while none of them records progress: the last
    // needs level 5 still closed.
    fs::path save = dir / "fresh.db";
    auto r = testing_support::run_game(cat({"--headless --save ", save.string(), " ", c.args}));
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

// The predicted flight passes through the target the aim picks, for targets over the field.
TEST(AutoplayAim, ChosenPullPassesThroughTargetsAcrossTheField) {
  const core::Vec2 muzzle{-700, -80};
  const core::Vec2 targets[] = {{0, -300}, {400, -250}, {700, -300}, {850, -150}, {300, 100}};
  for (core::Vec2 t : targets) {
    // Starts huge so that the bound below fails if the aim leaves it unset.
    float miss = 1e9f;
    core::Vec2 u = app::aim_direction(muzzle, t, &miss);
    EXPECT_NEAR(std::hypot(u.x, u.y), 1.0, 1e-4);
    EXPECT_LT(miss, 8.0f) << t.x << "," << t.y;
    // Working out the miss again from the returned direction must give the same figure, so the two
    // functions have to agree on the flight.
    EXPECT_NEAR(app::flight_miss(muzzle, u, t), miss, 1e-3);
  }
}

}  // namespace
