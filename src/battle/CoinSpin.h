#pragma once
// Turns a coin through its spin frames.
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

class CoinSpin : public core::Component {
 public:
  std::string_view type_name() const override { return "CoinSpin"; }
  std::vector<core::SpriteId> frames;
  float fps = 14.0f;
  void update() override;

 private:
  float t_ = 0;
};
