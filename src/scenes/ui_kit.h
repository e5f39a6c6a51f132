#pragma once
// Builders for the game's UI pieces in the house style: panels, buttons with icon and label,
// texts, bars. Everything is in canvas units with anchored positions y up.
#include <functional>
#include <string>

#include "core/engine.h"
#include "core/ui.h"

namespace scenes::ui {

core::SpriteId sprite(core::Engine& e, std::string_view name);  // warns once when missing

core::GameObject& canvas(core::Scene& s, const std::string& name, int order);
core::GameObject& rect(core::Scene& s, const std::string& name, core::GameObject& parent, core::Vec2 anchor,
                       core::Vec2 pos, core::Vec2 size);
core::GameObject& image(core::Scene& s, const std::string& name, core::GameObject& parent, std::string_view sprite_name,
                        core::Vec2 anchor, core::Vec2 pos, core::Vec2 size, bool touch = false);
core::GameObject& text(core::Scene& s, const std::string& name, core::GameObject& parent, const std::string& str,
                       float font_size, core::Vec2 anchor, core::Vec2 pos, core::Vec2 size,
                       core::Align align = core::Align::Center);
core::GameObject& panel(core::Scene& s, const std::string& name, core::GameObject& parent, core::Vec2 anchor,
                        core::Vec2 pos, core::Vec2 size, bool header = false);

struct ButtonStyle {
  std::string colour = "green";  // green, blue, orange, red
  bool round = false;
  std::string icon;              // a ui.icon.* name or empty
  std::string label;
  float font_size = 26;
  float icon_size = 0;  // 0: as tall as the button allows, at most 64
};
// A button object named after its handler ("Class.Operation[:arg]").
core::GameObject& button(core::Scene& s, const std::string& name, core::GameObject& parent, core::Vec2 anchor,
                         core::Vec2 pos, core::Vec2 size, const ButtonStyle& style, std::function<void()> on_click);

// A framed bar with a fill that follows a UiSlider's value.
core::GameObject& bar(core::Scene& s, const std::string& name, core::GameObject& parent, core::Vec2 anchor,
                      core::Vec2 pos, core::Vec2 size, const std::string& fill_colour);

}  // namespace scenes::ui
