#pragma once
#include "core/object.h"

// Filled in when the rewarded adverts land.
class freecoins : public core::Component {
 public:
  std::string_view type_name() const override { return "freecoins"; }
  static freecoins* instance;
  int count = 0;
  void awake() override;
  ~freecoins() override;
  void getCoins();
  void getCoinsRate();
};
