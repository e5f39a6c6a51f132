/*
 * Drawing turns world positions into canvas commands: points go through the camera, lengths are
 * divided by units_per_canvas(), and the result is appended to the context's list. A sprite's
 * bounds rest on the size its last draw() stored, as world_bounds() gets no sprite library; before
 * a first draw they assume 1 by 1.
 */
#include "core/renderable.h"

#include <algorithm>
#include <cmath>

#include "core/engine.h"

namespace core {

Vec2 SpriteRenderer::drawn_size(const SpriteLibrary& lib) const {
  if (size.x != 0 || size.y != 0) return size;
  if (sprite >= 0 && size_t(sprite) < lib.size()) return lib.get(sprite).size_units();
  return {0, 0};
}

Rect SpriteRenderer::world_bounds() const {
  const GameObject& o = game_object();
  Vec2 s = o.lossy_scale();
  Vec2 sz{std::fabs(last_size_.x * s.x), std::fabs(last_size_.y * s.y)};
  float r = 0.5f * std::sqrt(sz.x * sz.x + sz.y * sz.y);  // generous under rotation
  Vec2 p = o.position();
  return {p.x - r, p.y - r, 2 * r, 2 * r};
}

void SpriteRenderer::draw(DrawContext& ctx) const {
  if (sprite < 0 || size_t(sprite) >= ctx.sprites.size()) return;
  const Sprite& sp = ctx.sprites.get(sprite);
  Vec2 sz = drawn_size(ctx.sprites);
  last_size_ = sz;
  const GameObject& o = game_object();
  Vec2 sc = o.lossy_scale();
  float rot = o.rotation();
  // The pivot is where the object stands; the quad is drawn about its own centre.
  Vec2 piv_off{(0.5f - sp.pivot.x) * sz.x * sc.x, (sp.pivot.y - 0.5f) * sz.y * sc.y};
  // A flip mirrors the image about the pivot, so the centre changes sides: with pivot.x 0 and a
  // width of 2, an offset of 1 becomes -1.
  if (flip_x) piv_off.x = -piv_off.x;
  if (flip_y) piv_off.y = -piv_off.y;
  Vec2 centre_world = o.position() + rotate(piv_off, rot);
  float k = ctx.camera.units_per_canvas();
  DrawQuad q;
  q.sprite = sprite;
  q.center = ctx.camera.world_to_canvas(centre_world);
  q.size = {std::fabs(sz.x * sc.x) / k, std::fabs(sz.y * sc.y) / k};
  q.rotation_deg = rot;
  q.tint = color;
  // The quad's size is absolute, so a negative scale has to show as a flip; flip_x together with a
  // scale of -1 cancels out.
  q.flip_x = flip_x != (sc.x < 0);
  q.flip_y = flip_y != (sc.y < 0);
  q.fill_x = fill_x;
  ctx.list.commands.emplace_back(std::move(q));
}

Rect LineRenderer::world_bounds() const {
  float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  return {x0 - width, y0 - width, std::fabs(a.x - b.x) + 2 * width, std::fabs(a.y - b.y) + 2 * width};
}

void LineRenderer::draw(DrawContext& ctx) const {
  float k = ctx.camera.units_per_canvas();
  ctx.list.commands.emplace_back(DrawLine{ctx.camera.world_to_canvas(a), ctx.camera.world_to_canvas(b), width / k, color});
}

}  // namespace core
