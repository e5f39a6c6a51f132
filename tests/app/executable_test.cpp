/*
 * Runs the built game as a child process and judges it by its exit code, its printed text and the
 * JSON dump its script writes. A typical test puts a script into a temporary folder, runs the game
 * on it, then parses the dump; the folder object must live until the dump is read, since its
 * destructor deletes everything. Script waits turn into frames at sixty a second, so the expected
 * frame numbers are worked out exactly. Bad command lines and bad data files must end with code 2,
 * script errors with code 3.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunResult;
RunResult run(const std::string& args) { return testing_support::run_game(args); }

// The process id separates test processes and the counter separates folders within one process.
// The destructor removes the folder, so hold it by reference: a copy going out of scope would
// delete it under the original.
struct TempDir {
  fs::path path;
  TempDir() {
    path = fs::temp_directory_path() / ("tvq-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  static int& counter() {
    static int c = 0;
    return c;
  }
  // With no content it only builds the path and creates nothing, which is how the tests name
  // saves, dumps and pictures that the game itself is to write.
  std::string file(const std::string& name, const std::string& content = "") const {
    auto p = path / name;
    if (!content.empty()) std::ofstream(p) << content;
    return p.string();
  }
};

nlohmann::json read_json(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return nlohmann::json::parse(ss.str());
}

TEST(Executable, HeadlessScriptWaitsThroughLoadingTakesAScreenshotAndDumps) {
  TempDir d;
  std::string shot_l = d.file("loading.png"), shot_t = d.file("title.png"), dump = d.file("dump.json");
  std::string script = d.file("s.txt", "wait 0.2\nscreenshot " + shot_l + "\nwait 3\nscreenshot " + shot_t +
                                           "\ndump " + dump + "\n");
  RunResult r = run("--headless --seed 5 --save " + d.file("save.db") + " --script " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  for (auto& s : {shot_l, shot_t}) {
    ASSERT_TRUE(fs::exists(s));
    EXPECT_GT(fs::file_size(s), 20000u) << s;  // a real picture, not a flat fill
  }
  auto j = read_json(dump);
  EXPECT_EQ(j["scene"], "Game");
  // Screenshots and the dump take no frames of their own: 0.2 s is 12 frames and 3 s is 180, so
  // the dump sees frame 192 and a time of 3.2 s.
  EXPECT_EQ(j["frame"], 12 + 180);
  EXPECT_NEAR(j["time"].get<double>(), j["frame"].get<double>() / 60.0, 1e-3);
  EXPECT_EQ(j["time_scale"], 1.0);
  bool hero = false;
  for (auto& o : j["objects"]) hero |= o["name"] == "PLAYER";
  EXPECT_TRUE(hero);
  ASSERT_TRUE(j["sounds"].is_array());
  // Must hold before the first entry is read below.
  ASSERT_FALSE(j["sounds"].empty());
  EXPECT_EQ(j["sounds"][0]["name"], "music.0");
  EXPECT_TRUE(j["store"].is_object());
  EXPECT_TRUE(j["live"].is_object());
  EXPECT_TRUE(j["buttons"].is_array());
  EXPECT_TRUE(j["invokes"].is_array());
}

TEST(Executable, SameSeedAndScriptGiveTheSameDump) {
  TempDir d;
  // Each run gets its own script, dump and save. With a shared save the second run would start
  // from what the first one stored, and the dumps could differ for that reason alone.
  auto once = [&](const std::string& tag) {
    std::string dump = d.file("dump-" + tag + ".json");
    std::string script = d.file("s-" + tag + ".txt", "wait 1\npress 600 400\nmove 700 420\nrelease\nwait 2.5\ndump " + dump + "\n");
    RunResult r = run("--headless --seed 9 --save " + d.file("save-" + tag + ".db") + " --script " + script);
    EXPECT_EQ(r.code, 0) << r.out;
    return read_json(dump);
  };
  EXPECT_EQ(once("a"), once("b"));
}

struct FlagCase {
  const char* args;
  int code;
  const char* says;
};

TEST(Executable, CommandLine) {
  const FlagCase cases[] = {
      {"--version", 0, "torvanelquix 0."},
      {"--help", 0, "--script FILE"},
      {"--bogus", 2, "unknown option '--bogus'"},
      {"--seed", 2, "--seed needs a value"},
      {"--seed x", 2, "--seed takes a whole number"},
      {"--level 0", 2, "--level takes a level from 1 to 160"},
      {"--level 161", 2, "--level takes a level from 1 to 160"},
      {"--ads maybe", 2, "--ads takes finish, skip or fail"},
  };
  for (const auto& c : cases) {
    RunResult r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    // Both sides are truth values: refusals and --version must print at most one line, while
    // --help must print more than one. The std::string is needed because == on two char pointers
    // would compare addresses.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n') <= 1, c.code != 0 || std::string(c.args) == "--version")
        << c.args << ": " << r.out;
  }
  RunResult help = run("--help");
  for (const char* flag : {"--headless", "--seed", "--save", "--level", "--script", "--ads", "--debug-keys",
                           "--fullscreen", "--mute", "--version", "click X Y"})
    EXPECT_NE(help.out.find(flag), std::string::npos) << flag;
}

// The data files are read ahead on another thread; a bad one still stops the start at once with
// one line naming the file, with a script or without.
TEST(Executable, ABadDataFileStopsTheStartWithExitCodeTwo) {
  // The game is copied next to its own copy of the data, so that damaging a file here leaves the
  // build's data intact for the other tests.
  TempDir t;
  const fs::path exe = t.path / "torvanelquix";
  fs::copy_file(TVQ_EXE, exe);
  fs::copy(fs::path(TVQ_EXE).parent_path() / "data", t.path / "data");
  // Cuts the JSON off inside an array. The unnamed stream closes at the end of this statement, so
  // the broken text is on disk before the game starts.
  std::ofstream(t.path / "data" / "items.json", std::ios::trunc) << "{ \"hats\": [";
  // A played window too: its first frames run while the window opens, and what they throw is
  // reported the same.
  for (const char* mode : {"--headless", "--headless --script ", ""}) {
    std::string args = mode;
    // A trailing space marks the mode that still needs its script path; the other two take none.
    if (args.ends_with(' ')) args += t.file("s.txt", "wait 2\nquit\n");
    RunResult r = testing_support::run_game(args + " --save " + t.file("p.db"), exe.string());
    EXPECT_EQ(r.code, 2) << mode << ": " << r.out;
    EXPECT_NE(r.out.find("items.json"), std::string::npos) << mode << ": " << r.out;
  }
}

// `click` delivers the press and the release in one frame: a quick click in a window. On the field
// after an aimed shot it fires nothing; on the pause button it pauses.
TEST(Executable, ClickPressesAndReleasesInOneFrame) {
  TempDir d;
  std::string dump = d.file("dump.json");
  std::string script = d.file("s.txt", "wait 2\npress 700 420\nmove 560 520\nrelease\nwait 0.5\nclick 900 250\n"
                                       "wait 0.5\nclick 1224 77\ndump " + dump + "\n");
  RunResult r = run("--headless --level 1 --script " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  auto j = read_json(dump);
  // Waits of 2, 0.5 and 0.5 s give 120, 30 and 30 frames; press, move and release take one each,
  // and so does a whole click. That makes 185, where a click spread over two frames would give
  // 187.
  EXPECT_EQ(j["frame"], 120 + 3 + 30 + 1 + 30 + 1);
  EXPECT_EQ(j["live"]["GameController"]["shoots_x_play"], 1);
  EXPECT_EQ(j["time_scale"], 0.0);
}

TEST(Executable, LevelFlagStartsThatLevel) {
  TempDir d;
  std::string dump = d.file("dump.json");
  // The last wait is only 6 frames, so the shot is still among the objects when the dump is taken.
  std::string script = d.file("s.txt", "wait 2\npress 700 420\nmove 560 520\nrelease\nwait 0.1\ndump " + dump + "\n");
  RunResult r = run("--headless --level 7 --script " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  auto j = read_json(dump);
  auto& gc = j["live"]["GameController"];
  EXPECT_EQ(gc["level"], 7);
  EXPECT_EQ(gc["level_actual"], 7);
  EXPECT_EQ(gc["GAMESTART"], true);
  EXPECT_EQ(gc["shoots_x_play"], 1);
  EXPECT_EQ(j["live"]["New_Player_Controller"]["states"], 0);
  bool shot = false;
  for (auto& o : j["objects"]) shot |= o["tag"] == "shoot_player";
  EXPECT_TRUE(shot);
  // A fresh temporary store, never the player's: it holds only what a first run writes.
  EXPECT_EQ(j["store"]["first"], 1);
  EXPECT_EQ(j["store"]["coins"], 150);
}

TEST(Executable, ScriptErrorsNameTheirLine) {
  TempDir d;
  const std::pair<const char*, const char*> cases[] = {
      {"wait 1\njump 3\n", "script line 2: unknown command 'jump'"},
      {"# comment\n\nwait\n", "script line 3: 'wait' takes 1 argument"},
      {"press 1\n", "script line 1: 'press' takes 2 arguments"},
      {"click 5 x\n", "script line 1: click takes two numbers X Y"},
      {"wait 4\ntap Nothing.Here\n", "script line 2: no active, touchable button named 'Nothing.Here'"},
      {"key F13\n", "script line 1: unknown key 'F13'"},
  };
  int i = 0;
  for (auto& [src, says] : cases) {
    // Numbered names give each case its own script file, while the store is the same for all of
    // them.
    std::string script = d.file("bad" + std::to_string(i++) + ".txt", src);
    RunResult r = run("--headless --save " + d.file("s.db") + " --script " + script);
    EXPECT_EQ(r.code, 3) << src << r.out;
    EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
  }
}

}  // namespace
