/*
 * Checks the level table from three sides: the shipped numbers against balance rules, a running
 * battle against its own row, and damaged files against the exact error text. Columns are indexed
 * by level number and entry 0 is the start entry, so loops over playable levels begin at 1.
 * Seasons are 20 levels long, which is why i % 20 gives a level's place in its season. Damaged
 * files go through the LevelFile fixture, which writes an edited copy of the shipped JSON to a
 * scratch folder and loads it from there.
 */
#include "scenes/level_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "battle/GENERAL_TEXT.h"
#include "battle/GameController.h"
#include "support/game_harness.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kShippedDir = TVQ_SOURCE_DIR "/data";

// Reads the file without the level loader, so values taken from here are an independent witness of
// what the loader should return. It also supplies the good copy that the broken cases start from.
json shipped_json() {
  std::ifstream in(kShippedDir + "/levels.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// A scratch data folder holding one levels.json.
class LevelFile : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running at the same time in separate folders, so
    // none overwrites another's levels.json.
    dir_ = fs::temp_directory_path() / ("tvq_levels_" + std::to_string(::getpid()) + "_" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  // Runs after a failed assertion too, so the scratch folder does not pile up.
  void TearDown() override { fs::remove_all(dir_); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a load follows. Writing again replaces the earlier content.
  void write(const std::string& text) { std::ofstream(dir_ / "levels.json") << text; }
  // The error a load gives, or "" if it loads.
  std::string load_error() {
    // Only DataError is turned into text. Any other exception escapes and fails the test, so a
    // load that breaks in an unplanned way cannot pass for a reported error.
    try {
      scenes::load_levels(dir_.string());
    } catch (const scenes::DataError& e) {
      return e.what();
    }
    return "";
  }
  // Scratch folder of the running test, set in SetUp. Tests may write or remove levels.json in it
  // before calling load_error.
  fs::path dir_;
};

TEST(ShippedLevels, LoadsWithAnEntryPerLevelNumberInEveryField) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  // Levels 1 to 160 plus the start entry make 161. A shorter column would be read past its end at
  // level 160, since the level number is the index.
  const size_t n = scenes::kLevelEntries;
  EXPECT_EQ(n, 161u);
  EXPECT_EQ(t.game_controller.PointsForNextLevel.size(), n);
  EXPECT_EQ(t.game_controller.MiniBosses.size(), n);
  EXPECT_EQ(t.game_controller.coin_ads.size(), n);
  EXPECT_EQ(t.new_enemys_controller.ActiveSkills.size(), n);
  EXPECT_EQ(t.new_enemys_controller.time_to_call.size(), n);
  EXPECT_EQ(t.intanciate_grid.max_toattack.size(), n);
  EXPECT_EQ(t.ui_miniboss.list_damage_for_level.size(), n);
  EXPECT_EQ(t.avances_data.GETRATEGAME.size(), n);
  EXPECT_EQ(t.background_change.backgrounds.size(), n);
  EXPECT_EQ(t.lc_data.starts.size(), n);
  // The start entry opens level 1 and nothing else is passed on a first run.
  EXPECT_TRUE(t.lc_data.Ya_Lo_Pase[0]);
  for (size_t i = 1; i < n; ++i) EXPECT_FALSE(t.lc_data.Ya_Lo_Pase[i]) << i;
}

TEST(ShippedLevels, ValuesLandInTheirOwnColumns) {
  // Read back through plain JSON so a column wired to the wrong field shows up.
  json j = shipped_json();
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  // A spread of rows: the first level, a mini-boss level, a boss level, an ordinary one and the
  // last.
  for (int lv : {1, 10, 20, 77, 160}) {
    // The place in the list is the level number, so the same index serves both the JSON and the
    // loaded columns.
    const json& e = j[size_t(lv)];
    const size_t i = size_t(lv);
    EXPECT_EQ(t.game_controller.PointsForNextLevel[i], e["GameController"]["PointsForNextLevel"].get<int>()) << lv;
    EXPECT_EQ(t.game_controller.LifeEnemyForNextLevel[i], e["GameController"]["LifeEnemyForNextLevel"].get<int>()) << lv;
    EXPECT_EQ(t.game_controller.EnemyMagiaForNextLevel[i], e["GameController"]["EnemyMagiaForNextLevel"].get<int>()) << lv;
    EXPECT_EQ(t.game_controller.Cost_Revive[i], e["GameController"]["Cost_Revive"].get<int>()) << lv;
    EXPECT_EQ(t.game_controller.disparos[i], e["GameController"]["disparos"].get<int>()) << lv;
    // Real numbers are compared with the small tolerance of EXPECT_FLOAT_EQ, while whole numbers
    // and texts must match exactly.
    EXPECT_FLOAT_EQ(t.game_controller.LifeBossForLevels[i], e["GameController"]["LifeBossForLevels"].get<float>()) << lv;
    EXPECT_EQ(t.game_controller.Bosses[i], e["GameController"]["Bosses"].get<std::string>()) << lv;
    EXPECT_EQ(t.intanciate_grid.min_toattack[i], e["Intanciate_grid"]["min_toattack"].get<int>()) << lv;
    EXPECT_EQ(t.intanciate_grid.max_toattack[i], e["Intanciate_grid"]["max_toattack"].get<int>()) << lv;
    EXPECT_EQ(t.intanciate_grid.max[i], e["Intanciate_grid"]["max"].get<int>()) << lv;
    EXPECT_FLOAT_EQ(t.new_enemys_controller.velocityTank[i], e["NewEnemysController"]["velocityTank"].get<float>()) << lv;
    EXPECT_EQ(t.new_enemys_controller.life_tank_enemy[i], e["NewEnemysController"]["life_tank_enemy"].get<int>()) << lv;
    EXPECT_EQ(t.ui_miniboss.list_damage_for_level[i], e["ui_miniboss"]["list_damage_for_level"].get<int>()) << lv;
    EXPECT_EQ(t.background_change.backgrounds[i], e["BACKGROUND_CHANGE"]["backgrounds"].get<std::string>()) << lv;
  }
}

// "Easier" on every axis a player feels: fewer kills, weaker and softer-hitting soldiers, fewer
// at once, a slower spawn pace and later throws.
void expect_easier(const scenes::LevelTable& t, size_t a, size_t b) {
  // Level a is the one expected to be easier than level b. Kills, life and magic must be strictly
  // lower, while the most soldiers at once may be equal.
  const auto& gc = t.game_controller;
  const auto& grid = t.intanciate_grid;
  EXPECT_LT(gc.PointsForNextLevel[a], gc.PointsForNextLevel[b]) << a << " vs " << b;
  EXPECT_LT(gc.LifeEnemyForNextLevel[a], gc.LifeEnemyForNextLevel[b]) << a << " vs " << b;
  EXPECT_LT(gc.EnemyMagiaForNextLevel[a], gc.EnemyMagiaForNextLevel[b]) << a << " vs " << b;
  EXPECT_LE(grid.max[a], grid.max[b]) << a << " vs " << b;
  // From here the comparisons turn round: a longer wait between spawns or before a throw makes a
  // level easier, so a needs the larger number. The throw countdowns may tie.
  EXPECT_GT(grid.time_to_call_enemy[a], grid.time_to_call_enemy[b]) << a << " vs " << b;
  EXPECT_GE(grid.min_toattack[a], grid.min_toattack[b]) << a << " vs " << b;
  EXPECT_GE(grid.max_toattack[a], grid.max_toattack[b]) << a << " vs " << b;
}

TEST(ShippedLevels, DifficultyRisesThroughASeasonAndEasesIntoTheNext) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  // Level 19 is the last one before the first season's boss, so this pair spans the climb without
  // the boss level itself.
  expect_easier(t, 1, 19);
  // Every season's opening against the boss level before it: fewer soldiers, none tougher. The
  // boss level's soldiers are no peak of their own: its boss is.
  for (size_t s = 1; s < 8; ++s) {
    const auto& gc = t.game_controller;
    // For s = 1 this compares level 21 with level 20, and for s = 7 level 141 with level 140. The
    // eighth season ends the list, so s stops at 7. Enemy magic and the soldier limit may stay
    // level here, which is why expect_easier is not used.
    const size_t a = 20 * s + 1, b = 20 * s;
    EXPECT_LT(gc.PointsForNextLevel[a], gc.PointsForNextLevel[b]) << a;
    EXPECT_LT(gc.LifeEnemyForNextLevel[a], gc.LifeEnemyForNextLevel[b]) << a;
    EXPECT_LE(gc.EnemyMagiaForNextLevel[a], gc.EnemyMagiaForNextLevel[b]) << a;
    EXPECT_LE(t.intanciate_grid.max[a], t.intanciate_grid.max[b]) << a;
  }
  // Over the whole game the strict rules apply again, from the first level to the last.
  expect_easier(t, 1, 160);
}

// Each season's tenth level brings that season's mini-boss and the twentieth its boss: they are
// the season's peaks, with a stronger purse and a larger par than the levels around them.
TEST(ShippedLevels, EachSeasonPeaksWithItsMiniBossAndItsBoss) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  const auto& gc = t.game_controller;
  for (size_t s = 0; s < 8; ++s) {
    SCOPED_TRACE("season " + std::to_string(s + 1));
    // Season index 0 gives levels 10 and 20, and index 7 gives 150 and 160. Reading ten - 1 and
    // ten + 1 therefore stays within the 161 entries.
    const size_t ten = 20 * s + 10, twenty = 20 * s + 20;
    EXPECT_TRUE(gc.ActivateMiniBoss[ten]);
    EXPECT_EQ(gc.MiniBosses[ten], "MiniBoss_" + std::to_string(s + 1));
    EXPECT_GT(gc.LifeBossForLevels[ten], 1.0f);
    // The purse is compared with the level after the mini-boss, but the par with the level before
    // it.
    EXPECT_GT(gc.GiftCoinsPassLevel[ten], gc.GiftCoinsPassLevel[ten + 1]);
    EXPECT_GT(gc.disparos[ten], gc.disparos[ten - 1]);
    EXPECT_GT(t.ui_miniboss.list_damage_for_level[ten], 0);
    EXPECT_TRUE(gc.ActivateBoss[twenty]);
  }
}

