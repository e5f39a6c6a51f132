#include "screens/TUTORIAL_CONTROLLER.h"

#include "audio/SOUND_CONTROLLER.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/tween.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "save/ManagerSave.h"

TUTORIAL_CONTROLLER* TUTORIAL_CONTROLLER::instance = nullptr;

namespace {
// The hint ends on the fifth advance of the hand.
constexpr int kLastAdvance = 4;
constexpr int kHiddenStep = 7;
}  // namespace

void TUTORIAL_CONTROLLER::awake() { instance = this; }

TUTORIAL_CONTROLLER::~TUTORIAL_CONTROLLER() {
  if (instance == this) instance = nullptr;
}

void TUTORIAL_CONTROLLER::start() { point_at(position(number)); }

// The anchor of a step; past the list it is the last anchor, so the hand never points nowhere.
core::GameObject* TUTORIAL_CONTROLLER::position(int step) const {
  if (positions.empty()) return nullptr;
  if (step < 0) step = 0;
  if (size_t(step) >= positions.size()) step = int(positions.size()) - 1;
  return positions[size_t(step)];
}

void TUTORIAL_CONTROLLER::point_at(core::GameObject* anchor) { anchor_ = anchor; }

// ---- the first-level hand ----

void TUTORIAL_CONTROLLER::TutoStart() {
  if (!Avances_data::instance->TUTORIAL_LEVEL) return;
  UpdateMano(false);
  if (mano && Avances_data::instance->TUTORIAL_LEVEL) mano->set_active(true);
}

void TUTORIAL_CONTROLLER::UpdateMano(bool button) {
  Avances_data& av = *Avances_data::instance;
  if (!av.TUTORIAL_LEVEL) return;
  if (number >= kLastAdvance) {
    // The hint is over: the hand neither shows nor moves on.
    if (mano) mano->set_active(false);
    av.TUTORIAL_LEVEL = false;
    return;
  }
  if (!button) return;
  ++number;
  point_at(position(number));
}

void TUTORIAL_CONTROLLER::UpdatePasosHand() {
  if (!Avances_data::instance->TUTORIAL_LEVEL) return;
  UpdateMano(true);
  if (number == kHiddenStep && mano) mano->set_active(false);
}

void TUTORIAL_CONTROLLER::StartedHand() {
  invoke("InitMano", 1.0, [this] {
    if (Ani_Mano) Ani_Mano->set_active(true);
  });
}

// ---- the tower control ----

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
    point_at(Position_towerup);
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

// ---- the shop's hints ----

void TUTORIAL_CONTROLLER::SoundNotify() { SOUND_CONTROLLER::instance->ActivateSonido("notify", 1.0f); }

void TUTORIAL_CONTROLLER::hide(std::initializer_list<core::GameObject*> objects) {
  for (core::GameObject* o : objects)
    if (o) {
      // A hidden bubble stays hidden: its coming grow would bring it back over another tab.
      cancel_invoke("Bubble." + o->name());
      o->set_active(false);
    }
}

// A bubble that grows in at `show_at` and shrinks away at `hide_at`; it is there only between.
void TUTORIAL_CONTROLLER::bubble(core::GameObject* o, double show_at, double hide_at) {
  if (!o) return;
  core::tween::kill(*o);
  o->set_active(false);
  o->set_local_scale(0.0f);
  invoke("Bubble." + o->name(), show_at, [o] { o->set_active(true); });
  core::tween::scale(*o, 1.0f, 0.25).set_delay(show_at);
  core::tween::scale(*o, 0.0f, 0.25).set_delay(hide_at).on_complete([o] { o->set_active(false); });
}

void TUTORIAL_CONTROLLER::close_hint() {
  Avances_data& av = *Avances_data::instance;
  ManagerSave::Guardar("avances", &av);
}

void TUTORIAL_CONTROLLER::TutoRopa() {
  Avances_data& av = *Avances_data::instance;
  if (!av.TUTORIAL_ROPA) return;
  hide({hand_rul, tuto_ruleta, tuto_skill});
  bubble(tuto_ropa_0, 1.0, 6.0);
  bubble(tuto_ropa_1, 2.5, 7.5);
  invoke("SoundNotify", 1.0, [this] { SoundNotify(); });
  invoke("SoundNotify", 2.5, [this] { SoundNotify(); });
  invoke("HandItem", 2.5, [this] {
    if (hand_item) hand_item->set_active(true);
  });
  av.TUTORIAL_ROPA = false;
  close_hint();
}

void TUTORIAL_CONTROLLER::TutoSkill() {
  Avances_data& av = *Avances_data::instance;
  if (!av.TUTORIAL_SKILLS) return;
  hide({hand_rul, hand_item, tuto_ropa_0, tuto_ropa_1, tuto_ruleta});
  bubble(tuto_skill, 1.0, 8.0);
  invoke("SoundNotify", 1.0, [this] { SoundNotify(); });
  av.TUTORIAL_SKILLS = false;
  close_hint();
}

void TUTORIAL_CONTROLLER::TutoRuleta() {
  Avances_data& av = *Avances_data::instance;
  if (!av.TUTORIAL_RULETA) return;
  hide({hand_item, tuto_skill, tuto_ropa_0, tuto_ropa_1});
  bubble(tuto_ruleta, 1.0, 8.0);
  invoke("SoundNotify", 1.0, [this] { SoundNotify(); });
  invoke("HandRuleta", 1.0, [this] {
    if (hand_rul) hand_rul->set_active(true);
  });
  av.TUTORIAL_RULETA = false;
  close_hint();
}

void TUTORIAL_CONTROLLER::desactivetutos() {
  // What a hint still had to show goes with the shop: a hand shown later would float over the
  // title.
  cancel_invoke("SoundNotify");
  cancel_invoke("HandItem");
  cancel_invoke("HandRuleta");
  for (core::GameObject* o : {tuto_ropa_0, tuto_ropa_1, tuto_skill, tuto_ruleta})
    if (o) core::tween::kill(*o);
  hide({tuto_ropa_0, tuto_ropa_1, tuto_skill, tuto_ruleta, hand_rul, hand_item});
}
