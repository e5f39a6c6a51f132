#pragma once
#include "core/object.h"

// Filled in when the mini-boss land.
class MiniBoss_control : public core::Component {
 public:
  std::string_view type_name() const override { return "MiniBoss_control"; }
  bool Clone = false;
  int secondtime = 0;
  bool isMiniBossActive = false;
  void End();
  void Daname();
};
