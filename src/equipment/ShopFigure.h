#pragma once
// The shop's hero figure hops when its animator's "SHOP" or "RULETA" trigger fires.
#include "core/animator.h"
#include "core/object.h"
#include "core/ui.h"

class ShopFigure : public core::Component {
 public:
  std::string_view type_name() const override { return "ShopFigure"; }
  core::Animator* anim = nullptr;
  core::UiRect* rect = nullptr;
  float hop_seconds = 0.45f, hop_height = 22;
  void start() override;
  void update() override;

 private:
  float base_y_ = 0;
  float t_ = -1;  // time into the hop, below 0 when resting
};
