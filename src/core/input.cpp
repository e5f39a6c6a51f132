/*
 * Folds queued events into held state that lasts and edges that last one frame. Order matters: a
 * press and release queued together set both edges.
 */
#include "core/input.h"

namespace core {

void Input::begin_frame() {
  down_ = up_ = moved_ = false;
  keys_down_.clear();
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Event::Press:
        if (!held_) down_ = true;
        held_ = true;
        canvas_ = e.canvas;
        break;
      case Event::Move:
        if (!(e.canvas == canvas_)) moved_ = true;
        canvas_ = e.canvas;
        break;
      case Event::Release:
        if (held_) up_ = true;
        held_ = false;
        break;
      case Event::KeyDown:
        // Repeats of a key already held make no new edge.
        if (!keys_.count(e.key)) keys_down_.insert(e.key);
        keys_.insert(e.key);
        break;
      case Event::KeyUp: keys_.erase(e.key); break;
    }
  }
  queue_.clear();
}

void Input::reset() {
  queue_.clear();
  // A held pointer reports its release until the next begin_frame.
  if (held_) up_ = true;
  held_ = down_ = moved_ = false;
  keys_.clear();
  keys_down_.clear();
}

float Input::horizontal_axis() const {
  float v = 0;
  if (key_held(Key::Left) || key_held(Key::A)) v -= 1;
  if (key_held(Key::Right) || key_held(Key::D)) v += 1;
  return v;
}

}  // namespace core
