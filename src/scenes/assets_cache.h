#pragma once
// Pictures and sounds are made once per process and shared by every scene built afterwards.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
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

// The sprite steps the loading scene shows, made first.
const std::vector<std::string>& loading_sprite_steps();

// Runs the generation steps ahead on worker threads, each step into libraries of its own, so
// the build steps only have to take the results in their fixed order: the ids, pictures and
// sounds are the same whatever the number of threads, and so is the frame the title comes on.
// With no threads every step is made when it is taken. With sizes_only the pictures and sounds
// come with their sizes and lengths alone, for a library that makes them again on demand. With
// bleed the pictures come with their edges bled (core::bleed_edges), ready to upload. The steps
// named in `later` are taken at their sizes and lengths, and made whole afterwards: fill() puts
// their pixels and samples in once they are made (a library that draws one before makes it).
class AssetGenerator {
 public:
  explicit AssetGenerator(unsigned threads, bool sizes_only = false, bool bleed = false,
                          const std::vector<std::string>& later = {});
  ~AssetGenerator();  // lets the steps under way finish
  AssetGenerator(const AssetGenerator&) = delete;
  AssetGenerator& operator=(const AssetGenerator&) = delete;

  // Every step's key ("sprites/<name>", "clips/<name>") in the build order.
  static std::vector<std::string> keys();
  // Makes one step into these libraries, here and now.
  static bool make(const std::string& key, core::SpriteLibrary& sprites, core::ClipLibrary& clips);
  // Adds the step's pictures and sounds to these libraries in the step's own order, made here
  // and now if no worker has begun it; false for an unknown or already taken key.
  bool take(const std::string& key, core::SpriteLibrary& sprites, core::ClipLibrary& clips);
  // True when taking the step would not wait on a worker.
  bool ready(const std::string& key);
  // Fills the pictures and sounds of the later steps taken so far that are made by now into
  // these libraries (where still dropped); false when there was nothing to fill.
  bool fill(core::SpriteLibrary& sprites, core::ClipLibrary& clips);

 private:
  struct Job;
  std::vector<Job*> parts_of(const std::string& key);        // what take() takes
  std::vector<Job*> later_parts_of(const std::string& key);  // the whole of a later step
  void work();
  static void run(Job& job, bool sizes_only, bool bleed);

  std::vector<std::unique_ptr<Job>> jobs_;  // build order
  std::vector<Job*> order_;                 // the workers' order
  std::vector<Job*> follow_;                // the later steps made whole
  std::set<std::string> taken_;             // keys taken so far
  size_t filled_ = 0;
  std::vector<std::thread> workers_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool stop_ = false;
  const bool sizes_only_;
  const bool bleed_;
  int in_flight_mb_ = 0;  // what the steps begun and not yet taken may hold, roughly
};

// Headless runs keep only the sizes of pictures and the lengths of sounds once made, and make
// them again when a screenshot or a sounding backend asks for them. Set before the first build.
void make_asset_data_on_demand(bool on);

// Starts the process's generator (once; later calls do nothing). 0 threads: as many as suit the
// machine, bounded so the step results and buffers in flight stay small.
void start_asset_generation(unsigned threads = 0);

// The steps a window takes at their sizes first, their pictures and sounds filled in after.
const std::vector<std::string>& later_steps();
// Puts in what of the later steps has been made since (once a frame, from the engine's thread).
void fill_later_assets();

// Generation steps as scene build steps; a step already run in this process does nothing.
std::vector<core::SceneBuildStep> sprite_build_steps(const std::vector<std::string>& only = {},
                                                     const std::vector<std::string>& skip = {});
std::vector<core::SceneBuildStep> clip_build_steps();

}  // namespace scenes
