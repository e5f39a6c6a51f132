#pragma once
// Reads the store as the game can use it: an integer key is held to its range, a record that
// cannot be read is copied aside under a key of its own before anything overwrites it. Every
// value not taken as it stood gets one log line naming its key and field.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "core/record.h"
#include "core/store.h"

class StoredValues {
 public:
  // What to do with a whole number outside lo..hi.
  enum class OutOfRange { clamp, fallback };

  // The integer under `key` (`field` is what it feeds, for the log line), held to lo..hi;
  // `fallback` when it is missing or not a whole number.
  static int read_int(core::KeyValueStore& store, std::string_view key, std::string_view field, int lo, int hi,
                      int fallback, OutOfRange out_of_range);
  // How the key is stored, for a log line: "missing", "holds 5", "holds no whole number".
  static std::string describe_int(core::KeyValueStore& store, std::string_view key);

  // The keys a played game has written, besides "first".
  static std::vector<std::string> game_keys(core::KeyValueStore& store);

  // The key a copy of `key`'s unreadable value goes to.
  static std::string aside_key(std::string_view key, int n = 1);
  static bool is_aside_key(std::string_view key);
  // Copies the value stored under `key` aside, unless that very value is already there; the
  // key it is under, or empty if the store took no copy.
  static std::string keep_aside(core::KeyValueStore& store, const std::string& key);

  // Reads the record under `key` into `datos`. Text that is not a record is kept aside and
  // leaves `datos` as it was; so do fields skipped as unreadable (after their own log line).
  // `report` false: no line (the start-up reads one record twice). False when not read whole.
  template <class T>
  static bool read_record(core::KeyValueStore& store, const std::string& key, T& datos, bool report = true) {
    std::optional<std::string> text = store.get_string(key);
    if (!text) {
      if (store.has_key(key)) unreadable(store, key, datos.type_name(), "it holds no text", report);
      return !store.has_key(key);
    }
    core::RecordReadResult r = core::read_record(datos, *text, key, !report);
    if (!r.ok()) {
      unreadable(store, key, datos.type_name(), r.error, report);
      return false;
    }
    if (!r.skipped.empty()) {
      keep_aside(store, key);
      return false;
    }
    return true;
  }

 private:
  static void unreadable(core::KeyValueStore& store, const std::string& key, std::string_view owner,
                         const std::string& why, bool report);
};
