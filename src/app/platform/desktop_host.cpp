#include <algorithm>

#include "app/platform/host.h"
#include "app/platform/sdl_window.h"

namespace platform {

bool run_frame_loop(FrameLoop loop) {
  WallClock wall;
  while (loop.frame(wall.lap_ns())) {
    // Vsync paces the loop; without it, sleep towards the target rate.
    const double budget = 1.0 / std::max(1, loop.target_rate());
    const double spent = wall.since_lap_s();
    if (spent < budget * 0.5) WallClock::sleep_ms(uint32_t((budget - spent) * 1000.0 * 0.9));
  }
  return false;
}

void store_written(const std::string&) {}

void connect_page(PageHooks) {}

}  // namespace platform
