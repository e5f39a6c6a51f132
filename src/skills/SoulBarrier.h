#pragma once
#include "core/object.h"

// Filled in when the soul barrier lands.
class SoulBarrier : public core::Component {
 public:
  std::string_view type_name() const override { return "SoulBarrier"; }
  void desapear();
};