TEST(ShippedLevels, FirstLevelTeaches) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  // With at most five kills, two soldiers at once and five or more on the attack countdown, a new
  // player has time to learn.
  EXPECT_LE(t.game_controller.PointsForNextLevel[1], 5);
  EXPECT_LE(t.intanciate_grid.max[1], 2);
  EXPECT_GE(t.intanciate_grid.min_toattack[1], 5);
  // Excellent needs shots within par / 0.7: leave room for one miss per soldier and more.
  EXPECT_GE(t.game_controller.disparos[1], 2 * t.game_controller.PointsForNextLevel[1]);
  // A fresh purse (150 coins) pays a revive on the first level several times over.
  EXPECT_LE(t.game_controller.Cost_Revive[1] * 3, 150);
}

TEST(ShippedLevels, EveryPlayableLevelIsWinnableAndCarriesOnlyLandedMarks) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  const auto& gc = t.game_controller;
  for (size_t i = 1; i < size_t(scenes::kLevelEntries); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    EXPECT_TRUE(gc.Victory[i]);
    EXPECT_GE(gc.PointsForNextLevel[i], 1);
    // Comparing the flag with the condition works both ways: 20, 40 and so on up to 160 must have
    // a boss, and a flag set on any other level fails as well. The mini-boss and bonus checks
    // below follow the same pattern.
    EXPECT_EQ(gc.ActivateBoss[i], i % 20 == 0);
    EXPECT_EQ(gc.ActivateMiniBoss[i], i % 20 == 10);
    EXPECT_EQ(gc.GetLevelBonnus[i], i % 20 == 12);
    // A stat gift on the fifth and fifteenth level of every season, away from the bosses.
    EXPECT_EQ(t.avances_data.GetGifSkill[i], i % 10 == 5);
  }
}

