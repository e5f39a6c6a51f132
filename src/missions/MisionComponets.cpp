/*
 * Drives the mission screen: it shows progress, switches the three tabs, pays claims and slides
 * the notice in and out. The mission state belongs to MisionController and is reached through
 * missions(). A claim passes a plain gift function to claim_basic or claim_level, which check that
 * the mission is ready, pay, update the controller, refresh the rows and store the record. Both
 * instances must be set before start runs, because SetTexts reads the controller and the
 * controller calls back into SetTexts.
 */
#include "missions/MisionComponets.h"

#include <algorithm>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "core/tween.h"
#include "missions/MisionController.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/freecoins.h"
#include "save/ManagerSave.h"
#include "screens/ScreenLock.h"
#include "screens/UIANIMATION.h"

MisionComponets* MisionComponets::instance = nullptr;

namespace {
void show(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
void enable(core::UiImage* i, bool on) {
  if (i) i->set_enabled(on);
}
void sound(const char* name) { SOUND_CONTROLLER::instance->ActivateSonido(name, 1.0f); }
MisionController& missions() { return *MisionController::instance; }

// Text and number, built by appending: g++ 12 warns falsely on chains of string + literal.
std::string progress(const char* caption, int count, int target) {
  std::string s = caption;
  s += std::to_string(count);
  s += "/";
  s += std::to_string(target);
  return s;
}

// An index outside the list or an empty slot is ignored, so a screen with fewer bars still updates
// the others.
void set_bar(const std::vector<core::UiSlider*>& bars, int i, float v) {
  if (i >= 0 && size_t(i) < bars.size() && bars[size_t(i)]) bars[size_t(i)]->set_value(v);
}

// The gifts, as the reward screens hand them out.
void coin_gift() { freecoins::instance->getCoins(); }
void basic_chest() { Ruleta_Controller::instance->SET_GIF_MISION_BASIC(); }
void golden_chest() { Ruleta_Controller::instance->SET_GIF_MISION_MIDDLE(); }
void purple_chest() { Ruleta_Controller::instance->SET_GIF_MISION_MIDDLE_MORADO(); }
// Gives the same draw as the purple chest, because SET_GIF_MISION_PRO forwards to it.
void pro_chest() { Ruleta_Controller::instance->SET_GIF_MISION_PRO(); }
}  // namespace

void MisionComponets::awake() { instance = this; }

// A newer instance may have taken over the pointer, so it is cleared only if it still points here.
MisionComponets::~MisionComponets() {
  if (instance == this) instance = nullptr;
}

void MisionComponets::start() { SetTexts(); }

// ---- counting ----

void MisionComponets::set_kill_enemy() { missions().count_kill(0); }
void MisionComponets::set_kill_aracnide() { missions().count_kill(1); }
void MisionComponets::set_kill_tank() { missions().count_kill(2); }
void MisionComponets::set_kill_bird() { missions().count_kill(3); }

// Rewrites the rows from the controller's counts. With 5 kills toward 20, the first row reads 5/20
// and its bar stands at 0.25.
void MisionComponets::SetTexts() {
  MisionController& m = missions();
  core::UiText* texts[MisionController::kBasic] = {enemy, ara, tank, bird};
  for (int i = 0; i < MisionController::kBasic; ++i) {
    const int n = m.kills(i), t = m.target(i);
    if (texts[i]) texts[i]->text = progress(kCaptions[i], n, t);
    // A count above its target stays at a full bar, and a target of zero gives a full bar instead
    // of a division by zero.
    set_bar(bar_basic, i, t > 0 ? std::min(1.0f, float(n) / float(t)) : 1.0f);
  }
  // A level row has no count, only 0/1 or 1/1. The first mini-boss row names level 10 and the
  // first boss row level 20.
  auto levels = [](const std::vector<core::UiText*>& out, const std::vector<core::UiSlider*>& bars,
                   const std::vector<bool>& done, int (*level)(int)) {
    for (int k = 0; k < MisionController::kSeasons; ++k) {
      const bool won = done[size_t(k)];
      if (size_t(k) < out.size() && out[size_t(k)]) {
        std::string caption = "WIN LEVEL " + std::to_string(level(k));
        caption += "  ";
        out[size_t(k)]->text = progress(caption.c_str(), won ? 1 : 0, 1);
      }
      set_bar(bars, k, won ? 1.0f : 0.0f);
    }
  };
  levels(text_mini, bar_mini, m.checklist_minibosses, [](int k) { return MisionController::mini_level(k); });
  levels(text_boss, bar_boss, m.checklist_bosses, [](int k) { return MisionController::boss_level(k); });
}

// ---- the screen ----

void MisionComponets::Open_basic() {
  // This is also the first tab's button: with the screen already open it only changes the tab and
  // skips the refresh and the slide.
  if (OpenMision) {
    sound("selectinvent");
  } else {
    sound("Mision");
    MisionController& m = missions();
    // OpenMisions comes first: it sets each row from the checklists, and the two calls after it
    // add the levels won since and the marks of claimed rows.
    m.OpenMisions();
    m.Set_Mini_Misions();
    m.set_boss_misions();
    show(PanelMisiones, true);
    UIANIMATION::instance->AniOpenMisionxD();
    ScreenLock::opening(UIANIMATION::instance->PANTALLA_MISIONES);
    // The covered buttons stay held until CancelMisions hands them back.
    ScreenLock::closing(covered);
    show(panelmision, true);
    OpenMision = true;
  }
  select_tab(0);
}

void MisionComponets::Open_Middle() {
  sound("selectinvent");
  select_tab(1);
}

void MisionComponets::Open_pro() {
  sound("selectinvent");
  select_tab(2);
}

// The tab must be 0, 1 or 2, because it indexes kTitles without a check.
void MisionComponets::select_tab(int tab) {
  if (Tittle) Tittle->text = kTitles[tab];
  core::UiImage* act[3] = {basic_act, middle_act, pro_act};
  core::UiImage* des[3] = {basic_des, middle_des, pro_des};
  core::GameObject* groups[3] = {basic_conjunto, middle_conjunto, pro_conjunto};
  for (int i = 0; i < 3; ++i) {
    enable(act[i], i == tab);
    enable(des[i], i != tab);
    show(groups[i], i == tab);
  }
  SetTexts();
}

// Closing takes two steps: the slide starts now and CancelMisions hides the panel half a second
// later. OpenMision stays true in between.
void MisionComponets::CloseMisions() {
  sound("back");
  UIANIMATION::instance->AniEndMisionxD();
  // A second tap while it slides away finds its buttons held.
  ScreenLock::closing(UIANIMATION::instance->PANTALLA_MISIONES);
  show(panelmision, false);
  invoke("CancelMisions", 0.5, [this] { CancelMisions(); });
}

void MisionComponets::CancelMisions() {
  show(PanelMisiones, false);
  OpenMision = false;
  ScreenLock::opening(covered);
}

// ---- claims ----
// A claim is taken only while its mission is ready: a second tap, or a tap on a row whose
// mission is not done, gives nothing.

void MisionComponets::claim_basic(int cual, void (*gift)()) {
  MisionController& m = missions();
  // An index out of range counts as not ready, so cual can index the lists below.
  if (!m.ready_basic(cual)) return;
  gift();
  // Cleared by hand because settle only ever sets this flag; left true, the same mission could be
  // claimed again.
  m.checklist_basic[size_t(cual)] = false;
  // The next target first: the refresh completes every mission whose count has reached its target.
  m.repeat(cual);
  m.OpenMisions();
  ManagerSave::Guardar("misiondata", &m);
}

// A level mission pays once: its claimed mark stays set, so ready_mini or ready_boss answers false
// from then on. The checklist flag stays true, since the level remains won.
void MisionComponets::claim_level(int cual, bool boss, void (*gift)()) {
  MisionController& m = missions();
  if (boss ? !m.ready_boss(cual) : !m.ready_mini(cual)) return;
  gift();
  (boss ? m.before_claim_boss : m.before_claim_mini)[size_t(cual)] = true;
  // OpenMisions goes by the checklist flag alone; the call after it shows the completed mark of a
  // claimed row.
  m.OpenMisions();
  if (boss)
    m.set_boss_misions();
  else
    m.Set_Mini_Misions();
  ManagerSave::Guardar("misiondata", &m);
}

// These buttons differ only in mission group and gift: three claim basic missions, three mini-boss
// missions and two boss missions.
void MisionComponets::ChestMisionCoins(int cual) { claim_basic(cual, coin_gift); }
void MisionComponets::OpenChestMision(int cual) { claim_basic(cual, basic_chest); }
void MisionComponets::ChestMisionDORADOBASICO(int cual) { claim_basic(cual, golden_chest); }
void MisionComponets::OpenChestMisionMIddleBasic(int cual) { claim_level(cual, false, basic_chest); }
void MisionComponets::OpenChestMisionMiddleDorado(int cual) { claim_level(cual, false, golden_chest); }
void MisionComponets::OpenChestMisionMiddleMorado(int cual) { claim_level(cual, false, purple_chest); }
void MisionComponets::OpenChestMisionProDorado(int cual) { claim_level(cual, true, golden_chest); }
void MisionComponets::OpenChestMisionPRO(int cual) { claim_level(cual, true, pro_chest); }

// ---- the notice ----

void MisionComponets::Avisar() {
  // A notice that comes back while the last one is leaving stays.
  cancel_invoke("Dissapear");
  sound("notify");
  show(padreaviso, true);
  show(Aviso, true);
  if (Aviso) core::tween::anchor_pos_y(*Aviso, 0.0f, 1.0);
}

// The slide takes 0.5 seconds and the hiding waits 1.0, so the notice has left before it is
// switched off.
void MisionComponets::DesAvisar() {
  if (Aviso) core::tween::anchor_pos_y(*Aviso, -200.0f, 0.5);
  invoke("Dissapear", 1.0, [this] { Dissapear(); });
}

void MisionComponets::Dissapear() {
  show(padreaviso, false);
  show(Aviso, false);
}
