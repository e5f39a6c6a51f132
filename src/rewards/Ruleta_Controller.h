#pragma once
#include "core/animator.h"
#include "core/object.h"

// Filled in when roulette lands.
class Ruleta_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Ruleta_Controller"; }
  static Ruleta_Controller* instance;
  void start() override;
  ~Ruleta_Controller() override;
  void SetRandomSkill();
  void Ads_Activar_Ruleta();
  void WacthAdRandomSkill();

  // The hero figure of the shop, and its "SHOP" trigger fired at most once a second.
  core::Animator* WIN_PLAYER_UI = nullptr;
  bool dontrepeatani = false;
  void init_anim_tienda();
  void reset_anim_tienda();
};