TEST(ShippedLevels, WavesComeFromTheSixthLevelOnAndAreAThreatThere) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  const auto& w = t.new_enemys_controller;
  for (size_t i = 1; i < size_t(scenes::kLevelEntries); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    // Checked before the skip below, so levels 1 to 5 are also proved to have waves switched off.
    EXPECT_EQ(w.active_new_enemys[i], i >= 6);
    // The remaining numbers matter only where waves run, so the first five levels may hold
    // whatever they like in them.
    if (i < 6) continue;
    EXPECT_GE(w.max_waves_for_level[i], 2);
    EXPECT_GE(w.max_count_enemy[i], 3);  // a bird wave may bring two birds
    EXPECT_LE(w.time_to_call[i], 8.0f);  // the first wave comes within the first seconds
    // A tank crosses the field from its entry to the tower in well under a level's length.
    EXPECT_LE(1800.0f / w.velocityTank[i], 11.0f);
  }
}

TEST(ShippedLevels, EnemyBarriersComeFromTheSecondSeasonOn) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  // Level 21 is the first with barriers, and every level of the first season must have them off.
  for (size_t i = 1; i < size_t(scenes::kLevelEntries); ++i) EXPECT_EQ(t.new_enemys_controller.ActiveSkills[i], i > 20) << i;
}

