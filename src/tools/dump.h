#pragma once
// The headless dump: the game's state as one JSON object.
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/engine.h"

namespace tools {

// A manager of the dump's "live" part: its class name and fields, while its instance is alive.
struct LiveEntry {
  std::function<std::optional<std::pair<std::string, nlohmann::ordered_json>>()> fields;
};
// Every manager with a stored record or a live state, in the dump's order.
const std::vector<LiveEntry>& live_managers();

struct DumpButton {
  std::string name;
  core::Rect rect;  // canvas units
};
// Active, touchable buttons of the running scene and of an advert on screen.
// Only those of one name, when given: found through the scene's live buttons, not a walk.
std::vector<DumpButton> touchable_buttons(core::Engine& engine, std::optional<std::string_view> named = {});

nlohmann::ordered_json make_dump(core::Engine& engine);

}  // namespace tools
