#pragma once
// SDL2 backends of core::Renderer: a windowed one for play and a headless one that only makes
// screenshots. Both draw through the same code; only where the pixels go differs.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/render.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform {

// Bring up SDL video / SDL2_ttf once per process; later calls only report the state. With
// `headless` and neither a driver nor a display set, video uses the offscreen driver.
bool init_video(bool headless);
// SDL video for a window, GL not loaded yet (the window loads it): a start opens the display
// while its first pictures are made. False with a log line when there is no display.
bool start_window_video();
bool init_ttf();

// A resizable window titled "Torvanelquix", 1280x720 and centred unless told otherwise (desktop
// fullscreen when asked); nullptr with a log line on failure. The caller owns it.
// A picture as a PNG file; false after a log line when it cannot be written.
bool write_image_png(const core::Image& image, const std::string& path);

SDL_Window* create_game_window(bool fullscreen, int x = -1, int y = -1, int w = 0, int h = 0);

// Where the 1280x720 canvas sits in a drawable of out_w x out_h pixels: uniformly scaled,
// centred, with bars on the two spare sides. pixel = canvas * scale + (x, y).
struct Letterbox {
  float scale = 1.0f, x = 0.0f, y = 0.0f;
  static Letterbox fit(int out_w, int out_h);
  // A window pixel to canvas units, unrounded. The window and drawable sizes differ on
  // high-dpi screens. Empty outside the picture.
  static std::optional<core::Vec2> window_to_canvas(float wx, float wy, int win_w, int win_h,
                                                    int out_w, int out_h);
};

// Rendered texts kept per renderer; the least recently drawn go first.
inline constexpr size_t kTextCacheLimit = 256;
// Opened fonts (per pixel size, weight and outline), shared by the process.
inline constexpr size_t kFontCacheLimit = 48;

struct RenderStats {
  size_t sprite_textures = 0;  // uploaded sprites
  size_t text_textures = 0;    // cached rendered texts
  size_t fonts = 0;            // open fonts, process-wide
};

// The DejaVu face used for text; empty when not installed (then no text is drawn).
const std::string& font_path(bool bold);

// Text size in canvas units without any window; DrawText::size is the em height.
core::Vec2 measure_text_units(std::string_view text, float size, bool bold);

class Painter;  // the shared drawing code

struct SdlRendererOptions {
  bool vsync = true;
  bool software = false;  // skip OpenGL and use SDL's software renderer
};

class SdlRenderer final : public core::Renderer {
 public:
  // Does not take ownership of the window; it must outlive the renderer.
  SdlRenderer(SDL_Window* window, const core::SpriteLibrary& sprites, SdlRendererOptions options = {});
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool ok() const { return renderer_ != nullptr; }
  std::string backend() const;  // SDL's renderer name, e.g. "opengl" or "software"
  RenderStats stats() const;

  void present(const core::DrawList& list) override;
  bool screenshot(const core::DrawList& list, const std::string& path) override;
  core::Vec2 measure_text(std::string_view text, float size, bool bold = true) override;
  std::optional<core::Vec2> window_to_canvas(float wx, float wy) const override;
  bool draws_frames() const override { return true; }
  // Waits until what was presented has been drawn: a presented GL frame may still be on its way
  // (through EGL the swap returns at once). For timing the start.
  void finish();

 private:
  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
};

class HeadlessRenderer final : public core::Renderer {
 public:
  explicit HeadlessRenderer(const core::SpriteLibrary& sprites);
  ~HeadlessRenderer() override;
  HeadlessRenderer(const HeadlessRenderer&) = delete;
  HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

  RenderStats stats() const;
  // Name of the SDL renderer behind screenshots, empty before the first or when unavailable.
  std::string backend() const;

  void present(const core::DrawList&) override {}
  // Draws at exactly 1280x720 on a hidden window made once per process.
  bool screenshot(const core::DrawList& list, const std::string& path) override;
  core::Vec2 measure_text(std::string_view text, float size, bool bold = true) override;
  std::optional<core::Vec2> window_to_canvas(float wx, float wy) const override;
  bool draws_frames() const override { return false; }

 private:
  const core::SpriteLibrary& sprites_;
  std::unique_ptr<Painter> painter_;
};

}  // namespace platform
