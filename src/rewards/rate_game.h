#pragma once
// The rating panel: offered after the levels marked for it until the player has rated; any
// number of stars opens the store page, and closing after rating pays a free-coins gift.
#include <vector>

#include "core/object.h"
#include "core/ui.h"

class rate_game : public core::Component {
 public:
  std::string_view type_name() const override { return "rate_game"; }

  core::GameObject* RATEUS = nullptr;            // the panel
  std::vector<core::GameObject*> starts;         // the stars, in order
  core::UiImage* panel_fade = nullptr;           // the darkening behind the panel
  core::GameObject* Cuadro = nullptr;            // the sliding box

  static constexpr float kAwayY = -590;  // the box's place below the canvas

  void ActiveRatePanel();
  void opening(int count);
  void DeleteRatePanel();
  void End();
};
