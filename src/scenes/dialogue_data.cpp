/*
 * Parses the mini-boss dialogue and checks it against the limits of the panel that shows it. The
 * list must have its fixed length, and its entries are then read in order, each checked for
 * unknown fields, template name, display name, voice and lines. Any fault throws a DataError
 * naming the entry and field, so a caller gets either the full list or nothing. Parsing is kept
 * apart from file reading, so text held in memory goes through the same checks.
 */
#include "scenes/dialogue_data.h"

#include <nlohmann/json.hpp>

#include "scenes/data.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr const char* kFile = "dialogue.json";
constexpr int kMostLines = 6;
constexpr size_t kMostNameCharacters = 24;

[[noreturn]] void fail(const std::string& entry, const std::string& field, const std::string& what) {
  throw DataError(std::string("data file ") + kFile + ", entry " + entry + ", field '" + field + "': " + what);
}

// Characters as the panel counts them: a UTF-8 sequence is one.
size_t characters(const std::string& s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the top bits 10 and are skipped, so only the first byte of each
  // sequence counts. The letter é is stored as C3 A9 and adds 1, not 2.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

bool printable(const std::string& s) {
  // The bytes are taken as unsigned: with a signed char, the bytes of accented letters would be
  // negative and fail the test below 0x20. Tabs and line breaks are refused too.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

// The limit is in characters, not bytes. The type is tested before the text is read, so a number
// or a list gives a DataError rather than the library's type error.
std::string text(const json& o, const std::string& entry, const char* field, size_t most) {
  auto it = o.find(field);
  if (it == o.end()) fail(entry, field, "missing");
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) fail(entry, field, "must be a non-empty text");
  const std::string& s = it->get_ref<const std::string&>();
  if (!printable(s)) fail(entry, field, "must not hold control characters");
  if (characters(s) > most) fail(entry, field, "must be at most " + std::to_string(most) + " characters");
  return s;
}

MiniBossDialogue entry_of(const json& e, int k) {
  const std::string entry = "minibosses[" + std::to_string(k) + "]";
  if (!e.is_object()) fail(entry, "(entry)", "must be an object");
  // Runs before the required fields are read, so a misspelt key such as "voices" is reported by
  // its own name instead of as a missing "voice".
  for (const auto& [key, unused] : e.items()) {
    (void)unused;
    if (key != "template" && key != "name" && key != "voice" && key != "lines") fail(entry, key, "unknown field");
  }
  MiniBossDialogue d;
  d.template_name = text(e, entry, "template", 32);
  const std::string expected = "MiniBoss_" + std::to_string(k + 1);
  // The position decides the name: entry 0 must be MiniBoss_1 and entry 7 MiniBoss_8. The scene
  // picks each mini-boss's pictures by position, so a swapped entry would pair one's lines with
  // another's look.
  if (d.template_name != expected) fail(entry, "template", "must be \"" + expected + "\" (one entry a season, in order)");
  d.name = text(e, entry, "name", kMostNameCharacters);
  auto v = e.find("voice");
  if (v == e.end()) fail(entry, "voice", "missing");
  // Whole numbers such as 1 pass as well, and both ends of the range are allowed.
  if (!v->is_number() || v->get<double>() < 0.5 || v->get<double>() > 2.0)
    fail(entry, "voice", "must be a number from 0.5 to 2");
  d.voice = v->get<float>();
  auto l = e.find("lines");
  if (l == e.end()) fail(entry, "lines", "missing");
  if (!l->is_array() || l->empty() || l->size() > size_t(kMostLines))
    fail(entry, "lines", "must be a list of 1 to " + std::to_string(kMostLines) + " lines");
  for (size_t i = 0; i < l->size(); ++i) {
    const std::string field = "lines[" + std::to_string(i) + "]";
    const json& line = (*l)[i];
    if (!line.is_string() || line.get_ref<const std::string&>().empty()) fail(entry, field, "must be a non-empty text");
    const std::string& s = line.get_ref<const std::string&>();
    if (!printable(s)) fail(entry, field, "must not hold control characters");
    if (characters(s) > size_t(kMostLineCharacters))
      fail(entry, field, "must be at most " + std::to_string(kMostLineCharacters) + " characters");
    d.lines.push_back(s);
  }
  return d;
}

}  // namespace

std::vector<MiniBossDialogue> read_dialogue(std::string_view t) {
  json root = json::parse(t, nullptr, false);
  if (root.is_discarded()) throw DataError(std::string("data file ") + kFile + ": not valid JSON");
  if (!root.is_object()) throw DataError(std::string("data file ") + kFile + ": must hold one JSON object");
  auto it = root.find("minibosses");
  if (it == root.end()) fail("minibosses", "(list)", "missing");
  // The exact size is settled here, so the indexing in the loop below stays in range.
  if (!it->is_array() || it->size() != size_t(kMiniBosses))
    fail("minibosses", "(list)", "must be a list of " + std::to_string(kMiniBosses) + " mini-bosses, one a season");
  std::vector<MiniBossDialogue> out;
  for (int k = 0; k < kMiniBosses; ++k) out.push_back(entry_of((*it)[size_t(k)], k));
  return out;
}

std::vector<MiniBossDialogue> load_dialogue(const std::string& data_dir) {
  return read_dialogue(read_data_text(data_dir, kFile));
}

}  // namespace scenes
