#pragma once
// Keeps a UI decoration as clear as the element it sits on (an icon on a button, a caption on a
// banner), so that it fades in and out with it.
#include "core/object.h"

class AlphaFollow : public core::Component {
 public:
  std::string_view type_name() const override { return "AlphaFollow"; }

  core::GameObject* source = nullptr;

  void on_enable() override { update(); }
  void update() override;
};
