#pragma once
#include "core/object.h"

// Filled in when foot soldiers land.
class Fade_Head : public core::Component {
 public:
  std::string_view type_name() const override { return "Fade_Head"; }
  static Fade_Head* instance;
  void awake() override;
  ~Fade_Head() override;
};
