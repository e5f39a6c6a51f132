#pragma once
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
};
