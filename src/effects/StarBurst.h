#pragma once
// A star's burst: a golden ring and sparks flying out, each time the object becomes active.
#include "core/object.h"

class StarBurst : public core::Component {
 public:
  std::string_view type_name() const override { return "StarBurst"; }
  void on_enable() override;
  // A stopped burst leaves nothing behind to resume later.
  void on_disable() override;
};
