#pragma once
// data/records.json: the starting values that the scene gives the stored records (prices,
// skill times, owned items, mission targets, the first unlocked level). Read and checked when
// the game scene is built, straight into the records' owners through their field lists. The
// level-map arrays come from levels.json; the fields the classes set at creation are not here.
#include <string>
#include <string_view>
#include <vector>

class lc_data;
class shop_data;
class Skills_set_info;
class SkillActiveInScene;
class MisionController;
class Ruleta_Controller;

namespace scenes {

struct RecordOwners {
  lc_data* lc = nullptr;
  shop_data* shop = nullptr;
  Skills_set_info* skills = nullptr;
  SkillActiveInScene* slots = nullptr;
  MisionController* missions = nullptr;
  Ruleta_Controller* roulette = nullptr;
};

// Reads <data_dir>/records.json into the owners. A bad file throws DataError with one message
// naming the file, the entry (the class) and the field.
void load_record_starts(const std::string& data_dir, const RecordOwners& owners);
// The same from the file's text (tests).
void read_record_starts(std::string_view text, const RecordOwners& owners);

// The gift of each mission's claim button, from the same file's entry "mission_gifts": "coins"
// or a chest, "basic", "golden" or "purple". Basic missions give coins, basic or golden chests,
// mini-boss missions basic, golden or purple chests, boss missions golden or purple chests.
struct MissionGifts {
  std::vector<std::string> basic, mini, boss;  // 4, 8 and 8 entries
};
MissionGifts load_mission_gifts(const std::string& data_dir);
MissionGifts read_mission_gifts(std::string_view text);

}  // namespace scenes
