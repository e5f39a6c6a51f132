#pragma once
// Stops or restarts the game clock.
#include "core/object.h"

class Time_Scaler : public core::Component {
 public:
  std::string_view type_name() const override { return "Time_Scaler"; }
  void Pause(bool active);
};
