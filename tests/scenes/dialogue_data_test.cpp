/*
 * Holds the shipped dialogue file to its rules and checks that a damaged one is refused. The
 * shipped file is loaded once as it stands. Then each entry of kBad edits a freshly parsed copy,
 * which goes back to text and into read_dialogue, and the DataError caught there must carry the
 * expected words. Text that is broken JSON, or has a list at the top, must be refused with the
 * same error type.
 */
#include "scenes/dialogue_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/data.h"

namespace {

using nlohmann::json;

json shipped() {
  std::ifstream in(TVQ_SOURCE_DIR "/data/dialogue.json");
  std::stringstream ss;
  ss << in.rdbuf();
  return json::parse(ss.str());
}

TEST(ShippedDialogue, EachSeasonsMiniBossHasItsNameVoiceAndLines) {
  auto d = scenes::load_dialogue(TVQ_SOURCE_DIR "/data");
  ASSERT_EQ(d.size(), 8u);
  for (size_t k = 0; k < d.size(); ++k) {
    EXPECT_EQ(d[k].template_name, "MiniBoss_" + std::to_string(k + 1));
    EXPECT_GE(d[k].lines.size(), 2u) << d[k].name;
    // Compares each entry with the ones before it, so eight entries give 28 pairs and a repeated
    // voice fails wherever it sits.
    for (size_t j = 0; j < k; ++j) EXPECT_NE(d[k].voice, d[j].voice) << "each speaks in its own voice";
  }
}

// Each case spoils one field of the shipped file; the message names the file, entry and field.
struct Bad {
  const char* name;
  std::function<void(json&)> spoil;
  const char* message;
};

// Messages are matched as parts of the error text, so they may stop early. The long line has 53
// letters, one past the limit of 52 named in its message.
const Bad kBad[] = {
    {"seven mini-bosses", [](json& j) { j["minibosses"].erase(7); }, "entry minibosses, field '(list)'"},
    {"out of order", [](json& j) { std::swap(j["minibosses"][0], j["minibosses"][1]); },
     "entry minibosses[0], field 'template'"},
    {"no lines", [](json& j) { j["minibosses"][2]["lines"] = json::array(); }, "entry minibosses[2], field 'lines'"},
    {"a line too long for the panel", [](json& j) { j["minibosses"][3]["lines"][1] = std::string(53, 'a'); },
     "entry minibosses[3], field 'lines[1]': must be at most 52"},
    {"a line that is a number", [](json& j) { j["minibosses"][1]["lines"][0] = 7; }, "entry minibosses[1], field 'lines[0]'"},
    {"a line with a newline", [](json& j) { j["minibosses"][5]["lines"][0] = "two\nlines"; },
     "entry minibosses[5], field 'lines[0]': must not hold control"},
    {"a voice off the scale", [](json& j) { j["minibosses"][4]["voice"] = 9; }, "entry minibosses[4], field 'voice'"},
    {"no name", [](json& j) { j["minibosses"][6].erase("name"); }, "entry minibosses[6], field 'name': missing"},
    {"an unknown field", [](json& j) { j["minibosses"][0]["mood"] = "grumpy"; }, "field 'mood': unknown field"},
};

class BadDialogue : public testing::TestWithParam<Bad> {};

TEST_P(BadDialogue, StopTheStartNamingFileEntryAndField) {
  json j = shipped();
  GetParam().spoil(j);
  try {
    scenes::read_dialogue(j.dump());
    // Reached only if the damaged text was accepted.
    FAIL() << "loaded";
  } catch (const scenes::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("data file dialogue.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadDialogue, testing::ValuesIn(kBad), [](const auto& i) {
  std::string n = i.param.name;
  // Test names may hold only letters, digits and underscores, so "no lines" becomes "no_lines".
  // Two cases must not end up with the same name.
  for (char& c : n)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

TEST(ShippedDialogue, NotValidJsonIsRefused) {
  EXPECT_THROW(scenes::read_dialogue("{"), scenes::DataError);
  EXPECT_THROW(scenes::read_dialogue("[]"), scenes::DataError);
}

}  // namespace
