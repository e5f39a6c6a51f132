#pragma once
// Keeps a decoration as clear as the element it sits on, so it fades in and out with it.
#include "core/object.h"

class AlphaFollow : public core::Component {
 public:
  std::string_view type_name() const override { return "AlphaFollow"; }
  core::GameObject* source = nullptr;
  void update() override;
};