TEST(ShippedLevels, BossAndMiniBossLevelsAreReadyToBeSwitchedOn) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  const auto& gc = t.game_controller;
  for (size_t i = 1; i < size_t(scenes::kLevelEntries); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    const bool boss = i % 20 == 0, mini = i % 20 == 10;
    // A name is required on a boss level and forbidden elsewhere, so a stray template on an
    // ordinary level is caught as well.
    EXPECT_EQ(!gc.Bosses[i].empty(), boss);
    EXPECT_EQ(!gc.MiniBosses[i].empty(), mini);
    if (boss || mini) {
      // The loader refuses less than 1 life on a level with a boss or mini-boss switched on.
      EXPECT_GE(gc.LifeBossForLevels[i], 1.0f);
      EXPECT_GT(t.ui_miniboss.list_damage_for_level[i], 0);
    }
  }
  EXPECT_LT(gc.LifeBossForLevels[20], gc.LifeBossForLevels[160]);
  // The weak points grow through the seasons in threes, and the par with them.
  const auto& points = t.boss_damage_control.points_to_damage;
  // Steps from one boss level to the next. The last step compares 140 with 160, so b + 20 stays
  // within the table.
  for (size_t b = 20; b < 160; b += 20) {
    SCOPED_TRACE("boss level " + std::to_string(b));
    EXPECT_LE(points[b], points[b + 20]);
    // Seasons may share the same number of weak points. Only where the number grows must the par
    // grow with it.
    if (points[b] < points[b + 20]) {
      // Taking the kills away from the par leaves the shots allowed beyond one per kill, so a par
      // raised merely because of more soldiers does not count.
      EXPECT_LT(gc.disparos[b] - gc.PointsForNextLevel[b], gc.disparos[b + 20] - gc.PointsForNextLevel[b + 20]);
    }
  }
  EXPECT_EQ(points[20], 3);
  EXPECT_GT(points[160], points[20]);
  // Mini-boss life is compared only between the first and the last season, so the steps between
  // them are free.
  EXPECT_LT(gc.LifeBossForLevels[10], gc.LifeBossForLevels[150]);
}

