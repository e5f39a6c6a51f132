#pragma once
// World-space drawing components: sprites, two-point lines and anything the game draws itself.
#include "core/camera.h"
#include "core/object.h"
#include "core/render.h"

namespace core {

struct DrawContext {
  DrawList& list;
  const Camera& camera;
  const SpriteLibrary& sprites;
};

class Renderable : public Component {
 public:
  int sorting_order = 0;  // within the object's layer; higher draws on top
  virtual Rect world_bounds() const = 0;
  virtual void draw(DrawContext& ctx) const = 0;
};
template <>
struct ComponentKind<Renderable> {
  static constexpr uint8_t bit = kKindRenderable;
};

class SpriteRenderer : public Renderable {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteId s, int order = 0) : sprite(s) { sorting_order = order; }
  std::string_view type_name() const override { return "SpriteRenderer"; }
  SpriteId sprite = kNoSprite;
  Color color;
  bool flip_x = false, flip_y = false;
  Vec2 size{};  // world units; zero takes the sprite's own size
  float fill_x = 1.0f;

  Vec2 drawn_size(const SpriteLibrary& lib) const;
  Rect world_bounds() const override;
  void draw(DrawContext& ctx) const override;

 private:
  mutable Vec2 last_size_{1, 1};
};
template <>
struct ComponentKind<SpriteRenderer> {
  static constexpr uint8_t bit = kKindSprite;
};

class LineRenderer : public Renderable {
 public:
  std::string_view type_name() const override { return "LineRenderer"; }
  Vec2 a, b;  // world points
  float width = 4.0f;  // world units
  Color color;
  Rect world_bounds() const override;
  void draw(DrawContext& ctx) const override;
};

}  // namespace core
