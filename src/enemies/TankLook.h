#pragma once
// The tank's picture: the chassis stays on the ground while the piston holds the ram at the
// hero's height; the treads turn as it drives; frost and flames show when it is frozen or burns.
#include <vector>

#include "core/object.h"
#include "core/physics.h"
#include "core/renderable.h"

class tank;

class TankLook : public core::Component {
 public:
  std::string_view type_name() const override { return "TankLook"; }
  tank* owner = nullptr;
  float ground_y = -395;                     // world y the treads run on
  core::GameObject* chassis = nullptr;       // treads, hull and the hull's hit zone
  core::SpriteRenderer* mast = nullptr;      // stretched from the hull to the ram
  float mast_foot = 100;                     // above the ground
  core::SpriteRenderer* treads = nullptr;
  std::vector<core::SpriteId> tread_frames;
  std::vector<core::SpriteRenderer*> skin;   // tinted by ice and fire
  core::GameObject* frost = nullptr;       // on the ram
  core::GameObject* frost_hull = nullptr;  // on the hull
  core::GameObject* flames = nullptr;

  void update() override;

 private:
  float placed_y_ = 1e9f, travel_ = 0, t_ = 0, last_x_ = 0;
  bool seen_ = false;
};