TEST(ShippedLevels, CoinsStayWithinReachButAreWorthSaving) {
  scenes::LevelTable t = scenes::load_levels(kShippedDir);
  const auto& gc = t.game_controller;
  for (size_t i = 1; i < size_t(scenes::kLevelEntries); ++i) {
    SCOPED_TRACE("level " + std::to_string(i));
    // A first three-star win pays 6 units: it covers a revive, one ordinary win alone does not
    // cover three.
    EXPECT_GE(6 * gc.GiftCoinsPassLevel[i], gc.Cost_Revive[i]);
    // Together with the line above this keeps the payout between one and three revives. At a
    // revive cost of 30 the gift may be 5 to 14: 6 * 5 = 30 just covers one, 6 * 14 = 84 is below
    // 90, and 15 would reach it. A cost of 0 can never meet both.
    EXPECT_LT(6 * gc.GiftCoinsPassLevel[i], 3 * gc.Cost_Revive[i]);
    EXPECT_GT(gc.coin_ads[i], 0);
  }
}

// A level started the way the player starts it plays by its own row of the shipped file: the
// enemies' strength, the revive price, the kills that fill the bar, the par that grades the
// shots, the win's payout and the advert bonus.
TEST(ShippedLevels, EachLevelPlaysByItsOwnRow) {
  const scenes::LevelTable t = scenes::load_levels(kShippedDir);
  const auto& row = t.game_controller;
  for (int level : {2, 37}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const auto L = size_t(level);
    // A new harness for each level, so coins, shots and a first win from level 2 do not carry over
    // into level 37.
    testing_support::GameHarness h;
    // The battle must be started before the two instances below are read, since they belong to the
    // running scene.
    h.start_battle(level);
    GameController& gc = *GameController::instance;
    EXPECT_EQ(GENERAL_TEXT::instance->txt_enemy_life->text, std::to_string(row.LifeEnemyForNextLevel[L]) + "/500");
    EXPECT_EQ(GENERAL_TEXT::instance->txt_enemy_magia->text, std::to_string(row.EnemyMagiaForNextLevel[L]) + "/500");
    EXPECT_EQ(gc.cost_revieme->text, std::to_string(row.Cost_Revive[L]));

    // Shots right at par grade excellent; the last kill the bar needs, and only it, wins.
    for (int i = 0; i < row.disparos[L]; ++i) gc.agreeShoot();
    // Taken before the kills, because the winning kill brings the payout and only the difference
    // is compared.
    const int coins = gc.Coins;
    // Counts from 1, so it stops one kill short. With a goal of 5 it makes four kills, the flag
    // must still be false, and the fifth call sets it.
    for (int i = 1; i < row.PointsForNextLevel[L]; ++i) gc.ActualizarKills(1, false);
    EXPECT_FALSE(gc.BOSSDEATH_ENDGAME);
    gc.ActualizarKills(1, false);
    EXPECT_TRUE(gc.BOSSDEATH_ENDGAME);
    // The grade, payout and bonus text are read only after the game has run on for six seconds
    // past the win.
    h.seconds(6.0);
    EXPECT_EQ(gc.Estado_Win->text, "Exelent");
    EXPECT_EQ(gc.Coins - coins, 6 * row.GiftCoinsPassLevel[L]);  // a first win with three stars
    std::string bonus = "+";  // in two steps: g++ 12 warns falsely on literal + string
    bonus += std::to_string(row.coin_ads[L]);
    EXPECT_EQ(gc.coins_ads_txt->text, bonus);
  }
  // The two levels differ in every value checked, so a value read from the wrong row shows.
  for (const auto* column : {&row.LifeEnemyForNextLevel, &row.EnemyMagiaForNextLevel, &row.Cost_Revive,
                             &row.disparos, &row.PointsForNextLevel, &row.GiftCoinsPassLevel, &row.coin_ads})
    EXPECT_NE((*column)[2], (*column)[37]);
}

