#pragma once
// The UI canvas: 1280x720 units. Rectangles are laid out Unity-style from anchors, pivot,
// anchored position (y up) and size delta, relative to the parent's rectangle.
#include <functional>
#include <string>

#include "core/object.h"
#include "core/render.h"

namespace core {

// Marks the root of a UI tree; higher order draws on top and is hit first.
class UiCanvas : public Component {
 public:
  explicit UiCanvas(int order_ = 0) : order(order_) {}
  std::string_view type_name() const override { return "UiCanvas"; }
  int order;
};
template <>
struct ComponentKind<UiCanvas> {
  static constexpr uint8_t bit = kKindCanvas;
};

class UiRect : public Component {
 public:
  std::string_view type_name() const override { return "UiRect"; }
  Vec2 anchor_min{0.5f, 0.5f}, anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position{};
  Vec2 size_delta{100, 100};

  // Rectangle in the canvas, y up from the bottom, after every ancestor's scale.
  Rect canvas_rect_y_up() const;
  // The same, y down from the top: what is drawn and hit.
  Rect canvas_rect() const;
  // Size in the parent's units (no scale).
  Vec2 layout_size() const;
  // Canvas units per local unit (the product of the scales down to here).
  Vec2 canvas_scale() const;

  void set_anchor(Vec2 a) { anchor_min = anchor_max = a; }
  void stretch() {
    anchor_min = {0, 0};
    anchor_max = {1, 1};
    size_delta = {0, 0};
    anchored_position = {0, 0};
  }

  struct Frame {
    Rect layout;  // the rectangle in its own layout space
    Vec2 offset;  // local layout space -> canvas (y up): offset + p * scale
    Vec2 scale;
  };
  Frame frame() const;
  // The frame laid out in its parent's (the nearest rect above, or the whole canvas): a walk
  // down the tree lays out each rect once, where frame() walks up to the canvas every time.
  Frame frame_in(const Frame& parent) const;
  static Frame canvas_frame() { return {{0, 0, kCanvasWidth, kCanvasHeight}, {0, 0}, {1, 1}}; }
  // The frame's rectangle in the canvas, y down from the top.
  static Rect canvas_rect(const Frame& f);
};
template <>
struct ComponentKind<UiRect> {
  static constexpr uint8_t bit = kKindRect;
};

// An image: a sprite (or a plain colour), tint, opacity, horizontal fill and touch target.
class UiImage : public Component {
 public:
  UiImage() = default;
  explicit UiImage(SpriteId s, Color c = Color()) : sprite(s), color(c) {}
  std::string_view type_name() const override { return "UiImage"; }
  SpriteId sprite = kNoSprite;
  Color color;
  float fill_amount = 1.0f;  // horizontal, from the left
  bool raycast_target = true;
  bool preserve_aspect = false;
  float slice_scale = 1.0f;  // canvas units per border pixel for sliced sprites
  float rotation = 0;        // degrees, counter-clockwise, drawn about the centre
};
template <>
struct ComponentKind<UiImage> {
  static constexpr uint8_t bit = kKindImage;
};

class UiText : public Component {
 public:
  UiText() = default;
  explicit UiText(std::string t, float size = 28, Color c = Color(250, 246, 236)) : text(std::move(t)), font_size(size), color(c) {}
  std::string_view type_name() const override { return "UiText"; }
  std::string text;
  float font_size = 28;
  Color color = Color(250, 246, 236);
  Color outline_color = Color(42, 31, 54);
  float outline_width = 3;
  Align h_align = Align::Center, v_align = Align::Center;
  bool wrap = false;
  bool bold = true;
  bool raycast_target = false;
};
template <>
struct ComponentKind<UiText> {
  static constexpr uint8_t bit = kKindText;
};

// A button on an object with a UiImage. The click fires on release over the button.
class UiButton : public Component {
 public:
  std::string_view type_name() const override { return "UiButton"; }
  std::function<void()> on_click;
  bool interactable = true;
  bool disabled_look = false;  // drawn greyed (a screen not built yet); still clickable
  SpriteId normal_sprite = kNoSprite, pressed_sprite = kNoSprite, disabled_sprite = kNoSprite;
  float press_offset = 4;  // canvas units the content sinks while pressed

  bool pressed() const { return pressed_; }
  void click();  // as a release over the button would

  void on_pointer_down(const Pointer& p) override;
  void on_pointer_drag(const Pointer& p) override;
  void on_pointer_up(const Pointer& p) override;
  void on_disable() override { pressed_ = false; }

 private:
  bool pressed_ = false;
  bool over_ = false;
};
template <>
struct ComponentKind<UiButton> {
  static constexpr uint8_t bit = kKindButton;
};

// Beside a UiButton: a control that acts while it is held (a steering button). The press acts at
// once; the release, a drag off the control or its disabling ends the hold.
class UiHoldButton : public Component {
 public:
  std::string_view type_name() const override { return "UiHoldButton"; }
  std::function<void()> on_press, on_release;
  bool held() const { return held_; }

  void on_pointer_down(const Pointer& p) override;
  void on_pointer_up(const Pointer& p) override;
  void on_disable() override;

 private:
  void let_go();
  bool held_ = false;
};

// A horizontal bar from 0 to 1 whose fill child follows the value.
class UiSlider : public Component {
 public:
  std::string_view type_name() const override { return "UiSlider"; }
  float min_value = 0, max_value = 1;
  Ref<GameObject> fill;  // an object with a UiRect stretched to the bar, whose right anchor moves
  bool interactable = false;
  std::function<void(float)> on_value_changed;

  float value() const { return value_; }
  void set_value(float v);
  float normalized() const;

 private:
  float value_ = 0;
};

// Fade and fill tweens, and drawing, reach these through one place.
float ui_alpha(const GameObject& o);
void set_ui_alpha(GameObject& o, float a);

}  // namespace core
