#pragma once
// The orthographic main camera. At rest it shows world x -960..960, y -540..540 over the canvas.
#include "core/math.h"
#include "core/object.h"

namespace core {

inline constexpr float kCanvasW2 = 640.0f, kCanvasH2 = 360.0f;

class Camera : public Component {
 public:
  std::string_view type_name() const override { return "Camera"; }
  float ortho_half_height = 540.0f;
  Color background = Color(90, 160, 220);

  void awake() override;
  ~Camera() override;

  float units_per_canvas() const { return 1.5f * ortho_half_height / 540.0f; }
  Vec2 world_to_canvas(Vec2 w) const;
  Vec2 canvas_to_world(Vec2 c) const;
  // Screen positions are 1920x1080 units, y up from the bottom.
  Vec2 screen_to_world(Vec2 s) const;
  Vec2 world_to_screen(Vec2 w) const;
  Rect view_rect() const;  // world units
  bool visible(const Rect& world_bounds) const { return view_rect().overlaps(world_bounds); }
};

}  // namespace core