// One way to break a good file: a label for the failure output, the edit, and the whole error text
// expected from the load.
struct BadCase {
  const char* what;
  std::function<void(json&)> edit;
  const char* message;
};

// Returns a reference into j, so assigning to it edits the document. A name that is absent is
// created, which is how the misspelt field gets in.
json& field(json& j, int level, const char* cls, const char* name) { return j[size_t(level)][cls][name]; }

TEST_F(LevelFile, EachBrokenValueGivesOneMessageNamingFileLevelAndField) {
  // Most cases change a single value; those for rules between fields may set several. The number
  // 4294967296 is 2 to the power 32: cut down to 32 bits it would become 0 and pass as a valid
  // price, so the range must be checked before narrowing. With 160 entries the missing level is
  // 160, since numbering starts at 0, and with 162 the surplus one is 161.
  const BadCase cases[] = {
      {"missing field", [](json& j) { j[37]["GameController"].erase("PointsForNextLevel"); },
       "data file levels.json, level 37, field 'GameController.PointsForNextLevel': missing"},
      {"missing class", [](json& j) { j[3].erase("Intanciate_grid"); },
       "data file levels.json, level 3, field 'Intanciate_grid': missing"},
      {"zero kills", [](json& j) { field(j, 37, "GameController", "PointsForNextLevel") = 0; },
       "data file levels.json, level 37, field 'GameController.PointsForNextLevel': must be a whole number from 1"},
      {"text for a number", [](json& j) { field(j, 5, "Intanciate_grid", "max") = "three"; },
       "data file levels.json, level 5, field 'Intanciate_grid.max': must be a whole number from 1"},
      {"fraction for a whole number", [](json& j) { field(j, 9, "GameController", "disparos") = 7.5; },
       "data file levels.json, level 9, field 'GameController.disparos': must be a whole number from 1"},
      {"negative price", [](json& j) { field(j, 12, "GameController", "Cost_Revive") = -5; },
       "data file levels.json, level 12, field 'GameController.Cost_Revive': must be a whole number from 0"},
      {"too big for a whole number", [](json& j) { field(j, 12, "GameController", "coin_ads") = 4294967296LL; },
       "data file levels.json, level 12, field 'GameController.coin_ads': must be a whole number from 0"},
      {"text for a flag", [](json& j) { field(j, 44, "Avances_data", "GETRATEGAME") = "yes"; },
       "data file levels.json, level 44, field 'Avances_data.GETRATEGAME': must be true or false"},
      {"number for a text", [](json& j) { field(j, 20, "GameController", "Bosses") = 1; },
       "data file levels.json, level 20, field 'GameController.Bosses': must be a text"},
      {"negative boss life", [](json& j) { field(j, 30, "GameController", "LifeBossForLevels") = -1.5; },
       "data file levels.json, level 30, field 'GameController.LifeBossForLevels': must be a number from 0"},
      {"wave pace too short", [](json& j) { field(j, 60, "NewEnemysController", "time_to_call") = 1.5; },
       "data file levels.json, level 60, field 'NewEnemysController.time_to_call': must be a number from 2"},
      {"bar beyond full", [](json& j) { field(j, 2, "lc_data", "barra_scaler") = 1.5; },
       "data file levels.json, level 2, field 'lc_data.barra_scaler': must be a number from 0 to 1"},
      {"four stars", [](json& j) { field(j, 2, "lc_data", "starts") = 4; },
       "data file levels.json, level 2, field 'lc_data.starts': must be a whole number from 0 to 3"},
      {"level index mismatch", [](json& j) { j[36]["level"] = 37; },
       "data file levels.json, level 36, field 'level': must be 36, the entry's place in the list (found 37)"},
      {"level index missing", [](json& j) { j[36].erase("level"); },
       "data file levels.json, level 36, field 'level': missing"},
      {"entry not an object", [](json& j) { j[8] = 8; },
       "data file levels.json, level 8, field '(entry)': must be an object holding the level's classes"},
      {"misspelt field", [](json& j) { field(j, 14, "GameController", "PointsForNextLevle") = 5; },
       "data file levels.json, level 14, field 'GameController.PointsForNextLevle': unknown field"},
      {"unknown class", [](json& j) { j[14]["GameControler"] = json::object(); },
       "data file levels.json, level 14, field 'GameControler': unknown class"},
      {"160 entries", [](json& j) { j.erase(160); },
       "data file levels.json, level 160, field 'level': missing: the list holds 160 entries and needs 161 (levels 0 to 160)"},
      {"162 entries", [](json& j) { j.push_back(j[160]); },
       "data file levels.json, level 161, field 'level': no such level: the list holds 162 entries and needs 161 (levels 0 to 160)"},
      {"not a list", [](json& j) { j = json{{"levels", j}}; },
       "data file levels.json: must hold a list of level entries; it needs 161 (levels 0 to 160)"},
      // Rules between fields.
      {"a playable level without its victory", [](json& j) { field(j, 80, "GameController", "Victory") = false; },
       "data file levels.json, level 80, field 'GameController.Victory': must be true on a playable level"},
      {"attack countdown upside down",
       [](json& j) {
         // Both ends are set, so the case does not hang on the shipped values. Each is acceptable
         // alone, and only their order is wrong.
         field(j, 50, "Intanciate_grid", "min_toattack") = 6;
         field(j, 50, "Intanciate_grid", "max_toattack") = 4;
       },
       "data file levels.json, level 50, field 'Intanciate_grid.max_toattack': must be at least min_toattack (6)"},
      {"boss and mini-boss on one level",
       [](json& j) {
         // Both flags are written so that the clash exists whatever the shipped row says.
         field(j, 20, "GameController", "ActivateBoss") = true;
         field(j, 20, "GameController", "ActivateMiniBoss") = true;
       },
       "data file levels.json, level 20, field 'GameController.ActivateMiniBoss': must be false where ActivateBoss is set (one fight per level)"},
      {"weak points not in threes", [](json& j) { field(j, 60, "Boss_Damage_Control", "points_to_damage") = 4; },
       "data file levels.json, level 60, field 'Boss_Damage_Control.points_to_damage': must be a multiple of 3"},
      {"a boss without weak points", [](json& j) { field(j, 40, "Boss_Damage_Control", "points_to_damage") = 0; },
       "data file levels.json, level 40, field 'Boss_Damage_Control.points_to_damage': must be at least 3 where ActivateBoss is set"},
      {"boss that would die at the first hit",
       [](json& j) {
         field(j, 40, "GameController", "ActivateBoss") = true;
         // Half a point passes the field's own range, which starts at 0, so only the rule for boss
         // levels can refuse it.
         field(j, 40, "GameController", "LifeBossForLevels") = 0.5;
       },
       "data file levels.json, level 40, field 'GameController.LifeBossForLevels': must be at least 1 on a boss or mini-boss level"},
      {"boss with no template",
       [](json& j) {
         // Level 7 is an ordinary level whose template names are empty, so switching a boss on
         // exposes the missing name.
         field(j, 7, "GameController", "ActivateBoss") = true;
         // A life of 500 satisfies the minimum for bosses, leaving the template name as the fault
         // to report.
         field(j, 7, "GameController", "LifeBossForLevels") = 500;
       },
       "data file levels.json, level 7, field 'GameController.Bosses': must name the boss template where ActivateBoss is set"},
      {"mini-boss with no template",
       [](json& j) {
         field(j, 7, "GameController", "ActivateMiniBoss") = true;
         // As in the case above, enough life is given so that the life rule does not answer first.
         field(j, 7, "GameController", "LifeBossForLevels") = 500;
       },
       "data file levels.json, level 7, field 'GameController.MiniBosses': must name the mini-boss template where ActivateMiniBoss is set"},
      {"start entry closed", [](json& j) { field(j, 0, "lc_data", "Ya_Lo_Pase") = false; },
       "data file levels.json, level 0, field 'lc_data.Ya_Lo_Pase': must be true in the start entry (it opens level 1)"},
  };
  const json good = shipped_json();
  for (const BadCase& c : cases) {
    // Each case edits its own copy; otherwise an earlier fault would remain and be reported in
    // place of the new one.
    json j = good;
    c.edit(j);
    write(j.dump(1));
    // The whole text must match. A file that loads gives an empty string, so a case that is
    // wrongly accepted fails here as well.
    EXPECT_EQ(load_error(), c.message) << c.what;
  }
}

