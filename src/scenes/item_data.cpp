/*
 * Turns the text of items.json into the hat, suit and weapon lists, stopping at the first thing
 * that does not fit. read_items parses the text and rejects unknown lists, then kind checks the
 * keys of an item before text and whole pull out its fields. A failed check throws DataError, so a
 * caller gets a full catalogue or none.
 */
#include "scenes/item_data.h"

#include <set>

#include <nlohmann/json.hpp>

#include "scenes/data.h"
#include "assets/sprites.h"

namespace scenes {
namespace {

using nlohmann::json;

constexpr const char* kFile = "items.json";
constexpr int kMaxShots = 5;  // the hero fires at most five projectiles a firing

[[noreturn]] void fail(const std::string& entry, const std::string& field, const std::string& what) {
  throw DataError(std::string("data file ") + kFile + ", entry " + entry + ", field '" + field + "': " + what);
}

std::string text(const json& o, const std::string& entry, const char* field) {
  auto it = o.find(field);
  if (it == o.end()) fail(entry, field, "missing");
  if (!it->is_string() || it->get_ref<const std::string&>().empty()) fail(entry, field, "must be a non-empty text");
  return it->get<std::string>();
}

int whole(const json& o, const std::string& entry, const char* field, int lo, int hi) {
  auto it = o.find(field);
  if (it == o.end()) fail(entry, field, "missing");
  const std::string what = "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  if (!it->is_number_integer()) fail(entry, field, what);
  // A huge unsigned value could turn negative in a plain cast, so it is capped at 2^40 first; that
  // is still far above the limits used here and fails the range check below.
  long long v = it->is_number_unsigned() ? (long long)std::min<std::uint64_t>(it->get<std::uint64_t>(), 1ull << 40)
                                         : it->get<long long>();
  if (v < lo || v > hi) fail(entry, field, what);
  return int(v);
}

// The place in the list is the item's number, so the length must match kEquipCount exactly. For
// hats and suits, shots and projectile count as unknown fields.
std::vector<ItemEntry> kind(const json& root, const char* name, bool weapons) {
  auto it = root.find(name);
  if (it == root.end()) fail(name, "(list)", "missing");
  const int n = assets::kEquipCount;
  if (!it->is_array() || int(it->size()) != n)
    fail(name, "(list)", "must be a list of " + std::to_string(n) + " items, numbered from 0");
  std::set<std::string> allowed = {"name", "description", "price", "life", "magic"};
  if (weapons) allowed.insert({"shots", "projectile"});
  std::vector<ItemEntry> out;
  for (int i = 0; i < n; ++i) {
    const json& e = (*it)[size_t(i)];
    const std::string entry = std::string(name) + "[" + std::to_string(i) + "]";
    if (!e.is_object()) fail(entry, "(item)", "must be an object");
    for (const auto& [key, unused] : e.items()) {
      (void)unused;
      if (!allowed.count(key)) fail(entry, key, "unknown field");
    }
    ItemEntry item;
    item.name = text(e, entry, "name");
    item.description = text(e, entry, "description");
    item.price = whole(e, entry, "price", 0, 1000000);
    item.life = whole(e, entry, "life", 0, 10000);
    item.magic = whole(e, entry, "magic", 0, 10000);
    if (weapons) {
      item.shots = whole(e, entry, "shots", 1, kMaxShots);
      item.projectile = whole(e, entry, "projectile", 0, n - 1);
      if (i == 0 && item.shots != 1) fail(entry, "shots", "must be 1: the first weapon fires one projectile a shot");
    }
    // Neither value can be negative here, so a sum of 0 means both are 0. Item 0 may give nothing.
    if (i > 0 && item.life + item.magic == 0) fail(entry, "life", "an item above 0 must give some life or magic");
    out.push_back(std::move(item));
  }
  return out;
}

}  // namespace

ItemCatalogue read_items(std::string_view t) {
  // With the last argument false, bad syntax gives a discarded value instead of the parser's own
  // exception, so the caller still sees a DataError.
  json root = json::parse(t, nullptr, false);
  if (root.is_discarded()) throw DataError(std::string("data file ") + kFile + ": not valid JSON");
  if (!root.is_object()) throw DataError(std::string("data file ") + kFile + ": must hold one JSON object");
  for (const auto& [key, unused] : root.items()) {
    (void)unused;
    if (key != "hats" && key != "suits" && key != "weapons") fail(key, "(list)", "unknown list");
  }
  ItemCatalogue c;
  c.hats = kind(root, "hats", false);
  c.suits = kind(root, "suits", false);
  c.weapons = kind(root, "weapons", true);
  return c;
}

ItemCatalogue load_items(const std::string& data_dir) { return read_items(read_data_text(data_dir, kFile)); }

}  // namespace scenes
