#pragma once
// A falling coin of the mini game: it spins as it falls and is gone once it has dropped below
// the screen uncaught.
#include <vector>

#include "core/object.h"
#include "core/render.h"

class MiniGameCoin : public core::Component {
 public:
  static constexpr float kBottomY = -640.0f;
  std::string_view type_name() const override { return "MiniGameCoin"; }
  std::vector<core::SpriteId> frames;  // the spin
  void update() override;

 private:
  float t_ = 0;
};
