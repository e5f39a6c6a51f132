#pragma once
// The HUD's boss panel: while a boss fights, how many of its weak points are left, as a count
// and as a row of targets that go dark one by one.
#include <vector>

#include "core/object.h"
#include "core/ui.h"

class BossProgress : public core::Component {
 public:
  std::string_view type_name() const override { return "BossProgress"; }
  core::GameObject* panel = nullptr;
  core::UiText* text = nullptr;
  std::vector<core::UiImage*> pips;  // one per weak point, up to the most a boss has

  void update() override;
};
