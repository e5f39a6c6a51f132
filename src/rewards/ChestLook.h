#pragma once
// A chest display: closed with its prize shown above it while it waits; opened, with the claim
// button gone, once its animator's "cofre_active" is set.
#include "core/animator.h"
#include "core/object.h"
#include "core/ui.h"

class ChestLook : public core::Component {
 public:
  std::string_view type_name() const override { return "ChestLook"; }
  core::Animator* anim = nullptr;
  core::UiImage* chest = nullptr;
  core::SpriteId closed = core::kNoSprite, opened = core::kNoSprite;
  core::GameObject* claim = nullptr;  // the claim button (or buttons), gone once the chest opens
  core::GameObject* prize = nullptr;  // the prize picture, popped in when the chest shows

  void on_enable() override;
  void update() override;

 private:
  void show_open(bool open);
  bool open_ = false;
};
