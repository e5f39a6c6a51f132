// The executable end to end: the debug keys reach the store only with --debug-keys, the dump
// shows every stored record live, and a bad records.json stops the start with exit code 2.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "save_support.h"
#include "support/run_game.h"

namespace fs = std::filesystem;
using save_test::TempDir;

namespace {

using testing_support::RunResult;
// The helper takes the arguments first and the program second; this wrapper turns the order round.
RunResult run(const std::string& exe, const std::string& args) { return testing_support::run_game(args, exe); }

// A dump that was never written reads as empty text, and parse then throws, so the test fails
// instead of comparing nothing.
nlohmann::json dump_of(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

TEST(SaveExecutable, KeyCStoresTheLevelOnlyWithDebugKeys) {
  // The same script runs twice, and only the --debug-keys switch differs, so the presence of level
  // in the store can be put down to that switch.
  for (bool debug : {false, true}) {
    TempDir d;
    std::string dump = d.file("dump.json"), db = d.file();
    // The script waits for the start, presses c and gives it 0.1 before dumping. The temporary
    // stream closes at the end of the statement, so the script is complete before the game reads
    // it.
    std::ofstream(d.file("s.txt")) << "wait 3\nkey c\nwait 0.1\ndump " << dump << "\n";
    RunResult r = run(TVQ_EXE, "--headless --save " + db + " --script " + d.file("s.txt") + (debug ? " --debug-keys" : ""));
    ASSERT_EQ(r.code, 0) << r.out;
    auto store = dump_of(dump)["store"];
    EXPECT_EQ(store.contains("level"), debug) << r.out;
    if (debug) {
      EXPECT_EQ(store["level"], 1);
    }
    EXPECT_EQ(store["coins"], 150);
    EXPECT_EQ(store["first"], 1);
  }
}

TEST(SaveExecutable, DumpShowsEveryStoredRecordLive) {
  TempDir d;
  std::string dump = d.file("dump.json");
  std::ofstream(d.file("s.txt")) << "wait 3\ndump " << dump << "\n";
  RunResult r = run(TVQ_EXE, "--headless --save " + d.file() + " --script " + d.file("s.txt"));
  ASSERT_EQ(r.code, 0) << r.out;
  auto j = dump_of(dump);
  for (const char* cls : {"lc_data", "Avances_data", "ruleta_data", "shop_data", "Skills_set_info", "GENERAL_INFO",
                          "MisionController", "SkillActiveInScene"})
    EXPECT_TRUE(j["live"].contains(cls)) << cls;
  // Compares the stored map record with the live object in full, beyond the mere presence checked
  // above.
  EXPECT_EQ(j["store"]["levelcontroller"], j["live"]["lc_data"]);
}

// The executable reads its data beside itself when there is some: a copy with a broken file.
TEST(SaveExecutable, BadRecordsFileStopsTheStartWithCode2) {
  TempDir d;
  // Program and data are copied into the temporary folder, so the broken table never touches the
  // real data.
  fs::copy_file(TVQ_EXE, d.path + "/torvanelquix");
  fs::copy(std::string(TVQ_SOURCE_DIR) + "/data", d.path + "/data");
  std::ifstream in(d.path + "/data/records.json");
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str());
  // A single text among the ten prices is enough to refuse the list. No script is passed, since
  // the start itself has to end the run.
  j["Skills_set_info"]["precio"][2] = "cheap";
  std::ofstream(d.path + "/data/records.json", std::ios::trunc) << j.dump(2);
  RunResult r = run(d.path + "/torvanelquix", "--headless --save " + d.file());
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("data file records.json, entry Skills_set_info, field 'precio': must be a list of 10 whole "
                       "numbers from 0"),
            std::string::npos)
      << r.out;
}

}  // namespace
