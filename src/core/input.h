#pragma once
// Pointer and keys as the frame sees them. The platform queues events; the engine applies
// them at the start of each frame.
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "core/math.h"

namespace core {

// Canvas point to the 1920x1080, y-up "screen position".
inline Vec2 canvas_to_screen(Vec2 c) { return {1.5f * c.x, 1080.0f - 1.5f * c.y}; }
inline Vec2 screen_to_canvas(Vec2 s) { return {s.x / 1.5f, (1080.0f - s.y) / 1.5f}; }

enum class Key : int { B = 'b', C = 'c', I = 'i', Left = 1000, Right, A = 'a', D = 'd', Escape = 27, Space = ' ',
                 AcBack = 1010, F11 };  // AcBack: a phone's back button

class Input {
 public:
  struct Event {
    enum Kind { Press, Move, Release, KeyDown, KeyUp } kind;
    Vec2 canvas{};
    int key = 0;
  };
  void queue(Event e) { queue_.push_back(e); }
  void queue_press(Vec2 c) { queue({Event::Press, c, 0}); }
  void queue_move(Vec2 c) { queue({Event::Move, c, 0}); }
  void queue_release() { queue({Event::Release, {}, 0}); }
  void queue_key(int key, bool down) { queue({down ? Event::KeyDown : Event::KeyUp, {}, key}); }
  // Applies the queued events: the frame's edges are recomputed.
  void begin_frame();
  // Drops every held state and queued event (an advert took the screen, focus was lost).
  void reset();

  bool pointer_held() const { return held_; }
  bool pointer_down() const { return down_; }  // went down this frame
  bool pointer_up() const { return up_; }      // went up this frame
  Vec2 pointer_canvas() const { return canvas_; }
  Vec2 pointer_screen() const { return canvas_to_screen(canvas_); }
  bool moved() const { return moved_; }

  bool key_held(int key) const { return keys_.count(key) > 0; }
  bool key_down(int key) const { return keys_down_.count(key) > 0; }
  bool key_held(Key k) const { return key_held(int(k)); }
  bool key_down(Key k) const { return key_down(int(k)); }
  float horizontal_axis() const;  // -1..1 from the arrow keys and A/D

 private:
  std::vector<Event> queue_;
  bool held_ = false, down_ = false, up_ = false, moved_ = false;
  Vec2 canvas_{};
  std::set<int> keys_, keys_down_;
};

}  // namespace core