TEST_F(LevelFile, TheFirstBadLevelIsTheOneReported) {
  json j = shipped_json();
  // The later level is broken first, so the order of the edits cannot explain the answer: level 30
  // must be named, not level 90.
  field(j, 90, "GameController", "disparos") = 0;
  field(j, 30, "Intanciate_grid", "max") = 0;
  write(j.dump());
  EXPECT_EQ(load_error(), "data file levels.json, level 30, field 'Intanciate_grid.max': must be a whole number from 1");
}

TEST_F(LevelFile, EveryFieldIsRequired) {
  const json good = shipped_json();
  // Pins the number of fields, so that a list which lost some names could not make the loop below
  // pass with fewer checks.
  ASSERT_EQ(scenes::level_field_names().size(), 39u);
  for (const std::string& name : scenes::level_field_names()) {
    // Names have the form class.field. For "GameController.disparos" the dot is at 14, so the
    // class is the first 14 characters and the field starts at 15.
    const auto dot = name.find('.');
    json j = good;
    // Only the one field is removed and its class stays, so the error must name the field and not
    // the class.
    j[101][name.substr(0, dot)].erase(name.substr(dot + 1));
    write(j.dump());
    EXPECT_EQ(load_error(), "data file levels.json, level 101, field '" + name + "': missing") << name;
  }
}

