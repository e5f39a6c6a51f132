#pragma once
// A short line shown over everything for a few seconds: what the platform cannot do.
#include <string>

#include "core/object.h"
#include "core/ui.h"

class Notice : public core::Component {
 public:
  std::string_view type_name() const override { return "Notice"; }
  static Notice* instance;
  core::GameObject* box = nullptr;  // shown while the notice is up
  core::UiText* text = nullptr;
  double seconds = 3.0;

  void awake() override { instance = this; }
  ~Notice() override;
  void Show(const std::string& line);
};
