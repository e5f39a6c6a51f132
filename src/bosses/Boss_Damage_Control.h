#pragma once
#include "core/object.h"

// Filled in when bosses land.
class Boss_Damage_Control : public core::Component {
 public:
  std::string_view type_name() const override { return "Boss_Damage_Control"; }
  bool clone = false;
};
