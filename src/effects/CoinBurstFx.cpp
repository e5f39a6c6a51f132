/*
 * Moves its object from the world onto a named canvas, then spawns a ring and a circle of drifting
 * coins as its children. Without that canvas it destroys itself and shows nothing.
 */
#include "effects/CoinBurstFx.h"

#include <cmath>

#include "core/scene.h"
#include "core/ui.h"
#include "effects/Burst.h"
#include "effects/UiDrift.h"

void CoinBurstFx::start() {
  core::GameObject& o = game_object();
  core::GameObject* fx = scene().find_any(canvas);
  if (!fx) {
    o.destroy();
    return;
  }
  core::Vec2 w = o.position();
  // World x from -960 to 960 maps to 0 to 1280, and y 540 to -540 maps to 0 to 720, downwards.
  core::Vec2 at{(w.x + 960.0f) / 1.5f, (540.0f - w.y) / 1.5f};
  o.set_parent(fx, false);
  auto& r = o.add_component<core::UiRect>();
  r.set_anchor({0, 0});
  r.anchored_position = {at.x, 720.0f - at.y};
  r.size_delta = {10, 10};
  Burst::ui_particle(o, "fx.ring", {0, 0}, {140, 140}, core::Color(255, 214, 90), 0.5f, 0.3f, 1.8f);
  constexpr int kCoins = 12;
  for (int i = 0; i < kCoins; ++i) {
    float a = float(i) * 6.2831853f / float(kCoins);
    core::Vec2 dir{std::cos(a), std::sin(a)};
    std::string frame = "fx.coin.";
    frame += std::to_string(i % 6);
    core::GameObject& c = Burst::ui_particle(o, frame, dir * 10.0f, {40, 40}, core::Color(), 0.9f, 1.0f, 0.6f);
    c.add_component<UiDrift>().velocity = dir * 380.0f + core::Vec2{0, 120};
  }
  // Outlasts the coins' 0.9 seconds.
  o.destroy(1.0);
}
