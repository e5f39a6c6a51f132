// Options are the player's: switched off in one run, still off in the next.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "audio/SOUND_CONTROLLER.h"
#include "support/game_harness.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace {

// Keeps just the code of a run. The test wants 0 from it and takes everything else it checks from
// the dump file.
int run_game(const std::string& args) { return testing_support::run_game(args).code; }

TEST(OptionsAcrossRestarts, MusicAndSoundsStayAsThePlayerLeftThem) {
  // The process id in the folder's name keeps two test processes running at once from sharing a
  // save.
  fs::path dir = fs::temp_directory_path() / ("tvq-opt-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string save = (dir / "save.db").string(), dump = (dir / "dump.json").string();
  {
    // The stream is a temporary, closed at the end of the statement, so the script is complete on
    // disk before the game reads it.
    std::ofstream(dir / "a.txt") << "wait 2\ntap Botones.ActivateOptionScreen\nwait 0.2\ntap Options.DesactiveMusic\n"
                                    "tap Options.DesactivateSounds\nwait 0.2\n";
    // This script touches neither switch, so whatever the dump shows about them came out of the
    // save.
    std::ofstream(dir / "b.txt") << "wait 2\ntap Botones.ActivateOptionScreen\nwait 0.2\ndump " << dump << "\n";
  }
  ASSERT_EQ(run_game("--headless --save " + save + " --script " + (dir / "a.txt").string()), 0);
  ASSERT_EQ(run_game("--headless --save " + save + " --script " + (dir / "b.txt").string()), 0);
  std::ifstream in(dump);
  std::stringstream ss;
  ss << in.rdbuf();
  auto j = nlohmann::json::parse(ss.str());
  // The flags read the other way round from a switch: true means off, here and in the live data
  // below.
  EXPECT_EQ(j["store"]["avances"]["musica"], true);
  EXPECT_EQ(j["store"]["avances"]["sounds"], true);
  EXPECT_EQ(j["live"]["Avances_data"]["musica"], true);
  // The toggle's name tells its look: a button named for switching music off stands there only
  // while music is on. The whole list is scanned, so both names showing at once would fail too.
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

// The stored switch is applied when the options start, after the records are read: the menu
// music never sounds, and the toggle shows its off look.
TEST(OptionsAcrossRestarts, MusicSwitchedOffStaysSilentFromTheFirstFrame) {
  fs::path dir = fs::temp_directory_path() / ("tvq-optm-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string save = (dir / "save.db").string();
  {
    // The block ends the first game before the second one opens the same save.
    testing_support::GameHarness h({save});
    ASSERT_TRUE(h.until_game_scene());
    h.seconds(1);
    ASSERT_TRUE(h.tap("Botones.ActivateOptionScreen"));
    ASSERT_TRUE(h.tap("Options.DesactiveMusic"));
  }
  testing_support::GameHarness h({save});
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1);
  core::AudioChannel& menu = *SOUND_CONTROLLER::instance->au_music[0];
  EXPECT_EQ(menu.volume(), 0.0f);
  int menu_plays = 0;
  // The volume now says nothing about earlier moments, so the recorded plays are searched as well:
  // one loud start that was muted later still fails.
  for (auto& r : h.engine().audio().recorded()) {
    if (r.channel != "au_music.0") continue;
    ++menu_plays;
    EXPECT_EQ(r.volume, 0.0f) << "the menu music sounded at " << r.time << " s";
  }
  EXPECT_EQ(menu_plays, 1);  // it runs, silent, so that switching it on is heard at once
  ASSERT_TRUE(h.tap("Botones.ActivateOptionScreen"));
  EXPECT_TRUE(h.has_button("Options.ActivateMusic"));
  EXPECT_FALSE(h.has_button("Options.DesactiveMusic"));
  // Switching on only has to raise the volume, from 0 to 0.5, as the channel is already running.
  ASSERT_TRUE(h.tap("Options.ActivateMusic"));
  EXPECT_EQ(menu.volume(), 0.5f);
  EXPECT_TRUE(menu.playing());
  fs::remove_all(dir);
}
