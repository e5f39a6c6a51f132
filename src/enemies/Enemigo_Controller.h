#pragma once
#include "core/object.h"

// Filled in when foot soldiers land.
class Enemigo_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Enemigo_Controller"; }
  core::GameObject* PosPiso = nullptr;
  core::Vec2 colpos{};
  void DanoHead(int daño);
  void DanoBody(int daño, bool fire);
};
