/*
 * Converts positions between world, canvas and screen, relative to the camera object's position
 * and scaled by ortho_half_height. A camera that wakes while the scene has no main one takes that
 * role, and gives it up when destroyed.
 */
#include "core/camera.h"

#include "core/scene.h"

namespace core {

void Camera::awake() {
  if (!scene().main_camera()) scene().set_main_camera(this);
}

Camera::~Camera() {
  if (game_object().scene().main_camera() == this) game_object().scene().set_main_camera(nullptr);
}

Vec2 Camera::world_to_canvas(Vec2 w) const {
  Vec2 c = game_object().position();
  float k = units_per_canvas();
  // Canvas y runs down: with the camera at the origin and k at 1.5, world (960, 540) becomes
  // canvas (1280, 0).
  return {(w.x - c.x) / k + kCanvasW2, kCanvasH2 - (w.y - c.y) / k};
}

Vec2 Camera::canvas_to_world(Vec2 cv) const {
  Vec2 c = game_object().position();
  float k = units_per_canvas();
  return {c.x + (cv.x - kCanvasW2) * k, c.y + (kCanvasH2 - cv.y) * k};
}

Vec2 Camera::screen_to_world(Vec2 s) const {
  Vec2 c = game_object().position();
  float k = ortho_half_height / 540.0f;
  return {c.x + (s.x - 960.0f) * k, c.y + (s.y - 540.0f) * k};
}

Vec2 Camera::world_to_screen(Vec2 w) const {
  Vec2 c = game_object().position();
  float k = ortho_half_height / 540.0f;
  return {(w.x - c.x) / k + 960.0f, (w.y - c.y) / k + 540.0f};
}

Rect Camera::view_rect() const {
  Vec2 c = game_object().position();
  // The view is 16:9, so a half height of 540 gives a half width of 960.
  float hh = ortho_half_height, hw = hh * 16.0f / 9.0f;
  return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

}  // namespace core
