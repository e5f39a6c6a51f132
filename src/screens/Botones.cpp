#include "screens/Botones.h"

#include "audio/SOUND_CONTROLLER.h"
#include "hero/New_Player_Controller.h"

Botones* Botones::instance = nullptr;

void Botones::awake() { instance = this; }

Botones::~Botones() {
  if (instance == this) instance = nullptr;
}

// Filled in when the menus land.
void Botones::PointDown() {}
void Botones::PointUp() {}
void Botones::ActivateAfterSkill() {}
void Botones::info_coin_active() {}

void Botones::CambiarCancionDesdeOtroScript(int setear) {
  start_sequence(SOUND_CONTROLLER::instance->ChangeMusic(setear));
}
