/*
 * Turns whatever the store holds into values the game can run on, without altering the original
 * key. Integers are checked against a range and replaced only in the returned result. Records are
 * parsed by the header's read_record, which comes here when one fails, so that its raw value is
 * copied to a side key before a later save replaces it. No state is kept between calls; the store
 * is passed in each time.
 */
#include "save/StoredValues.h"

#include "save/ManagerSave.h"

namespace {

constexpr std::string_view kAsideSuffix = ".unreadable";
constexpr int kMaxAsideCopies = 20;

// Empty for a missing key and also for a value that is neither integer nor text, so keep_aside
// cannot copy the latter.
std::optional<core::StoreValue> stored(core::KeyValueStore& store, std::string_view key) {
  if (auto i = store.get_int(key)) return core::StoreValue(*i);
  if (auto s = store.get_string(key)) return core::StoreValue(std::move(*s));
  return std::nullopt;
}

}  // namespace

std::string StoredValues::describe_int(core::KeyValueStore& store, std::string_view key) {
  if (auto v = store.get_int(key)) return "holds " + std::to_string(*v);
  if (store.has_key(key)) return "holds no whole number";
  return "is missing";
}

int StoredValues::read_int(core::KeyValueStore& store, std::string_view key, std::string_view field, int lo, int hi,
                           int fallback, OutOfRange out_of_range) {
  std::optional<int> v = store.get_int(key);
  std::string head = "store: key " + std::string(key) + " (" + std::string(field) + ") ";
  if (!v) {
    // Text, a real, a blob or a number beyond an int: none of it is a value the game wrote.
    if (store.has_key(key))
      core::log_warning(head + "holds no whole number; read as " + std::to_string(fallback));
    return fallback;
  }
  if (*v >= lo && *v <= hi) return *v;
  // A level of 200 against 1..160 falls back to 1, while -5 coins clamp to 0.
  int taken = out_of_range == OutOfRange::fallback ? fallback : *v < lo ? lo : hi;
  core::log_warning(head + "holds " + std::to_string(*v) + ", outside " + std::to_string(lo) + ".." +
                    std::to_string(hi) + "; read as " + std::to_string(taken));
  return taken;
}

// Tests presence alone, so a damaged value still counts as a played game and stops ManagerSave
// from starting a first run.
std::vector<std::string> StoredValues::game_keys(core::KeyValueStore& store) {
  std::vector<std::string> found;
  for (std::string_view key : {std::string_view("coins"), std::string_view("level")})
    if (store.has_key(key)) found.emplace_back(key);
  for (std::string_view key : ManagerSave::kRecordKeys)
    if (store.has_key(key)) found.emplace_back(key);
  return found;
}

// For "ruleta", copy 1 is "ruleta.unreadable" and copy 2 is "ruleta.unreadable-2".
std::string StoredValues::aside_key(std::string_view key, int n) {
  std::string k = std::string(key) + std::string(kAsideSuffix);
  if (n > 1) {
    k += '-';  // appended in place: g++ 12 warns falsely on "literal" + std::to_string()
    k += std::to_string(n);
  }
  return k;
}

// Searches the whole key, because numbered copies do not end in the suffix.
bool StoredValues::is_aside_key(std::string_view key) {
  return key.find(kAsideSuffix) != std::string_view::npos;
}

std::string StoredValues::keep_aside(core::KeyValueStore& store, const std::string& key) {
  std::optional<core::StoreValue> value = stored(store, key);
  if (!value) return {};
  // A later, different damage must not overwrite the copy of an earlier one.
  for (int n = 1; n <= kMaxAsideCopies; ++n) {
    std::string aside = aside_key(key, n);
    std::optional<core::StoreValue> there = stored(store, aside);
    // Reading the same damage again reuses its copy instead of filling another slot.
    if (there && *there == *value) return aside;
    // The last slot is not skipped: with all 20 taken by other values, the twentieth is
    // overwritten.
    if (there && n < kMaxAsideCopies) continue;
    bool ok = std::holds_alternative<int>(*value) ? store.set_int(aside, std::get<int>(*value))
                                                  : store.set_string(aside, std::get<std::string>(*value));
    return ok ? aside : std::string();
  }
  return {};
}

void StoredValues::unreadable(core::KeyValueStore& store, const std::string& key, std::string_view owner,
                              const std::string& why, bool report) {
  // Copied before the `report` check, so a silent read preserves the value too.
  std::string aside = keep_aside(store, key);
  if (!report) return;
  std::string kept = aside.empty() ? "could not keep a copy of it" : "kept it aside under " + aside;
  core::log_warning("store: record " + key + " is unreadable (" + why + "); " + kept + "; " + std::string(owner) +
                    " starts from the scene's values");
}
