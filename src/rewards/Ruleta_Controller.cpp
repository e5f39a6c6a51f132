#include "rewards/Ruleta_Controller.h"

Ruleta_Controller* Ruleta_Controller::instance = nullptr;

void Ruleta_Controller::start() { instance = this; }

Ruleta_Controller::~Ruleta_Controller() {
  if (instance == this) instance = nullptr;
}

void Ruleta_Controller::SetRandomSkill() {}
void Ruleta_Controller::Ads_Activar_Ruleta() {}
void Ruleta_Controller::WacthAdRandomSkill() {}
