// data/records.json: the starting values of the stored records, and the one clear message a bad
// file gives.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/data.h"
#include "scenes/record_data.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Ruleta_Controller.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

using nlohmann::json;

namespace {

// Parses the real data file afresh on each call, so a test may change its copy freely and still
// starts from valid data.
json shipped() {
  std::ifstream in(std::string(TVQ_SOURCE_DIR) + "/data/records.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

// Holds one object of each class that takes starting values, without any scene. all() hands out
// pointers into this struct, so it has to outlive the load that fills it.
struct Owners {
  lc_data lc;
  shop_data shop;
  Skills_set_info skills;
  SkillActiveInScene slots;
  MisionController missions;
  Ruleta_Controller roulette;
  scenes::RecordOwners all() { return {&lc, &shop, &skills, &slots, &missions, &roulette}; }
};

// Loads the real file and checks a sample of values and the length of the tables. Editing the data
// can make this fail even when the reader is right, for example by changing the target of 20.
TEST(RecordData, ShippedFileGivesTheSceneValues) {
  Owners o;
  scenes::load_record_starts(std::string(TVQ_SOURCE_DIR) + "/data", o.all());
  EXPECT_EQ(o.lc.maxLevel, 1);
  EXPECT_EQ(o.lc.season, 1);                 // not from the file
  EXPECT_EQ(o.lc.starts.size(), 161u);       // the per-level arrays come from levels.json
  EXPECT_EQ(o.shop.candado_hat.size(), 16u);
  // An item worn at the start has to be owned, otherwise the reader itself refuses the file; one
  // of the bad rows below shows this with hat 3.
  EXPECT_TRUE(o.shop.candado_hat[0]);        // the items worn at the start are owned
  EXPECT_TRUE(o.shop.candado_ropa[0]);
  EXPECT_TRUE(o.shop.candado_arma[0]);
  EXPECT_EQ(o.skills.precio.size(), 10u);
  EXPECT_EQ(o.skills.setinfo.size(), 10u);
  // A skill with charges can be bought only while its counter is not above 0.
  EXPECT_EQ(o.skills.barrier_count, 0);
  // Together with barrier_count above, a starting value over 0 would block the purchase of that
  // skill from the first moment.
  EXPECT_EQ(o.skills.ice_count, 0);
  EXPECT_EQ(o.skills.agreelife, 10);
  EXPECT_EQ(o.slots.time_activo.size(), 10u);
  EXPECT_EQ(o.slots.ocupado.size(), 3u);
  EXPECT_EQ(o.missions.suma_enemy, 20);
  EXPECT_EQ(o.missions.checklist_minibosses.size(), 8u);
  EXPECT_EQ(o.roulette.FreeCoinPro.size(), 9u);
  EXPECT_GT(o.roulette.FreeCoinPro[0], 0);
  // The gifts are read from the same folder by a call of their own and returned by value, not
  // written into the owners.
  scenes::MissionGifts g = scenes::load_mission_gifts(std::string(TVQ_SOURCE_DIR) + "/data");
  // The three tiers hold 4, 8 and 8 gifts, the same lengths that the reader's messages ask for.
  EXPECT_EQ(g.basic.size(), 4u);
  EXPECT_EQ(g.mini.size(), 8u);
  EXPECT_EQ(g.boss.size(), 8u);
}

// One way to spoil the file: change edits a parsed copy of the real one, and message is the full
// text of the error expected for it.
struct BadFile {
  const char* name;
  std::function<void(json&)> change;
  const char* message;
};

// Each row starts from valid data and breaks one rule, so the message can only be about that rule.
// The limits are mostly tried just outside: active at 8 when 0 to 7 are allowed, suma_bird at 0
// when 1 is the least, a table of 10 with one entry erased. Changing a rule's wording or range in
// the reader means changing its rows here.
const BadFile kBadFiles[] = {
    {"unknown class", [](json& j) { j["Ruleta"] = json::object(); },
     "data file records.json, entry Ruleta, field '(entry)': unknown class"},
    {"missing class", [](json& j) { j.erase("MisionController"); },
     "data file records.json, entry MisionController, field '(entry)': missing"},
    {"missing field", [](json& j) { j["Skills_set_info"].erase("precio"); },
     "data file records.json, entry Skills_set_info, field 'precio': missing"},
    {"unknown field", [](json& j) { j["shop_data"]["candado_shoes"] = json::array(); },
     "data file records.json, entry shop_data, field 'candado_shoes': unknown field"},
    {"field set elsewhere", [](json& j) { j["lc_data"]["season"] = 2; },
     "data file records.json, entry lc_data, field 'season': is not set here"},
    {"short per-skill table", [](json& j) { j["Skills_set_info"]["precio"].erase(9); },
     "data file records.json, entry Skills_set_info, field 'precio': must be a list of 10 whole numbers from 0"},
    {"long per-item table", [](json& j) { j["shop_data"]["candado_hat"].push_back(false); },
     "data file records.json, entry shop_data, field 'candado_hat': must be a list of 16 true or false"},
    {"short never-read table", [](json& j) { j["Skills_set_info"]["setinfo"].erase(0); },
     "data file records.json, entry Skills_set_info, field 'setinfo': must be a list of 10 texts"},
    {"negative price", [](json& j) { j["Skills_set_info"]["precio"][4] = -5; },
     "data file records.json, entry Skills_set_info, field 'precio': must be a list of 10 whole numbers from 0"},
    {"text for a number", [](json& j) { j["MisionController"]["suma_ara"] = "10"; },
     "data file records.json, entry MisionController, field 'suma_ara': must be a whole number from 1 to 50"},
    {"fraction for a whole number", [](json& j) { j["lc_data"]["maxLevel"] = 1.5; },
     "data file records.json, entry lc_data, field 'maxLevel': must be a whole number from 1 to 161"},
    {"first level locked", [](json& j) { j["lc_data"]["maxLevel"] = 0; },
     "data file records.json, entry lc_data, field 'maxLevel': must be a whole number from 1 to 161"},
    {"page beyond eight", [](json& j) { j["lc_data"]["active"] = 8; },
     "data file records.json, entry lc_data, field 'active': must be a whole number from 0 to 7"},
    {"negative time", [](json& j) { j["SkillActiveInScene"]["time_desactivo"][1] = -1.0; },
     "data file records.json, entry SkillActiveInScene, field 'time_desactivo': must be a list of 10 numbers from 0"},
    {"flag as a number", [](json& j) { j["MisionController"]["checklist_basic"][0] = 0; },
     "data file records.json, entry MisionController, field 'checklist_basic': must be a list of 4 true or false"},
    {"number as a flag", [](json& j) { j["Skills_set_info"]["rain_active"] = 0; },
     "data file records.json, entry Skills_set_info, field 'rain_active': must be true or false"},
    {"equipped item not owned", [](json& j) { j["shop_data"]["Tengo_puesto_Hat"] = 3; },
     "data file records.json, entry shop_data, field 'Tengo_puesto_Hat': must name an owned item (candado_hat[3] is false)"},
    {"equipped item beyond the catalogue", [](json& j) { j["shop_data"]["Tengo_puesto_Arma"] = 16; },
     "data file records.json, entry shop_data, field 'Tengo_puesto_Arma': must be a whole number from 0 to 15"},
    {"slot naming no skill", [](json& j) { j["SkillActiveInScene"]["Save_Positions_skill"][1] = 10; },
     "data file records.json, entry SkillActiveInScene, field 'Save_Positions_skill': must hold skill indices from 0 to 9"},
    {"slot count off", [](json& j) { j["SkillActiveInScene"]["_count_ocupado"] = 1; },
     "data file records.json, entry SkillActiveInScene, field '_count_ocupado': must be the number of taken slots (0)"},
    {"taken slot of an unequipped skill",
     [](json& j) {
       // Three edits are needed to reach this one rule. A taken slot with the count still at 0
       // would already break the rule of the row above, so the count goes to 1 as well. Slot 0
       // then holds skill 7, whose Estoy_Activo flag is left false, and that is the contradiction
       // reported.
       j["SkillActiveInScene"]["ocupado"][0] = true;
       j["SkillActiveInScene"]["_count_ocupado"] = 1;
       j["SkillActiveInScene"]["Save_Positions_skill"][0] = 7;
     },
     "data file records.json, entry SkillActiveInScene, field 'Estoy_Activo': must be true for skill 7, held by slot 0"},
    {"target beyond its cap", [](json& j) { j["MisionController"]["suma_ara"] = 60; },
     "data file records.json, entry MisionController, field 'suma_ara': must be a whole number from 1 to 50"},
    {"target of nothing", [](json& j) { j["MisionController"]["suma_bird"] = 0; },
     "data file records.json, entry MisionController, field 'suma_bird': must be a whole number from 1 to 100"},
    {"short coin table", [](json& j) { j["Ruleta_Controller"]["FreeCoinPro"].erase(8); },
     "data file records.json, entry Ruleta_Controller, field 'FreeCoinPro': must be a list of 9 whole numbers from 0"},
    {"entry not an object", [](json& j) { j["shop_data"] = json::array(); },
     "data file records.json, entry shop_data, field '(entry)': must be an object of the class's fields"},
    {"not an object", [](json& j) { j = json::array(); }, "data file records.json: must hold one JSON object"},
    {"no mission gifts", [](json& j) { j.erase("mission_gifts"); },
     "data file records.json, entry mission_gifts, field '(entry)': must be present and hold an object"},
    {"a gift its tier cannot give", [](json& j) { j["mission_gifts"]["boss"][3] = "coins"; },
     "data file records.json, entry mission_gifts, field 'boss': must be an array of 8 gifts, each one of golden, "
     "purple"},
    {"a gift for each mission", [](json& j) { j["mission_gifts"]["basic"].erase(0); },
     "data file records.json, entry mission_gifts, field 'basic': must be an array of 4 gifts, each one of basic, "
     "coins, golden"},
    {"an unknown tier", [](json& j) { j["mission_gifts"]["extra"] = json::array(); },
     "data file records.json, entry mission_gifts, field 'extra': unknown field"},
};

// Lets GoogleTest print the row's name when a case fails, instead of the bytes of its function
// object and pointers.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class RecordDataErrors : public ::testing::TestWithParam<BadFile> {};

// Both readers get the same spoiled text, and whichever refuses it first supplies the message. A
// file that passes both is a failure.
TEST_P(RecordDataErrors, NameFileEntryAndField) {
  json j = shipped();
  // The change is made in memory and handed on as text through dump, so the shipped file stays as
  // it is.
  GetParam().change(j);
  Owners o;
  try {
    scenes::read_record_starts(j.dump(), o.all());
    // Reached only if the record reader accepted the text, as it has to for a fault that concerns
    // the gifts alone.
    scenes::read_mission_gifts(j.dump());
    // FAIL records the failure and returns from the test, so an accepted file does not go on to
    // the catch block.
    FAIL() << "accepted";
  } catch (const scenes::DataError& e) {
    // The whole message is compared, not a part of it, so the file, entry, field and rule named
    // must all be right. An exception of another type is not caught here and fails the test by
    // itself.
    EXPECT_EQ(std::string(e.what()), GetParam().message);
  }
}

// Turns each row's name into a valid test name, for instance "slot count off" into slot_count_off.
// Two names that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Cases, RecordDataErrors, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
  std::string n;
  for (char ch : std::string(info.param.name)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

TEST(RecordData, NotJsonAndMissingFileAreErrorsToo) {
  Owners o;
  // The text stops after the colon, so it is not JSON at all. The parser's failure has to arrive
  // as a DataError, not as the JSON library's own exception.
  EXPECT_THROW(scenes::read_record_starts("{\"lc_data\":", o.all()), scenes::DataError);
  try {
    scenes::load_record_starts("/nonexistent-dir", o.all());
    FAIL();
  } catch (const scenes::DataError& e) {
    // With no file to read there is no entry or field to name, so the message gives the folder
    // that was tried instead.
    EXPECT_EQ(std::string(e.what()), "data file records.json: cannot be read from /nonexistent-dir");
  }
}

}  // namespace
