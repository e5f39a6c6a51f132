#include "screens/TUTORIAL_CONTROLLER.h"

#include "audio/SOUND_CONTROLLER.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/tween.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "save/ManagerSave.h"

TUTORIAL_CONTROLLER* TUTORIAL_CONTROLLER::instance = nullptr;

void TUTORIAL_CONTROLLER::awake() { instance = this; }

TUTORIAL_CONTROLLER::~TUTORIAL_CONTROLLER() {
  if (instance == this) instance = nullptr;
}

void TUTORIAL_CONTROLLER::MoveTower() {
  if (lc_data::instance->maxLevel < 5) return;
  // A call while the hint shows (the play action and the level start call it one after the
  // other) would stack a second end on the first and cut the hint short.
  if (dragtower && dragtower->active_self()) return;
  Avances_data& av = *Avances_data::instance;
  if (spr_up) spr_up->set_enabled(true);
  if (up) up->set_enabled(true);
  if (!av.TUTORIAL_MOVEUP) {
    ManagerSave::Guardar("avances", &av);
    return;
  }
  SOUND_CONTROLLER::instance->ActivateSonido("notify", 1.0f);
  if (mano && Position_towerup) {
    mano->set_active(true);
    mano->set_parent(Position_towerup);
    mano->set_local_position({0, 0});
    mano->set_local_rotation(0);
  }
  if (dragtower) {
    dragtower->set_active(true);
    dragtower->set_local_scale(0.0f);
    core::tween::scale(*dragtower, 1.0f, 0.25).set_delay(0.25);
    core::tween::scale(*dragtower, 0.0f, 0.25).set_delay(8.0);
  }
  invoke("EndTutoTower", 8.25, [this] { EndTutoTower(); });
}

void TUTORIAL_CONTROLLER::EndTutoTower() {
  if (dragtower) dragtower->set_active(false);
}

void TUTORIAL_CONTROLLER::UpdateMano(bool) {}
void TUTORIAL_CONTROLLER::StartedHand() {}
void TUTORIAL_CONTROLLER::TutoRuleta() {}
void TUTORIAL_CONTROLLER::TutoRopa() {}
void TUTORIAL_CONTROLLER::TutoSkill() {}
void TUTORIAL_CONTROLLER::desactivetutos() {}

void TUTORIAL_CONTROLLER::TutoStart() {}
