#pragma once
// The bird's picture: its wings beat (slowly when frozen), it bobs, faces where it flies, and a
// frozen bird turns icy blue under frost.
#include <vector>

#include "core/object.h"
#include "core/renderable.h"

class enemy_1;

class BirdLook : public core::Component {
 public:
  std::string_view type_name() const override { return "BirdLook"; }
  enemy_1* bird = nullptr;
  core::SpriteRenderer* body = nullptr;  // on a child, so bobbing never moves the zone
  core::GameObject* frost = nullptr;
  std::vector<core::SpriteId> frames;

  void update() override;

 private:
  float t_ = 0;
  core::Vec2 last_{};
  bool seen_ = false;
};
