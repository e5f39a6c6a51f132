#pragma once
#include "core/object.h"

// Filled in when missions land.
class MisionComponets : public core::Component {
 public:
  std::string_view type_name() const override { return "MisionComponets"; }
  static MisionComponets* instance;
  void awake() override;
  ~MisionComponets() override;
  void DesAvisar();
  void set_kill_enemy();
  void set_kill_bird();
  void set_kill_aracnide();
  void set_kill_tank();
};
