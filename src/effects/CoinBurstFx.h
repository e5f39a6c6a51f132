#pragma once
// The coin burst of the advert bonus: moves itself from its spawn point onto the effects canvas,
// plays for a second and goes.
#include <string>

#include "core/object.h"

class CoinBurstFx : public core::Component {
 public:
  std::string_view type_name() const override { return "CoinBurstFx"; }
  std::string canvas;  // the name of the canvas it plays on
  void start() override;
};
