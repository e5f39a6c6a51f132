#pragma once
// Animation parameters: named bools, ints and triggers that the procedural art reads.
#include <map>
#include <string>

#include "core/object.h"

namespace core {

class Animator : public Component {
 public:
  std::string_view type_name() const override { return "Animator"; }
  void set_bool(const std::string& n, bool v) { bools_[n] = v; }
  bool get_bool(const std::string& n) const { auto it = bools_.find(n); return it != bools_.end() && it->second; }
  void set_int(const std::string& n, int v) { ints_[n] = v; }
  int get_int(const std::string& n) const { auto it = ints_.find(n); return it == ints_.end() ? 0 : it->second; }
  void set_trigger(const std::string& n) { triggers_[n] = true; ++trigger_count_; }
  void reset_trigger(const std::string& n) { triggers_[n] = false; }
  // True once per set_trigger: the reader that plays the animation consumes it.
  bool consume_trigger(const std::string& n) {
    auto it = triggers_.find(n);
    if (it == triggers_.end() || !it->second) return false;
    it->second = false;
    return true;
  }
  bool trigger_set(const std::string& n) const { auto it = triggers_.find(n); return it != triggers_.end() && it->second; }
  uint64_t trigger_count() const { return trigger_count_; }

 private:
  std::map<std::string, bool> bools_;
  std::map<std::string, int> ints_;
  std::map<std::string, bool> triggers_;
  uint64_t trigger_count_ = 0;
};

}  // namespace core
