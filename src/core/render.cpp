#include "core/render.h"

namespace core {

SpriteId SpriteLibrary::add(Sprite sprite) {
  ++revision_;
  if (auto it = by_name_.find(sprite.name); it != by_name_.end()) {
    // Same name: replace in place so ids already handed out keep pointing at it.
    *sprites_[size_t(it->second)] = std::move(sprite);
    return it->second;
  }
  SpriteId id = SpriteId(sprites_.size());
  by_name_.emplace(sprite.name, id);
  sprites_.push_back(std::make_unique<Sprite>(std::move(sprite)));
  return id;
}

SpriteId SpriteLibrary::find(std::string_view name) const {
  // Heterogeneous lookup on unordered_map needs a transparent hash; names are short, so copy.
  auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? kNoSprite : it->second;
}

}  // namespace core
