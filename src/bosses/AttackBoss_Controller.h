#pragma once
#include "core/object.h"

// Filled in when bosses land.
class AttackBoss_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "AttackBoss_Controller"; }
  static AttackBoss_Controller* instance;
  void awake() override;
  ~AttackBoss_Controller() override;
  void CANCELARTODO();
};
