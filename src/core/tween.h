#pragma once
// Tweens on game time: the start value is read when the delay ends, the end value is set
// exactly on the last step, easing is out-quad unless said.
#include <cstdint>
#include <functional>

#include "core/math.h"
#include "core/object.h"

namespace core {

enum class Ease : uint8_t { Linear, OutQuad, InQuad, InOutQuad, OutBack, OutCubic, InOutSine, OutElastic };
float apply_ease(Ease e, float t);

enum class TweenKind : uint8_t {
  Move, MoveY, Rotate, Scale, ScaleX, PunchScale, Fade, Fill, AnchorPos, AnchorPosX, AnchorPosY
};

struct Tween {
  uint64_t id = 0;
  Ref<GameObject> target;
  TweenKind kind = TweenKind::Move;
  Vec2 from{}, to{};        // scalar kinds use x
  float to_exact = 0;       // a rotation's end as asked, set exactly on the last step
  float rotate_target_exact = 0;
  int64_t duration_ns = 0;
  int64_t start_due_ns = 0;  // when the delay ends
  int64_t start_ns = 0;
  bool started = false;
  bool snapping = false;
  bool killed = false;
  Ease ease = Ease::OutQuad;
  int vibrato = 10;
  float elasticity = 1.0f;
  std::function<void()> on_complete;
};

class Scheduler;

// Returned by the tween functions to set options on the tween just made.
class TweenHandle {
 public:
  TweenHandle(Scheduler* s, uint64_t id) : s_(s), id_(id) {}
  TweenHandle& set_delay(double seconds);
  TweenHandle& set_snapping(bool on = true);
  TweenHandle& set_ease(Ease e);
  TweenHandle& on_complete(std::function<void()> fn);
  void kill();
  bool active() const;
  uint64_t id() const { return id_; }

 private:
  Tween* get() const;
  Scheduler* s_;
  uint64_t id_;
};

// Kinds over scene objects. Fade and fill act on the object's UI image, UI text or sprite.
namespace tween {
TweenHandle move(GameObject& o, Vec2 to, double seconds);
TweenHandle move_y(GameObject& o, float to, double seconds);
TweenHandle rotate(GameObject& o, float to_deg, double seconds);
TweenHandle scale(GameObject& o, Vec2 to, double seconds);
inline TweenHandle scale(GameObject& o, float to, double seconds) { return scale(o, Vec2{to, to}, seconds); }
TweenHandle scale_x(GameObject& o, float to, double seconds);
TweenHandle punch_scale(GameObject& o, Vec2 punch, double seconds, int vibrato = 10, float elasticity = 1.0f);
TweenHandle fade(GameObject& o, float to_alpha, double seconds);
TweenHandle fill(GameObject& o, float to_fill, double seconds);
TweenHandle anchor_pos(GameObject& o, Vec2 to, double seconds);
TweenHandle anchor_pos_x(GameObject& o, float to, double seconds);
TweenHandle anchor_pos_y(GameObject& o, float to, double seconds);
int kill(GameObject& o);  // kills every tween on the object; returns how many
}  // namespace tween

}  // namespace core
