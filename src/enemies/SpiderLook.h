#pragma once
// The spider's picture: it hangs on a silk thread from the top of the view, crouches just before
// it leaps, sweeps its legs back in the leap and sprawls after it; the thread snaps at the leap.
#include "core/object.h"
#include "core/renderable.h"

class aracnide;

class SpiderLook : public core::Component {
 public:
  std::string_view type_name() const override { return "SpiderLook"; }
  // How long before its leap the spider crouches, seconds.
  static constexpr double kCrouch = 0.45;

  aracnide* spider = nullptr;
  core::SpriteRenderer* body = nullptr;
  core::LineRenderer* thread = nullptr;
  core::SpriteId hang = core::kNoSprite, crouch = core::kNoSprite, leap = core::kNoSprite;
  float thread_top = 600;  // world y the thread hangs from

  void update() override;

 private:
  float t_ = 0;
};
