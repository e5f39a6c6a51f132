#pragma once
// The game's data files (data/*.json), read and checked at start-up. A bad file stops the start
// with one message naming the file, the entry and the field.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace scenes {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct GameData {
  std::string title;
  std::string tagline;
  std::string store_url;
  std::string ad_app_id;
  bool ad_test_mode = false;
  std::vector<std::string> season_names;  // 8
  std::vector<int> mini_game_coin_values{1};  // entry 0: what each coin caught in the mini game is worth
};

// The folder holding the data files, found from where the running program is: `data/` beside
// it (the build tree, a copied folder) or `../share/torvanelquix/data` (installed). Throws
// DataError when neither holds them.
std::string data_dir();
// The whole text of a data file; DataError when it cannot be read.
std::string read_data_text(const std::string& dir, const std::string& file);
// The same from a given program path; empty when neither place holds game.json.
std::string data_dir_for(const std::filesystem::path& exe);
GameData load_game_data(const std::string& dir);

}  // namespace scenes
