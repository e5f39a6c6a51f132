#pragma once
// The headless dump: the game's state as one JSON object.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/engine.h"

namespace tools {

// Classes with a stored record, and the battle managers, list their fields for the dump here.
struct LiveEntry {
  std::string name;
  std::function<nlohmann::ordered_json()> fields;
};
std::vector<LiveEntry>& live_registry();

struct DumpButton {
  std::string name;
  core::Rect rect;  // canvas units
};
// Active, touchable buttons of the running scene and of an advert on screen.
// Only those of one name, when given: found through the scene's live buttons, not a walk.
std::vector<DumpButton> touchable_buttons(core::Engine& engine, std::optional<std::string_view> named = {});

nlohmann::ordered_json make_dump(core::Engine& engine);

}  // namespace tools
