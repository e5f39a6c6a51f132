#pragma once
// The guided first steps: a pointing hand from the title to the first battle, an aiming hand in
// it, one-time hints on the shop's tabs and the tower control's hint. Every hint is a picture
// only: it takes no touches, so whatever it points at stays usable, and so does everything else.
#include <string>
#include <vector>

#include "core/object.h"

namespace core {
class SpriteRenderer;
class BoxCollider;
}  // namespace core

class TUTORIAL_CONTROLLER : public core::Component {
 public:
  std::string_view type_name() const override { return "TUTORIAL_CONTROLLER"; }
  static TUTORIAL_CONTROLLER* instance;

  core::GameObject* tuto_ropa_0 = nullptr;  // the two hint bubbles of the hats tab
  core::GameObject* tuto_ropa_1 = nullptr;
  core::GameObject* tuto_skill = nullptr;   // the hint bubble of the skills tab
  core::GameObject* tuto_ruleta = nullptr;  // the hint bubble of the roulette tab
  core::GameObject* hand_rul = nullptr;     // the pointing hand of the roulette tab
  core::GameObject* hand_item = nullptr;    // the pointing hand of the hats tab
  std::vector<core::GameObject*> positions;  // the first-level hand's anchors, in step order
  int number = 0;                            // the hand's step
  core::GameObject* mano = nullptr;          // the pointing hand; it follows the anchor it points at
  core::GameObject* Ani_Mano = nullptr;      // the aiming hand of the first battle
  core::GameObject* Position_towerup = nullptr;  // the anchor of the tower control
  core::GameObject* dragtower = nullptr;         // the hint that shows how to drag the tower
  core::SpriteRenderer* spr_up = nullptr;        // the tower control's picture
  core::BoxCollider* up = nullptr;               // the tower control's touch area

  // What the hand points at while a player can see it there (a button's name), else empty.
  std::string target;

  void awake() override;
  void start() override;
  ~TUTORIAL_CONTROLLER() override;

  void TutoStart();
  void UpdateMano(bool button);
  void UpdatePasosHand();
  void StartedHand();
  void MoveTower();
  void EndTutoTower();
  void TutoRopa();
  void TutoSkill();
  void TutoRuleta();
  void desactivetutos();

  // The anchor `mano` points at and follows.
  core::GameObject* anchor() const { return anchor_; }
  void point_at(core::GameObject* anchor);

  template <class V>
  void fields(V& v) {
    v("number", number);
    v("target", target);
  }

 private:
  core::GameObject* position(int step) const;
  void SoundNotify();
  void bubble(core::GameObject* o, double show_at, double hide_at);
  void hide(std::initializer_list<core::GameObject*> objects);
  void close_hint();

  core::GameObject* anchor_ = nullptr;
};
