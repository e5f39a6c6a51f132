#include "levelmap/BACKGROUND_CHANGE.h"

#include "battle/GameController.h"
#include "core/engine.h"

BACKGROUND_CHANGE* BACKGROUND_CHANGE::instance = nullptr;

void BACKGROUND_CHANGE::start() { instance = this; }

BACKGROUND_CHANGE::~BACKGROUND_CHANGE() {
  if (instance == this) instance = nullptr;
}

void BACKGROUND_CHANGE::updateMapOutCode(int mapcount) {
  // After the last level the level number is 161, one past the table: nothing changes there.
  if (mapcount < 0 || size_t(mapcount) >= change.size() || size_t(mapcount) >= backgrounds.size()) return;
  if (change[size_t(mapcount)]) set_back(backgrounds[size_t(mapcount)]);
}

void BACKGROUND_CHANGE::NEXT_BACKGROUND() { updateMapOutCode(GameController::instance->level); }

namespace {

// Keeps the bottom edge of a layer where it was when its picture changes size or pivot.
void keep_bottom(core::SpriteRenderer& r, const core::SpriteLibrary& lib, core::SpriteId to) {
  core::GameObject& o = r.game_object();
  core::Vec2 p = o.position();
  if (r.sprite != core::kNoSprite) {
    const core::Sprite& old = lib.get(r.sprite);
    p.y -= (1.0f - old.pivot.y) * old.size_units().y * o.lossy_scale().y;
  }
  const core::Sprite& now = lib.get(to);
  p.y += (1.0f - now.pivot.y) * now.size_units().y * o.lossy_scale().y;
  o.set_position(p);
  r.sprite = to;
}

}  // namespace

void BACKGROUND_CHANGE::set_back(core::SpriteId sky) {
  if (!back || sky == core::kNoSprite) return;
  const core::SpriteLibrary& lib = engine().sprites();
  back->sprite = sky;
  // "bg.<k>.sky" names the set of the other layers.
  std::string name = lib.get(sky).name;
  std::string set = name.size() > 4 && name.ends_with(".sky") ? name.substr(0, name.size() - 4) : name;
  auto find = [&](const std::string& suffix) { return lib.find(set + "." + suffix); };
  if (far) {
    if (core::SpriteId id = find("far"); id != core::kNoSprite) keep_bottom(*far, lib, id);
  }
  if (ground) {
    if (core::SpriteId id = find("ground"); id != core::kNoSprite) ground->sprite = id;
  }
  for (size_t i = 0; i < props.size(); ++i) {
    core::SpriteId id = find("prop." + std::to_string(i + 1));
    if (id == core::kNoSprite) continue;
    props[i]->sprite = id;
    // A prop drawn about its centre (a cloud, a floating rock) flies; the others stand.
    bool flies = lib.get(id).pivot.y < 0.75f;
    core::GameObject& o = props[i]->game_object();
    if (i < prop_stand_spots.size() && i < prop_fly_spots.size())
      o.set_position(flies ? prop_fly_spots[i] : prop_stand_spots[i]);
    o.layer = flies ? -95 : -85;
  }
}
