#pragma once
// The tower's floor, which the player drags up and down during a battle; the hero stands on it
// and cannot aim while it moves.
#include "core/math.h"
#include "core/object.h"

class PISO_CONTROLLER : public core::Component {
 public:
  std::string_view type_name() const override { return "PISO_CONTROLLER"; }
  // The highest the floor goes, world units.
  static constexpr float kTopY = 30.0f;

  bool activo = false;     // a floor drag is under way
  core::Vec2 InitPos{};    // pointer, screen units, at the previous drag step
  core::Vec2 EndPos{};     // pointer at the current drag step
  float AgreeY = 0;        // vertical pointer movement of the current step
  core::Vec2 LimitPos{};   // the floor's own position when it starts: its lowest

  void start() override;
  void on_pointer_down(const core::Pointer& p) override;
  void on_pointer_drag(const core::Pointer& p) override;
  void on_pointer_up(const core::Pointer& p) override;

  template <class V>
  void fields(V& v) {
    v("activo", activo);
    v("AgreeY", AgreeY);
  }

 private:
  // The floor ignores touches during the mini-boss's dialogue, outside a battle and in pause.
  static bool ignored();
};
