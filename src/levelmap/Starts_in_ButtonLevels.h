#pragma once
// On each level button: its three stars, its level number and the gift mark of a level that
// holds a waiting skill gift.
#include <vector>

#include "core/object.h"

class Starts_in_ButtonLevels : public core::Component {
 public:
  std::string_view type_name() const override { return "Starts_in_ButtonLevels"; }

  std::vector<core::GameObject*> Starts;  // 3 entries
  int level = 0;
  core::GameObject* regalo = nullptr;  // may be absent

  void on_enable() override;
};
