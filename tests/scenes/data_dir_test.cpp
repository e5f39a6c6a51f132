#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/data.h"

namespace fs = std::filesystem;

namespace {

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "{}";
}

}  // namespace

// The data is found from where the program is: beside it, or in the installed share folder;
// never through a path fixed when it was built.
TEST(DataDir, FoundFromTheProgramsOwnPlace) {
  const fs::path root = fs::path(::testing::TempDir()) / ("tvq_data_dir_" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path build = root / "build", usr = root / "usr", bare = root / "bare", both = root / "both";
  touch(build / "data" / "game.json");
  touch(usr / "share" / "torvanelquix" / "data" / "game.json");
  fs::create_directories(bare / "data");  // a data folder without the game's files
  touch(both / "bin" / "data" / "game.json");
  touch(both / "share" / "torvanelquix" / "data" / "game.json");
  EXPECT_EQ(scenes::data_dir_for(build / "torvanelquix"), (build / "data").string());
  EXPECT_EQ(scenes::data_dir_for(usr / "bin" / "torvanelquix"), (usr / "share" / "torvanelquix" / "data").string());
  EXPECT_EQ(scenes::data_dir_for(bare / "torvanelquix"), "");
  EXPECT_EQ(scenes::data_dir_for(both / "bin" / "torvanelquix"), (both / "bin" / "data").string()) << "beside it first";
  fs::remove_all(root);
}