TEST_F(LevelFile, FileThatIsNotJsonOrAbsent) {
  write("[{\"level\": 0,\n  \"GameController\": {\"Cost_Revive\": 30,,}}]");
  EXPECT_THAT(load_error(), testing::StartsWith("data file levels.json: not valid JSON (parse error at line 2"));
  // The folder stays and only the file goes. What follows "from" depends on the scratch folder, so
  // again just the beginning is checked.
  fs::remove(dir_ / "levels.json");
  EXPECT_THAT(load_error(), testing::StartsWith("data file levels.json: cannot be read from "));
}

TEST_F(LevelFile, AGoodFileRoundTripsThroughTheLoader) {
  // A hand-edited but valid change: the loader keeps exactly what the file says.
  json j = shipped_json();
  // The boss's name and life stay in the row: a level may keep them while the fight is switched
  // off.
  field(j, 160, "GameController", "ActivateBoss") = false;
  field(j, 150, "GameController", "ActivateMiniBoss") = true;
  field(j, 3, "NewEnemysController", "velocityTank") = 2000;  // a whole number for a real one
  write(j.dump());
  // Stops here with the message if the file is refused; the load below would otherwise throw.
  ASSERT_EQ(load_error(), "");
  scenes::LevelTable t = scenes::load_levels(dir_.string());
  EXPECT_FALSE(t.game_controller.ActivateBoss[160]);
  EXPECT_TRUE(t.game_controller.ActivateMiniBoss[150]);
  // Level 140 was not edited, so its boss must still be on: the change at 160 stays in its own
  // row.
  EXPECT_TRUE(t.game_controller.ActivateBoss[140]);
  EXPECT_FLOAT_EQ(t.new_enemys_controller.velocityTank[3], 2000.0f);
}

}  // namespace
