#pragma once
#include <string>

#include "core/object.h"

// Filled in when the skills land.
class skills_variables : public core::Component {
 public:
  std::string_view type_name() const override { return "skills_variables"; }
  static skills_variables* instance;
  std::string coin_particle_compra;  // the coin effect of a purchase
  void awake() override;
  ~skills_variables() override;
};
