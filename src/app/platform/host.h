#pragma once
// What differs between the desktop and a browser page around the game: who runs the frames,
// where a store write must go after its commit, and what the page can ask of the game.
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct FrameLoop {
  std::function<bool(int64_t ns)> frame;  // one frame of ns wall time; false ends the loop
  std::function<int()> target_rate;       // frames a second to aim at when nothing paces them
};

// The desktop runs the frames here until one returns false, and returns false. A page hands them
// to the browser (one a displayed frame) and returns true at once: whatever `frame` uses must
// then outlive the caller.
bool run_frame_loop(FrameLoop loop);

// A store write has been committed to the file under `path`: a page copies the file's folder to
// the browser's persistent storage; on the desktop the file is already where it stays.
void store_written(const std::string& path);

// What a page may ask of the running game.
struct PageHooks {
  std::function<std::string()> state;  // the game's state as JSON (the headless dump)
  std::function<void()> back;          // the browser's back button
};
void connect_page(PageHooks hooks);

}  // namespace platform
