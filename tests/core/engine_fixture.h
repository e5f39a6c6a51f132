/*
 * Builds an engine over its own sprite and clip libraries, loads a scene with no build steps, and
 * lets a test advance it by whole frames of kFixedFrameNs.
 */
#pragma once
// A real engine with one empty running scene, stepped on fixed frames.
#include <memory>

#include "core/engine.h"

namespace testing_support {

struct EngineFixture {
  core::SpriteLibrary sprites;
  core::ClipLibrary clips;
  // Declared after the libraries, so it is destroyed before them; it was given their addresses.
  std::unique_ptr<core::Engine> engine;

  explicit EngineFixture(uint64_t seed = 1) {
    core::EngineServices s;
    s.sprites = &sprites;
    s.clips = &clips;
    s.seed = seed;
    engine = std::make_unique<core::Engine>(std::move(s));
    engine->register_scene(0, "test", [] { return std::vector<core::SceneBuildStep>{}; });
    engine->load_scene(0);
  }
  core::Scene& scene() { return engine->scene(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(core::kFixedFrameNs);
  }
  uint64_t frame() const { return engine->clock().frame(); }
};

}  // namespace testing_support
