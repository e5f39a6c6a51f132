#pragma once
#include "core/object.h"

// Filled in when boss projectiles land.
class ShootBoss : public core::Component {
 public:
  std::string_view type_name() const override { return "ShootBoss"; }
  void Aguantando();
};
