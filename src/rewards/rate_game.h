#pragma once
#include "core/object.h"

// Filled in when the rewarded adverts land.
class rate_game : public core::Component {
 public:
  std::string_view type_name() const override { return "rate_game"; }
  void ActiveRatePanel();
};
