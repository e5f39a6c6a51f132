#pragma once
#include "core/object.h"

namespace core {
class SpriteRenderer;
class BoxCollider;
}  // namespace core

// The tower hint is built; the other hints are filled in when the tutorial lands.
class TUTORIAL_CONTROLLER : public core::Component {
 public:
  std::string_view type_name() const override { return "TUTORIAL_CONTROLLER"; }
  static TUTORIAL_CONTROLLER* instance;
  core::GameObject* mano = nullptr;              // the pointing hand
  core::GameObject* Position_towerup = nullptr;  // the anchor of the tower control
  core::GameObject* dragtower = nullptr;         // the hint that shows how to drag the tower
  core::SpriteRenderer* spr_up = nullptr;        // the tower control's picture
  core::BoxCollider* up = nullptr;               // the tower control's touch area
  core::GameObject* hand_item = nullptr;          // the pointing hand of the hats tab
  core::GameObject* hand_rul = nullptr;           // the pointing hand of the roulette's spin button
  void awake() override;
  ~TUTORIAL_CONTROLLER() override;
  void MoveTower();
  void EndTutoTower();
  void TutoStart();
  void UpdateMano(bool on);
  void StartedHand();
  void TutoRuleta();
  void TutoRopa();
  void TutoSkill();
  void desactivetutos();
};
