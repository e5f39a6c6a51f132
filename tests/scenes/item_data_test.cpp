/*
 * Holds the shipped item catalogue to its balance rules and checks that a damaged one is refused.
 * The three lists are loaded together and walked with the same loop. After that, each kBad entry
 * changes a newly parsed copy, and read_items must answer its text with a DataError naming the
 * file and the broken place.
 */
#include "scenes/item_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/data.h"

namespace {

using nlohmann::json;

json shipped() {
  std::ifstream in(TVQ_SOURCE_DIR "/data/items.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

TEST(ShippedItems, SixteenOfEachKindWithTheCataloguesRules) {
  scenes::ItemCatalogue c = scenes::load_items(TVQ_SOURCE_DIR "/data");
  for (auto* kind : {&c.hats, &c.suits, &c.weapons}) {
    ASSERT_EQ(kind->size(), 16u);
    // Starts at 1 because each price is compared with the one before it. Item 0 is thereby also
    // free to give neither life nor magic.
    for (size_t n = 1; n < kind->size(); ++n) {
      EXPECT_GT((*kind)[n].life + (*kind)[n].magic, 0) << n;
      // Prices climb: the last items are what a whole playthrough saves for.
      EXPECT_GT((*kind)[n].price, (*kind)[n - 1].price) << n;
    }
  }
  EXPECT_EQ(c.weapons[0].shots, 1);
  for (const auto& w : c.weapons) {
    // A weapon firing several shots uses up par faster, so its description has to warn the player.
    if (w.shots > 1) {
      EXPECT_NE(w.description.find("counts against the level's par"), std::string::npos) << w.name;
    }
  }
}

// Each case spoils one field of the shipped file; the message names the file, entry and field.
struct Bad {
  const char* name;
  std::function<void(json&)> spoil;
  const char* message;
};

// Erasing index 15 leaves 15 of 16 hats. The hat that gives nothing needs both life and magic at
// zero, and the error is then reported on life.
const Bad kBad[] = {
    {"a list short", [](json& j) { j["hats"].erase(15); }, "entry hats, field '(list)': must be a list of 16"},
    {"no name", [](json& j) { j["suits"][3].erase("name"); }, "entry suits[3], field 'name': missing"},
    {"empty description", [](json& j) { j["hats"][2]["description"] = ""; }, "entry hats[2], field 'description'"},
    {"negative price", [](json& j) { j["weapons"][4]["price"] = -5; }, "entry weapons[4], field 'price'"},
    {"a fraction of life", [](json& j) { j["suits"][1]["life"] = 2.5; }, "entry suits[1], field 'life'"},
    {"six shots", [](json& j) { j["weapons"][6]["shots"] = 6; }, "entry weapons[6], field 'shots'"},
    {"the first weapon fires two", [](json& j) { j["weapons"][0]["shots"] = 2; }, "entry weapons[0], field 'shots'"},
    {"no projectile picture", [](json& j) { j["weapons"][2]["projectile"] = 16; }, "entry weapons[2], field 'projectile'"},
    {"an item that gives nothing", [](json& j) { j["hats"][7]["life"] = 0, j["hats"][7]["magic"] = 0; },
     "entry hats[7], field 'life'"},
    {"shots on a hat", [](json& j) { j["hats"][1]["shots"] = 2; }, "entry hats[1], field 'shots': unknown field"},
    {"an unknown list", [](json& j) { j["shoes"] = json::array(); }, "entry shoes"},
};

class BadItems : public testing::TestWithParam<Bad> {};

// The text is handed over directly, so no file is written. An exception of another type is not
// caught here and fails the test.
TEST_P(BadItems, StopTheStartNamingFileEntryAndField) {
  json j = shipped();
  GetParam().spoil(j);
  try {
    scenes::read_items(j.dump());
    FAIL() << "loaded";
  } catch (const scenes::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("data file items.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadItems, testing::ValuesIn(kBad), [](const auto& i) {
  // Turns a case name into a legal test name: "six shots" becomes "six_shots".
  std::string n = i.param.name;
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
