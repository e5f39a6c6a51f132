// The executable refuses what it cannot do safely, with one clear line and a documented exit
// code: a store path that is no store file, a store another game holds, a script it cannot
// read, a wait past a day, a file it could not write, a flag left without its value.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/platform/sqlite_store.h"
#include "save/save_support.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

using testing_support::RunResult;

// A temporary folder (the save tests' one) that also writes files and lists itself.
struct Dir : save_test::TempDir {
  std::string file(const std::string& name, const std::string& content = "") const {
    std::string p = TempDir::file(name);
    if (!content.empty()) std::ofstream(p) << content;
    return p;
  }
  std::vector<std::string> names() const {
    std::vector<std::string> n;
    for (auto& e : fs::recursive_directory_iterator(path)) n.push_back(fs::path(e.path()).lexically_relative(path).string());
    std::sort(n.begin(), n.end());
    return n;
  }
};

RunResult run(const std::string& args) { return testing_support::run_game(args); }

// Starts the game in the background (environment `env` before it); returns its pid.
pid_t spawn(const std::string& env, const std::string& args) {
  pid_t pid = fork();
  if (pid == 0) {
    std::string cmd = "exec env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + env + " " TVQ_EXE " " + args +
                      " >/dev/null 2>&1";
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Waits until `ready` holds or a few seconds pass.
bool eventually(const std::function<bool()>& ready) {
  for (int i = 0; i < 300; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(Refusals, ASavePathThatIsNoStoreFileIsRefusedAndLeftAlone) {
  Dir d;
  fs::create_directory(fs::path(d.path) / "home");
  d.file("home/notes.txt", "mine");
  ASSERT_EQ(mkfifo(d.file("fifo").c_str(), 0600), 0);
  fs::create_directory_symlink(fs::path(d.path) / "home", fs::path(d.path) / "link");
  const std::pair<std::string, const char*> cases[] = {
      {d.file("home"), "is a folder"},
      {d.file("fifo"), "is a FIFO"},
      {d.file("link"), "is a folder"},
      {"/dev/null", "is a device"},
      {d.file("gone/progress.db"), "is not there"},
  };
  auto before = d.names();
  for (auto& [path, says] : cases) {
    RunResult r = run("--headless --save " + path);
    EXPECT_EQ(r.code, 2) << path << ": " << r.out;
    EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nothing was changed there"), std::string::npos) << r.out;
  }
  EXPECT_EQ(d.names(), before);
}

TEST(Refusals, ASecondGameOnOneStoreIsRefusedAndAKilledOneBlocksNothing) {
  Dir d;
  std::string db = d.file("progress.db");
  {
    auto held = platform::SqliteStore::open(db);
    RunResult r = run("--headless --save " + db);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find("is in use by another game"), std::string::npos) << r.out;
  }
  // A game killed while it holds the store: the kernel drops its lock with it.
  std::string script = d.file("long.txt", "wait 600\n");
  pid_t pid = spawn("", "--headless --save " + db + " --script " + script);
  // Its journal is there only once it holds the store (the lock comes first).
  ASSERT_TRUE(eventually([&] { return fs::exists(db + "-wal"); })) << "the game never took the store";
  std::string refusal;
  EXPECT_EQ(platform::SqliteStore::open(db, refusal), nullptr);
  EXPECT_NE(refusal.find("in use"), std::string::npos) << refusal;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  RunResult r = run("--headless --save " + db);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("moved it"), std::string::npos) << r.out;
}

TEST(Refusals, ScriptsAndFlagsThatCannotBeCarriedOut) {
  Dir d;
  std::string db = d.file("s.db");
  struct Case {
    std::string args;
    int code;
    std::string says;
  } cases[] = {
      {"--headless --save " + db + " --script " + d.path, 3, "it is a folder"},
      {"--headless --script --save " + db, 2, "--script needs a value before --save"},
      {"--headless --save --level 3", 2, "--save needs a value before --level"},
      {"--headless --script ''", 2, "--script takes a file path"},
      {"--headless --save " + db + " --script " + d.file("p.txt", "press 700 4e41\n"), 3,
       "script line 1: press takes two numbers X Y, each within -1000000..1000000"},
      {"--headless --save " + db + " --script " + d.file("w.txt", "wait 100000\n"), 3,
       "script line 1: wait takes seconds from 0 to 86400 (a day of game time)"},
      {"--headless --save " + db + " --script " + d.file("w2.txt", "wait 1e300\n"), 3, "a day of game time"},
      {"--headless --save " + db + " --script " + d.file("f1.txt", "wait 0.1\nscreenshot /dev/full\n"), 3,
       "script line 2: cannot write the screenshot to '/dev/full'"},
      {"--headless --save " + db + " --script " + d.file("f2.txt", "dump /dev/full\n"), 3,
       "script line 1: cannot write the dump to '/dev/full'"},
      {"--headless --save " + db + " --script " + d.file("f3.txt", "screenshot " + d.file("no/such.png") + "\n"), 3,
       "cannot write the screenshot"},
      {"--headless --save " + db + " --autoplay 1-1 --report /dev/full", 3, "cannot write the report to '/dev/full'"},
  };
  for (auto& c : cases) {
    RunResult r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << ": " << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
  }
}

TEST(Refusals, HelpListsEveryExitCode) {
  RunResult r = run("--help");
  ASSERT_EQ(r.code, 0);
  for (const char* code : {"0 done", "1 no display", "2 bad command line", "3 script error"})
    EXPECT_NE(r.out.find(code), std::string::npos) << code << "\n" << r.out;
}

// --level without --save: a private file of an unpredictable name, gone after the run, and
// the ones killed runs left behind are cleaned up by the next run.
TEST(Refusals, LevelRunsUseAPrivateTemporaryStoreAndCleanUpStaleOnes) {
  Dir tmp;
  std::string env = "TMPDIR=" + tmp.path;
  auto stores = [&] {
    std::vector<fs::path> s;
    for (auto& e : fs::directory_iterator(tmp.path)) {
      std::string n = e.path().filename().string();
      if (n.rfind("torvanelquix-level-", 0) == 0 && n.find('.') == std::string::npos && n.find("-wal") == std::string::npos &&
          n.find("-shm") == std::string::npos)
        s.push_back(e.path());
    }
    return s;
  };
  Dir d;
  std::string script = d.file("long.txt", "wait 600\n");
  pid_t pid = spawn(env, "--headless --level 2 --script " + script);
  ASSERT_TRUE(eventually([&] { return stores().size() == 1 && fs::exists(stores()[0].string() + ".lock"); }));
  fs::path left = stores()[0];
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  std::string name = left.filename().string();
  EXPECT_EQ(name.find(std::to_string(pid)), std::string::npos) << name;
  EXPECT_EQ(name.size(), std::string("torvanelquix-level-").size() + 6) << name;
  struct stat st {};
  ASSERT_EQ(stat(left.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // A store another game still holds is not stale, however old.
  std::string held_path = tmp.path + "/torvanelquix-level-heldXX";
  auto held = platform::SqliteStore::open(held_path);
  auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  fs::last_write_time(left, old);
  fs::last_write_time(held_path, old);
  RunResult r = testing_support::run_game("--headless --level 2 --script " + d.file("short.txt", "wait 0.5\n"),
                                          env + " " TVQ_EXE);
  ASSERT_EQ(r.code, 0) << r.out;
  auto now = stores();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0], fs::path(held_path));
  EXPECT_FALSE(fs::exists(left.string() + ".lock"));
}

}  // namespace
