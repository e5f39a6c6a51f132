/*
 * Builds UI objects in layers: rect makes a placed object, image and text add one component to it,
 * and panel, button and bar are assembled from those. Builders return the object they created, so
 * a caller can go on changing it. Art is named by string and resolved through sprite, where an
 * unknown name costs a warning, not a failure. Parts inside a button or bar take its name plus a
 * suffix such as /label, by which callers can look them up.
 */
#include "scenes/ui_kit.h"

#include <set>

#include "assets/sprites.h"
#include "core/log.h"

namespace scenes::ui {

using core::GameObject;
using core::Vec2;

core::SpriteId sprite(core::Engine& e, std::string_view name) {
  if (name.empty()) return core::kNoSprite;
  core::SpriteId id = e.sprites().find(name);
  // Static, so the memory of reported names outlives the call and is shared by every scene.
  // std::less<> lets count compare the string_view without building a string first.
  static std::set<std::string, std::less<>> warned;
  if (id == core::kNoSprite && !warned.count(name)) {
    warned.emplace(name);
    core::log_warning("missing sprite '" + std::string(name) + "'");
  }
  return id;
}

GameObject& canvas(core::Scene& s, const std::string& name, int order) {
  GameObject& o = s.create(name);
  o.add_component<core::UiCanvas>(order);
  o.add_component<core::UiRect>().stretch();
  return o;
}

GameObject& rect(core::Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject& o = s.create(name, &parent);
  auto& r = o.add_component<core::UiRect>();
  r.set_anchor(anchor);
  r.anchored_position = pos;
  r.size_delta = size;
  return o;
}

GameObject& image(core::Scene& s, const std::string& name, GameObject& parent, std::string_view sprite_name,
                  Vec2 anchor, Vec2 pos, Vec2 size, bool touch) {
  GameObject& o = rect(s, name, parent, anchor, pos, size);
  auto& img = o.add_component<core::UiImage>(sprite(s.engine(), sprite_name));
  img.raycast_target = touch;
  img.slice_scale = 1.0f / assets::kUiPixelsPerUnit;
  return o;
}

GameObject& text(core::Scene& s, const std::string& name, GameObject& parent, const std::string& str, float font_size,
                 Vec2 anchor, Vec2 pos, Vec2 size, core::Align align) {
  GameObject& o = rect(s, name, parent, anchor, pos, size);
  auto& t = o.add_component<core::UiText>(str, font_size);
  t.h_align = align;
  t.outline_width = font_size >= 40 ? 4.0f : 3.0f;
  return o;
}

GameObject& panel(core::Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                  bool header) {
  // A panel blocks touches to what lies under it.
  return image(s, name, parent, header ? "ui.panel.header" : "ui.panel", anchor, pos, size, true);
}

GameObject& button(core::Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const ButtonStyle& style, std::function<void()> on_click) {
  std::string base = style.round ? "ui.button.round." : "ui.button.";
  GameObject& o = image(s, name, parent, base + style.colour, anchor, pos, size, true);
  auto& b = o.add_component<core::UiButton>();
  b.normal_sprite = o.get_component<core::UiImage>()->sprite;
  b.pressed_sprite = sprite(s.engine(), base + style.colour + ".pressed");
  // The disabled art has no colour in its name: all colours of one shape share it, while the
  // pressed art is per colour.
  b.disabled_sprite = sprite(s.engine(), base + "disabled");
  b.on_click = std::move(on_click);
  float lift = 5;  // the darker bottom edge: content sits above it
  bool has_icon = !style.icon.empty(), has_label = !style.label.empty();
  float icon = style.icon_size > 0 ? style.icon_size : std::min(size.y - 20, 64.0f);
  if (has_icon) {
    Vec2 ip = has_label ? Vec2{-size.x / 2 + 14 + icon / 2, lift} : Vec2{0, lift};
    image(s, name + "/icon", o, style.icon, {0.5f, 0.5f}, ip, {icon, icon});
  }
  if (has_label) {
    // The label takes what the icon leaves. A 200 by 88 button with a 64 icon has the icon at -86
    // to -22; left is 82, so the label is 106 wide, centred at 41, and spans -12 to 94.
    float left = has_icon ? icon + 18 : 10;
    text(s, name + "/label", o, style.label, style.font_size, {0.5f, 0.5f}, {left / 2, lift},
         {size.x - left - 12, size.y - 12});
  }
  return o;
}

GameObject& bar(core::Scene& s, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& fill_colour) {
  GameObject& frame = image(s, name, parent, "ui.bar.frame", anchor, pos, size);
  GameObject& area = rect(s, name + "/area", frame, {0.5f, 0.5f}, {0, 0}, {size.x - 14, size.y - 14});
  GameObject& fill = image(s, name + "/fill", area, "ui.bar.fill." + fill_colour, {0, 0}, {0, 0}, {0, 0});
  auto& fr = *fill.get_component<core::UiRect>();
  // Both anchors at x 0 with zero size leave the fill no width at first but the full height of the
  // area. The left pivot keeps that edge in place.
  fr.anchor_min = {0, 0};
  fr.anchor_max = {0, 1};
  fr.pivot = {0, 0.5f};
  auto& sl = frame.add_component<core::UiSlider>();
  sl.fill = fill.ref();
  sl.set_value(0);
  return frame;
}

}  // namespace scenes::ui
