#pragma once
#include "core/object.h"

// Filled in when spawn grid lands.
class Intanciate_grid : public core::Component {
 public:
  std::string_view type_name() const override { return "Intanciate_grid"; }
  static Intanciate_grid* instance;
  int enemy_activados = 0;
  void awake() override;
  ~Intanciate_grid() override;
  void DesactivateBooleans();
  void Intance_in_grid();
};
