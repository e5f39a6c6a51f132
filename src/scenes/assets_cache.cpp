#include "scenes/assets_cache.h"

#include <algorithm>

#include "assets/sprites.h"
#include "assets/synth.h"

namespace scenes {

SharedAssets& shared_assets() {
  static SharedAssets a;
  return a;
}

namespace {
bool listed(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
}  // namespace

std::vector<core::SceneBuildStep> sprite_build_steps(const std::vector<std::string>& only,
                                                     const std::vector<std::string>& skip) {
  std::vector<core::SceneBuildStep> out;
  for (const auto& st : assets::sprite_steps()) {
    std::string name = st.name;
    if (!only.empty() && !listed(only, name)) continue;
    if (listed(skip, name)) continue;
    auto build = st.build;
    out.push_back({"sprites: " + name, [name, build](core::Scene&) {
                     auto& a = shared_assets();
                     if (a.done.insert("sprites/" + name).second) build(a.sprites);
                   }});
  }
  return out;
}

std::vector<core::SceneBuildStep> clip_build_steps() {
  std::vector<core::SceneBuildStep> out;
  for (const auto& st : assets::clip_steps()) {
    std::string name = st.name;
    auto build = st.build;
    out.push_back({"sounds: " + name, [name, build](core::Scene&) {
                     auto& a = shared_assets();
                     if (a.done.insert("clips/" + name).second) build(a.clips);
                   }});
  }
  return out;
}

}  // namespace scenes
