#pragma once
// A shop icon that cycles through its first three pictures, one every 2 s while it is shown.
#include <vector>

#include "core/object.h"
#include "core/render.h"
#include "core/ui.h"

class img_items : public core::Component {
 public:
  std::string_view type_name() const override { return "img_items"; }
  core::UiImage* icon = nullptr;
  std::vector<core::SpriteId> items;  // at least three
  int i = 0;                          // the next picture
  void on_enable() override;
  void Change();
};
