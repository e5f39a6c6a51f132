#pragma once
#include <vector>

#include "core/object.h"

// Filled in when equipment screens land.
class Change_Items : public core::Component {
 public:
  std::string_view type_name() const override { return "Change_Items"; }
  static Change_Items* instance;
  int base_arma = 0;
  std::vector<core::GameObject*> t_arma;
  void awake() override;
  ~Change_Items() override;

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("base_arma", base_arma);
  }
};
