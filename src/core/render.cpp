#include "core/render.h"

namespace core {

namespace {
// Pixels made elsewhere, only into a dropped picture of the same size: a replaced sprite keeps
// its new pixels.
bool fill_dropped(Image& into, Image& img) {
  if (!into.pixels.empty() || into.empty() || into.width != img.width || into.height != img.height) return false;
  into.pixels = std::move(img.pixels);
  into.edges_bled = img.edges_bled;
  return true;
}
}  // namespace

SpriteId SpriteLibrary::add(Sprite sprite) {
  ++revision_;
  if (auto it = by_name_.find(sprite.name); it != by_name_.end()) {
    // Same name: replace in place so ids already handed out keep pointing at it.
    *sprites_[size_t(it->second)] = std::move(sprite);
    revisions_[size_t(it->second)] = revision_;
    return it->second;
  }
  SpriteId id = SpriteId(sprites_.size());
  by_name_.emplace(sprite.name, id);
  sprites_.push_back(std::make_unique<Sprite>(std::move(sprite)));
  revisions_.push_back(revision_);
  return id;
}

void SpriteLibrary::take_all(SpriteLibrary& from) {
  for (auto& sp : from.sprites_) add(std::move(*sp));
  from.sprites_.clear();
  from.by_name_.clear();
  from.revisions_.clear();
}

void SpriteLibrary::drop_pixels(SpriteId id) {
  if (!remaker_ || id < 0 || size_t(id) >= sprites_.size()) return;
  Image& img = sprites_[size_t(id)]->image;
  std::vector<Color>().swap(img.pixels);
  img.edges_bled = false;  // what comes back is drawn afresh
}

void SpriteLibrary::bleed_edges() {
  for (auto& s : sprites_)
    if (!s->image.edges_bled) bleed_edges_in_place(s->image);
}

bool SpriteLibrary::fill_pixels(SpriteId id, Image& img) {
  return id >= 0 && size_t(id) < sprites_.size() && fill_dropped(sprites_[size_t(id)]->image, img);
}

void SpriteLibrary::fill_into(SpriteLibrary& to) {
  for (auto& sp : sprites_) to.fill_pixels(to.find(sp->name), sp->image);
  *this = SpriteLibrary();
}

void SpriteLibrary::keep_sizes_only() {
  for (auto& sp : sprites_) {
    std::vector<Color>().swap(sp->image.pixels);
    sp->image.edges_bled = false;
  }
}

bool SpriteLibrary::dropped(SpriteId id) const {
  const Image& img = get(id).image;
  return img.pixels.empty() && !img.empty();
}

const Image& SpriteLibrary::pixels(SpriteId id) const {
  Sprite& sp = *sprites_.at(size_t(id));
  if (dropped(id) && remaker_) {
    for (auto& [name, img] : remaker_(sp.name)) {
      auto it = by_name_.find(name);
      if (it == by_name_.end()) continue;
      fill_dropped(sprites_[size_t(it->second)]->image, img);
    }
  }
  return sp.image;
}

SpriteId SpriteLibrary::find(std::string_view name) const {
  // Heterogeneous lookup on unordered_map needs a transparent hash; names are short, so copy.
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? kNoSprite : it->second;
}

}  // namespace core
