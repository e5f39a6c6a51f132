#pragma once
// The panel shared by the pause and the options: one caption, two button groups.
#include "core/object.h"
#include "core/ui.h"

class PAUSE_VAR : public core::Component {
 public:
  std::string_view type_name() const override { return "PAUSE_VAR"; }
  core::UiText* tittle = nullptr;
  core::GameObject* pause_buttons = nullptr;
  core::GameObject* options_buttons = nullptr;
  void ActivePause();
  void DesactivePause();
};
