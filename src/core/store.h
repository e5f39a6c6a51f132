#pragma once
// The device's key-value store of integers and strings.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace core {

using StoreValue = std::variant<int, std::string>;
using StoreWrites = std::vector<std::pair<std::string, StoreValue>>;

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  virtual std::optional<int> get_int(std::string_view key) = 0;          // empty if absent or a string
  virtual std::optional<std::string> get_string(std::string_view key) = 0;  // empty if absent or an int
  // Each write is one committed transaction before it returns; false (with a log line) on failure.
  virtual bool set_int(std::string_view key, int value) = 0;
  virtual bool set_string(std::string_view key, std::string_view value) = 0;
  // Several writes as one transaction, committed once: whatever happens to the process, the
  // store holds all of them or none. A key written twice keeps its last value. False (with a log
  // line) on failure, and then none was written.
  virtual bool set_all(const StoreWrites& writes) = 0;
  virtual bool has_key(std::string_view key) = 0;
  virtual bool delete_key(std::string_view key) = 0;
  virtual bool delete_all() = 0;
  // Folds the journal into the main file at a calm moment; writes no value.
  virtual void checkpoint() = 0;
  virtual std::vector<std::pair<std::string, StoreValue>> all() = 0;  // sorted by key

  int get_int_or(std::string_view key, int fallback) { return get_int(key).value_or(fallback); }
  std::string get_string_or(std::string_view key, std::string_view fallback) {
    auto v = get_string(key);
    return v ? *v : std::string(fallback);
  }
};

}  // namespace core
