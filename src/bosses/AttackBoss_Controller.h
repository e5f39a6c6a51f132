#pragma once
// The boss's five attack patterns. Each is a timed sequence that the boss controller (or the
// mini-boss) starts on itself: a one-second wind-up, then its shots, then it lets the boss
// controller time the next one.
#include <string>
#include <vector>

#include "core/math.h"
#include "core/object.h"
#include "core/sequence.h"

class PISO_CONTROLLER;

class AttackBoss_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "AttackBoss_Controller"; }
  // The floor height under which a spike row rises from the ground; above it, it hangs from the top.
  static constexpr float kHighFloor = -68.0f;
  static constexpr int kSpikes = 12;
  static constexpr float kSpikeStep = 100.0f;
  static constexpr float kDustCeiling = 515.0f;  // just inside the top of the view

  PISO_CONTROLLER* pc_player = nullptr;
  std::string Piedra;
  std::string Pua;
  core::GameObject* Pos_De_Back = nullptr;
  core::GameObject* Pos_De_Up = nullptr;
  core::GameObject* Derecho = nullptr;
  core::GameObject* derecho_top = nullptr;
  std::vector<std::string> chosse_bala;
  bool invertir = false;
  bool _death = false;
  // The dust that marks, during the wind-up, where each spike of the coming row will stand.
  std::string dust;

  static AttackBoss_Controller* instance;
  void awake() override;
  ~AttackBoss_Controller() override;

  core::Sequence shot_top();
  core::Sequence shot_bounce();
  core::Sequence shot_pua();
  core::Sequence shot_top_multiply();
  core::Sequence shot_bounce_multiply();
  core::Sequence volley(bool bounce);
  void CANCELARTODO();

  template <class V>
  void fields(V& v) {
    v("invertir", invertir);
    v("_death", _death);
  }

 private:
  core::Vec2 pos_sadness{};
  core::Vec2 above_the_field();
  // The multiply template to throw, or none when the list is empty.
  const std::string* any_multiply();
  void end_pattern();
  void choose_row();
};
