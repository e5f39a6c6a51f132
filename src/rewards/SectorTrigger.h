#pragma once
// One sector's trigger on the prize wheel: an arc about the sector's middle, turning with the
// wheel. While it is switched on it reports the pointer to its object's Collider_roulette when
// the wheel's turn brings the arc under the pointer.
#include "core/object.h"

class SectorTrigger : public core::Component {
 public:
  std::string_view type_name() const override { return "SectorTrigger"; }
  core::GameObject* wheel = nullptr;    // the turning wheel
  core::GameObject* pointer = nullptr;  // the pointer, tagged "number/0"
  int sector = 0;
  float half_width = 6;  // degrees either side of the sector's middle

  bool on() const { return on_; }
  void set_on(bool on);
  void update() override;

 private:
  bool on_ = false;
  bool inside_ = false;
};
