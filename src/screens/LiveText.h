#pragma once
// A caption that shows a value read every frame (a level's par beside the shot counter).
#include <functional>
#include <string>

#include "core/object.h"

class LiveText : public core::Component {
 public:
  std::string_view type_name() const override { return "LiveText"; }

  std::function<std::string()> source;

  void on_enable() override { update(); }
  void update() override;
};
