#include "rewards/Ruleta_Controller.h"

Ruleta_Controller* Ruleta_Controller::instance = nullptr;

void Ruleta_Controller::start() { instance = this; }

Ruleta_Controller::~Ruleta_Controller() {
  if (instance == this) instance = nullptr;
}

void Ruleta_Controller::SetRandomSkill() {}
void Ruleta_Controller::Ads_Activar_Ruleta() {}
void Ruleta_Controller::WacthAdRandomSkill() {}

void Ruleta_Controller::init_anim_tienda() {
  if (dontrepeatani) return;
  if (WIN_PLAYER_UI) WIN_PLAYER_UI->set_trigger("SHOP");
  dontrepeatani = true;
  invoke("restartanitienda", 1.0, [this] { dontrepeatani = false; });
}

void Ruleta_Controller::reset_anim_tienda() {
  invoke("init_anim_tienda", 1.0, [this] { init_anim_tienda(); });
}
