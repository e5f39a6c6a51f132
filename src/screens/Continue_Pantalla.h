#pragma once
#include "core/object.h"
#include "core/sequence.h"

// Filled in when the continue screen lands.
class Continue_Pantalla : public core::Component {
 public:
  std::string_view type_name() const override { return "Continue_Pantalla"; }
  static Continue_Pantalla* instance;
  void awake() override;
  ~Continue_Pantalla() override;
  core::Sequence ActivateContinuePantalla();
};
