#pragma once
// Pictures and sounds are made once per process and shared by every scene built afterwards.
#include <set>
#include <string>
#include <vector>

#include "core/audio.h"
#include "core/engine.h"
#include "core/render.h"

namespace scenes {

struct SharedAssets {
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
  std::set<std::string> done;  // names of the generation steps already run
};
SharedAssets& shared_assets();

// Generation steps as scene build steps; a step already run in this process does nothing.
std::vector<core::SceneBuildStep> sprite_build_steps(const std::vector<std::string>& only = {},
                                                     const std::vector<std::string>& skip = {});
std::vector<core::SceneBuildStep> clip_build_steps();

}  // namespace scenes
