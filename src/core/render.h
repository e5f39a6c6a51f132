#pragma once
// What the game draws, independent of any backend: named sprites made at start-up and a draw
// list of quads, triangles, lines and text in canvas units (1280x720, origin top left, y down).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "core/image.h"
#include "core/math.h"

namespace core {

inline constexpr float kCanvasWidth = 1280.0f;
inline constexpr float kCanvasHeight = 720.0f;

using SpriteId = int32_t;
inline constexpr SpriteId kNoSprite = -1;

struct Sprite {
  std::string name;
  Image image;
  Vec2 pivot{0.5f, 0.5f};        // fraction of the picture, from its top-left corner
  float pixels_per_unit = 1.0f;  // picture pixels per world (or canvas) unit at scale 1
  int border[4] = {0, 0, 0, 0};  // nine-slice borders in pixels: left, top, right, bottom
  Vec2 size_units() const { return {image.width / pixels_per_unit, image.height / pixels_per_unit}; }
  bool sliced() const { return border[0] || border[1] || border[2] || border[3]; }
};

// Process-wide: sprites are generated once and shared by every scene built afterwards.
class SpriteLibrary {
 public:
  SpriteId add(Sprite sprite);  // replaces a sprite of the same name, keeping its id
  SpriteId find(std::string_view name) const;  // kNoSprite when absent
  // Adds every sprite of `from` in its order, as if each had been added here; `from` ends empty.
  void take_all(SpriteLibrary& from);

  // A picture may be dropped to save memory, its size kept, where a maker can draw it again:
  // given a sprite's name, the maker returns that picture and any made with it, by name.
  using Remaker = std::function<std::vector<std::pair<std::string, Image>>(const std::string& name)>;
  void set_remaker(Remaker r) { remaker_ = std::move(r); }
  bool can_drop() const { return bool(remaker_); }
  void drop_pixels(SpriteId id);
  // Drops every picture's pixels, remaker or not: a library made for the sizes alone.
  void keep_sizes_only();
  // Bleeds every picture's edges now, ready to upload (see bleed_edges).
  void bleed_edges();
  // Pixels made elsewhere for a dropped picture: taken only by a dropped one of the same size
  // (a replaced or already drawn sprite keeps its own). False when not taken.
  bool fill_pixels(SpriteId id, Image& img);
  // Gives each of its pictures to `to`'s sprite of that name (as fill_pixels); ends empty.
  void fill_into(SpriteLibrary& to);
  bool dropped(SpriteId id) const;
  // The picture, drawn again first if it was dropped (backends read pixels only through this).
  const Image& pixels(SpriteId id) const;
  const Sprite& get(SpriteId id) const { return *sprites_.at(size_t(id)); }
  size_t size() const { return sprites_.size(); }
  uint64_t revision() const { return revision_; }  // bumps on every add
  // The revision at which this sprite was last added or replaced: a backend uploads it again
  // when that changes, and not for sprites added beside it.
  uint64_t revision(SpriteId id) const { return revisions_.at(size_t(id)); }

 private:
  std::vector<std::unique_ptr<Sprite>> sprites_;
  std::unordered_map<std::string, SpriteId> by_name_;
  std::vector<uint64_t> revisions_;
  uint64_t revision_ = 0;
  Remaker remaker_;
};

enum class Align : uint8_t { Start, Center, End };

struct DrawQuad {
  SpriteId sprite = kNoSprite;  // kNoSprite draws a plain rectangle in `tint`
  Vec2 center;                  // canvas units
  Vec2 size;                    // canvas units, before rotation
  float rotation_deg = 0;       // counter-clockwise as seen on screen
  Color tint;                   // multiplies the picture, alpha included
  bool flip_x = false, flip_y = false;
  float fill_x = 1.0f;          // horizontal fill from the left, 0..1 (bars)
  float slice_scale = 1.0f;     // canvas units per border pixel for nine-slice sprites
};

struct Vertex {
  Vec2 pos;  // canvas units
  Color color;
};

struct DrawTriangles {  // every three vertices make one triangle
  std::vector<Vertex> vertices;
};

struct DrawLine {
  Vec2 a, b;  // canvas units
  float width = 4.0f;
  Color color;
};

struct DrawText {
  std::string text;  // UTF-8; '\n' breaks lines
  Vec2 pos;          // anchor point, canvas units
  float size = 24;   // font height in canvas units
  Color color;
  Color outline = Color(30, 24, 40);
  float outline_width = 0;  // canvas units, 0 for none
  Align h_align = Align::Center, v_align = Align::Center;
  float max_width = 0;  // wraps at this width when > 0
  bool bold = true;
};

using DrawCommand = std::variant<DrawQuad, DrawTriangles, DrawLine, DrawText>;

struct DrawList {
  Color clear = Color(40, 44, 60);
  std::vector<DrawCommand> commands;
  void clear_commands() { commands.clear(); }
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame. A headless renderer may ignore it.
  virtual void present(const DrawList& list) = 0;
  // Draws the list offscreen when needed and writes it as a PNG; false with a log line on failure.
  virtual bool screenshot(const DrawList& list, const std::string& path) = 0;
  // Size of a text in canvas units (for layout and tests), headless too.
  virtual Vec2 measure_text(std::string_view text, float size, bool bold = true) = 0;
  // Maps a window pixel to canvas units through the letterbox; empty outside the picture.
  virtual std::optional<Vec2> window_to_canvas(float wx, float wy) const = 0;
  // False for headless renderers: the engine then skips building the per-frame draw list.
  virtual bool draws_frames() const = 0;
};

}  // namespace core
