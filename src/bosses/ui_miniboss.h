#pragma once
// The mini-boss's dialogue panel. It also holds the per-level damage of the boss's stones.
#include <vector>

#include "core/object.h"

class ui_miniboss : public core::Component {
 public:
  std::string_view type_name() const override { return "ui_miniboss"; }
  static ui_miniboss* instance;
  std::vector<int> list_damage_for_level;  // per level: a boss stone's damage

  void awake() override;
  ~ui_miniboss() override;

  template <class V>
  void fields(V& v) {
    v("list_damage_for_level", list_damage_for_level);
  }
};
