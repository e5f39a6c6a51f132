#pragma once
#include "core/object.h"

// Filled in when tutorial lands.
class TUTORIAL_CONTROLLER : public core::Component {
 public:
  std::string_view type_name() const override { return "TUTORIAL_CONTROLLER"; }
  static TUTORIAL_CONTROLLER* instance;
  core::GameObject* mano = nullptr;
  core::GameObject* hand_item = nullptr;  // the pointing hand of the hats tab
  void awake() override;
  ~TUTORIAL_CONTROLLER() override;
  void MoveTower();
  void TutoStart();
  void UpdateMano(bool on);
  void StartedHand();
  void TutoRuleta();
  void TutoRopa();
  void TutoSkill();
  void desactivetutos();
};
