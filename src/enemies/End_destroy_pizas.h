#pragma once
// On a shatter's container: once switched on, destroys the container and its fragments 5 s later.
#include "core/object.h"

class End_destroy_pizas : public core::Component {
 public:
  std::string_view type_name() const override { return "End_destroy_pizas"; }
  void start() override;
};
