#pragma once
// data/dialogue.json: each mini-boss's name, voice and dialogue lines, read and checked when the
// game scene is built. A bad file throws DataError naming the file, the entry and the field.
#include <string>
#include <string_view>
#include <vector>

namespace scenes {

inline constexpr int kMiniBosses = 8;           // one a season
inline constexpr int kMostLineCharacters = 52;  // what the panel shows on one line

struct MiniBossDialogue {
  std::string template_name, name;
  float voice = 1.0f;  // the typing blip's pitch
  std::vector<std::string> lines;
};

std::vector<MiniBossDialogue> load_dialogue(const std::string& data_dir);
std::vector<MiniBossDialogue> read_dialogue(std::string_view text);  // the file's text (tests)

}  // namespace scenes
