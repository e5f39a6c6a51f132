#pragma once
// Turning a scene into a draw list, and the UI's order and hit tests that follow the same order.
#include <string_view>
#include <vector>

#include "core/object.h"
#include "core/render.h"

namespace core {

class Scene;

struct UiElement {
  GameObject* object;
  Rect rect;  // canvas, y down
};

// Active UI objects in drawing order (first drawn first): canvases by order, then depth first.
void collect_ui(const Scene& scene, std::vector<UiElement>& out);
// The same, only the elements with an enabled button of that name: through the scene's live buttons, so
// looking for one button costs what the buttons are, not the whole UI.
void collect_ui_buttons_named(const Scene& scene, std::string_view name, std::vector<UiElement>& out);
// The topmost active touch target under a canvas point, or null.
GameObject* ui_hit(const Scene& scene, Vec2 canvas);
// Where a pointer event on a UI object goes: its nearest button, else itself.
GameObject* ui_event_target(GameObject* hit);

void draw_scene(const Scene& scene, const SpriteLibrary& sprites, DrawList& list);

}  // namespace core
