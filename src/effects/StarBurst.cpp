/*
 * Builds the burst from UI particles on each enable and clears it on disable. The ring and flash
 * get no drift, while UiDrift carries the sparks outward.
 */
#include "effects/StarBurst.h"

#include <cmath>

#include "effects/Burst.h"
#include "effects/UiDrift.h"

void StarBurst::on_enable() {
  core::GameObject& o = game_object();
  const core::Color gold(255, 214, 90);
  Burst::ui_particle(o, "fx.ring", {0, 0}, {150, 150}, gold, 0.6f, 0.3f, 2.0f);
  Burst::ui_particle(o, "fx.flash", {0, 0}, {110, 110}, core::Color(255, 250, 220), 0.3f, 0.6f, 1.6f);
  constexpr int kSparks = 10;
  for (int i = 0; i < kSparks; ++i) {
    // Ten sparks stand 36 degrees apart; the extra 0.3 radians turn the first one about 17 degrees
    // off the x axis.
    float a = float(i) * 6.2831853f / float(kSparks) + 0.3f;
    core::Vec2 dir{std::cos(a), std::sin(a)};
    bool star = i % 2 == 0;
    core::GameObject& p = Burst::ui_particle(o, star ? "ui.icon.star" : "fx.spark", dir * 20.0f,
                                             star ? core::Vec2{30, 30} : core::Vec2{26, 26},
                                             star ? core::Color(255, 236, 150) : core::Color(255, 255, 235), 0.7f,
                                             1.0f, 0.4f);
    p.add_component<UiDrift>().velocity = dir * (star ? 340.0f : 420.0f);
  }
}

void StarBurst::on_disable() {
  // Destroys every child, so nothing lasting may be parented here.
  for (core::GameObject* ch : game_object().children()) ch->destroy();
}
