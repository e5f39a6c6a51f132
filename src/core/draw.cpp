#include "core/draw.h"

#include <algorithm>

#include "core/camera.h"
#include "core/renderable.h"
#include "core/scene.h"
#include "core/ui.h"

namespace core {
namespace {

// The walks below hand each object its parent's frame: an object without a rect lays its
// children out in the frame it was given, a canvas in the whole canvas.
UiRect::Frame frame_of(const GameObject* o, const UiRect* rect, const UiRect::Frame& parent) {
  if (rect) return rect->frame_in(parent);
  if (o->get_component<UiCanvas>()) return UiRect::canvas_frame();
  return parent;
}

void collect_from(GameObject* o, const UiRect::Frame& parent, std::vector<UiElement>& out) {
  if (!o->active_self() || o->destroyed()) return;
  const UiRect* rect = o->get_component<UiRect>();
  const UiRect::Frame f = frame_of(o, rect, parent);
  if (rect) out.push_back({o, UiRect::canvas_rect(f)});
  for (GameObject* ch : o->children()) collect_from(ch, f, out);
}

void canvases(const Scene& scene, std::vector<GameObject*>& roots) {
  scene.active_canvases(roots);
  // By canvas order, equals in object order: an insertion sort, stable and with no buffer to
  // allocate for the handful of canvases a scene has (hit tests run many times a frame). Each
  // order is looked up once, not at every comparison.
  thread_local std::vector<int> orders;
  orders.clear();
  for (const GameObject* o : roots) orders.push_back(o->get_component<UiCanvas>()->order);
  // The element in hand is held aside while the larger ones shift up: swapping pairs made the
  // compiler write one order and read it straight back with its neighbour, a stall every step.
  for (size_t i = 1; i < roots.size(); ++i) {
    GameObject* o = roots[i];
    const int order = orders[i];
    size_t j = i;
    for (; j > 0 && order < orders[j - 1]; --j) {
      roots[j] = roots[j - 1];
      orders[j] = orders[j - 1];
    }
    roots[j] = o;
    orders[j] = order;
  }
}

std::vector<GameObject*> canvases(const Scene& scene) {
  std::vector<GameObject*> roots;
  canvases(scene, roots);
  return roots;
}

// The walk of collect_from backwards: children last drawn first, then the object itself.
GameObject* hit_from(GameObject* o, const UiRect::Frame& parent, Vec2 canvas) {
  if (!o->active_self() || o->destroyed()) return nullptr;
  // This runs on every active UI object for every hit test: the object's own kind bits say what
  // it holds, and only the components that can take the touch are looked at.
  const uint8_t kinds = o->kind_bits();
  const auto& children = o->children();
  // Most of the tree is leaves that take no touch: no frame to lay out for those.
  if (children.empty() && (!(kinds & kKindRect) || !(kinds & (kKindImage | kKindText)))) return nullptr;
  const UiRect* rect = o->get_component<UiRect>();
  bool touch = false;
  if (rect) {
    const UiImage* image = o->get_component<UiImage>();
    const UiText* text = o->get_component<UiText>();
    touch = (image && image->enabled() && image->raycast_target) || (text && text->enabled() && text->raycast_target);
  }
  if (children.empty() && !touch) return nullptr;
  const UiRect::Frame f = rect ? rect->frame_in(parent) : (kinds & kKindCanvas) ? UiRect::canvas_frame() : parent;
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (GameObject* hit = hit_from(*it, f, canvas)) return hit;
  if (touch && UiRect::canvas_rect(f).contains(canvas)) return o;
  return nullptr;
}

Color dim(Color c) { return Color(uint8_t(c.r * 0.55f + 60), uint8_t(c.g * 0.55f + 60), uint8_t(c.b * 0.55f + 60), c.a); }

struct UiDrawState {
  float press_shift = 0;
  bool disabled = false;
};

void draw_ui_object(const GameObject* o, const UiRect::Frame& parent, const SpriteLibrary& sprites, DrawList& list,
                    UiDrawState st) {
  if (o->destroyed() || !o->active_self()) return;
  auto* rect = o->get_component<UiRect>();
  const UiRect::Frame f = frame_of(o, rect, parent);
  if (auto* b = o->get_component<UiButton>(); b && b->enabled()) {
    if (b->pressed()) st.press_shift += b->press_offset;
    if (b->disabled_look || !b->interactable) st.disabled = true;
  }
  if (rect) {
    Rect r = UiRect::canvas_rect(f);
    r.y += st.press_shift;
    Vec2 sc = f.scale;
    if (auto* img = o->get_component<UiImage>(); img && img->enabled() && img->color.a > 0) {
      DrawQuad q;
      q.sprite = img->sprite;
      auto* b = o->get_component<UiButton>();
      if (b && b->enabled()) {
        if (st.disabled && b->disabled_sprite != kNoSprite) q.sprite = b->disabled_sprite;
        else if (b->pressed() && b->pressed_sprite != kNoSprite) q.sprite = b->pressed_sprite;
      }
      q.center = r.center();
      q.size = {r.w, r.h};
      if (img->preserve_aspect && q.sprite >= 0 && size_t(q.sprite) < sprites.size()) {
        Vec2 n = sprites.get(q.sprite).size_units();
        if (n.x > 0 && n.y > 0) {
          float k = std::min(r.w / n.x, r.h / n.y);
          q.size = {n.x * k, n.y * k};
        }
      }
      q.tint = st.disabled && !(b && b->disabled_sprite != kNoSprite) ? dim(img->color) : img->color;
      q.fill_x = img->fill_amount;
      q.slice_scale = img->slice_scale * std::min(std::fabs(sc.x), std::fabs(sc.y));
      q.rotation_deg = img->rotation + o->local_rotation();
      list.commands.emplace_back(std::move(q));
    }
    if (auto* t = o->get_component<UiText>(); t && t->enabled() && !t->text.empty() && t->color.a > 0) {
      DrawText d;
      d.text = t->text;
      float k = std::fabs(sc.y);
      d.size = t->font_size * k;
      d.color = st.disabled ? dim(t->color) : t->color;
      d.outline = t->outline_color;
      d.outline_width = t->outline_width * k;
      d.h_align = t->h_align;
      d.v_align = t->v_align;
      d.bold = t->bold;
      d.max_width = t->wrap ? r.w : 0;
      float x = t->h_align == Align::Start ? r.x : t->h_align == Align::End ? r.x + r.w : r.x + r.w * 0.5f;
      float y = t->v_align == Align::Start ? r.y : t->v_align == Align::End ? r.y + r.h : r.y + r.h * 0.5f;
      d.pos = {x, y};
      list.commands.emplace_back(std::move(d));
    }
  }
  for (const GameObject* ch : o->children()) draw_ui_object(ch, f, sprites, list, st);
}

}  // namespace

void collect_ui(const Scene& scene, std::vector<UiElement>& out) {
  out.clear();
  for (GameObject* root : canvases(scene)) collect_from(root, UiRect::canvas_frame(), out);
}

void collect_ui_buttons_named(const Scene& scene, std::string_view name, std::vector<UiElement>& out) {
  out.clear();
  std::vector<GameObject*> found;
  scene.for_each_button([&](const Component& b) {
    GameObject& o = b.game_object();
    if (o.name() == name && !o.destroyed() && std::find(found.begin(), found.end(), &o) == found.end()) found.push_back(&o);
  });
  if (found.empty()) return;
  // One button under exactly one canvas is where the walk would find it; anything else (two of
  // that name, canvases inside canvases) takes the walk itself, for its order and repeats.
  int canvases_above = 0;
  for (const GameObject* p = found[0]; p; p = p->parent())
    for (auto& c : p->components()) canvases_above += (c->kind_bits() & kKindCanvas) != 0;
  if (found.size() == 1 && canvases_above == 1) {
    if (auto* r = found[0]->get_component<UiRect>()) out.push_back({found[0], r->canvas_rect()});
    return;
  }
  std::vector<UiElement> all;
  collect_ui(scene, all);
  for (auto& el : all)
    if (auto* b = el.object->get_component<UiButton>(); b && b->enabled() && el.object->name() == name) out.push_back(el);
}

GameObject* ui_hit(const Scene& scene, Vec2 canvas) {
  // Kept between calls: the tutorial's hands test a hit every frame.
  thread_local std::vector<GameObject*> roots;
  canvases(scene, roots);
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (GameObject* hit = hit_from(*it, UiRect::canvas_frame(), canvas)) return hit;
  return nullptr;
}

GameObject* ui_event_target(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    if (auto* b = o->get_component<UiButton>(); b && b->enabled()) return o;
  return hit;
}

void draw_scene(const Scene& scene, const SpriteLibrary& sprites, DrawList& list) {
  list.commands.clear();
  const Camera* cam = scene.main_camera();
  if (cam) {
    list.clear = cam->background;
    struct Item {
      int layer, order;
      uint64_t idx;
      const Renderable* r;
    };
    std::vector<Item> items;
    scene.for_each_renderable([&](const Component& c) {
      const auto& r = static_cast<const Renderable&>(c);
      items.push_back({c.game_object().layer, r.sorting_order, r.creation_index(), &r});
    });
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      return a.idx < b.idx;
    });
    DrawList& l = list;
    DrawContext ctx{l, *cam, sprites};
    for (auto& it : items) it.r->draw(ctx);
  }
  for (GameObject* root : canvases(scene)) draw_ui_object(root, UiRect::canvas_frame(), sprites, list, {});
}

}  // namespace core
