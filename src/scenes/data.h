#pragma once
// The game's data files (data/*.json), read and checked at start-up. A bad file stops the start
// with one message naming the file, the entry and the field.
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
};

// The folder holding the data files: beside the executable, else the source tree's.
std::string data_dir();
// The whole text of a data file; DataError when it cannot be read.
std::string read_data_text(const std::string& dir, const std::string& file);
GameData load_game_data(const std::string& dir);

}  // namespace scenes
