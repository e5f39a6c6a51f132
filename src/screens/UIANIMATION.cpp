/*
 * Moves the game's screens in and out by tweening their anchored positions, each slide lasting
 * kSlide seconds. A screen that gets switched off after its slide is switched off by an invoke set
 * to the same half second, so those delays must change along with kSlide. The title's eight pieces
 * move together through title_buttons, which the battle, victory and shop moves share. Screen
 * objects may be null and are then skipped.
 */
#include "screens/UIANIMATION.h"

#include "battle/GameController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "screens/ScreenLock.h"

UIANIMATION* UIANIMATION::instance = nullptr;

namespace {
constexpr double kSlide = 0.5;
void slide(core::GameObject* o, core::Vec2 to, double delay = 0, bool snap = false) {
  if (!o) return;
  auto h = core::tween::anchor_pos(*o, to, kSlide);
  if (delay > 0) h.set_delay(delay);
  if (snap) h.set_snapping();
}
void slide_x(core::GameObject* o, float x, double delay = 0) {
  if (!o) return;
  auto h = core::tween::anchor_pos_x(*o, x, kSlide);
  if (delay > 0) h.set_delay(delay);
}
void slide_y(core::GameObject* o, float y, double delay = 0) {
  if (!o) return;
  auto h = core::tween::anchor_pos_y(*o, y, kSlide);
  if (delay > 0) h.set_delay(delay);
}
void activate(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
}  // namespace

void UIANIMATION::start() {
  // Set here and not in awake, so instance is still null for code that runs before this start.
  instance = this;
  slide(INICIOPORTADA, {0, 0}, 0, true);
  AniInicioButtons();
}

UIANIMATION::~UIANIMATION() {
  if (instance == this) instance = nullptr;
}

// xs must hold eight values in the order of the list below: xs[0] is the place of HISTORY and
// xs[7] that of LOGO.
void UIANIMATION::title_buttons(const float* xs, double delay) {
  core::GameObject* order[8] = {HISTORY, LUCKY, ITEMS, SKILL, OPTIONS, ADSMONEDAS, BTNMISION, LOGO};
  for (int i = 0; i < 8; ++i) slide_x(order[i], xs[i], delay);
}

void UIANIMATION::AniInicioButtons() { title_buttons(kTitleX, 0); }
// With 0.4 the title pieces set off a tenth of a second before a slide begun at the same moment
// ends.
void UIANIMATION::AniInicioButtons_Delay() { title_buttons(kTitleX, 0.4); }
void UIANIMATION::AniDesButtons() { title_buttons(kAwayX, 0); }

void UIANIMATION::ani_InitGame() {
  activate(GAME, true);
  // The battle's bars wait out the title's half-second slide and come to rest one second after the
  // call.
  slide_y(btn_pause, -21, 0.5);
  slide_y(info_levels, 0, 0.5);
  slide_y(info_player, -76, 0.5);
  AniDesButtons();
  slide(INICIOPORTADA, {-700, 0});
  invoke("ClosePantallaInit", 0.5, [this] {
    activate(INICIOBUTTON, false);
    activate(INICIOPORTADA, false);
  });
}

void UIANIMATION::VictoryIntro() {
  activate(VICTORY, true);
  // VictoryClose locked these buttons, so without this a second victory would show a panel that
  // can't be tapped.
  ScreenLock::opening(VICTORY);
  slide(VICTORY, {0, 0});
}

void UIANIMATION::VictoryClose() {
  GameController::instance->Victory_active = false;
  ScreenLock::closing(VICTORY);
  slide(VICTORY, {0, -720});
  invoke("SetFalseVictory", 0.5, [this] { activate(VICTORY, false); });
}

void UIANIMATION::VictoryClose_To_Inicio() {
  GameController::instance->Victory_active = false;
  ScreenLock::closing(VICTORY);
  slide(VICTORY, {0, -720});
  // The battle stays on behind the panel until the panel has slid away; the title is switched on
  // at once, further down.
  invoke("SetVictoryAndInit", 0.5, [this] {
    activate(GAME, false);
    activate(VICTORY, false);
  });
  // 250 is the bars' place out of play; ani_InitGame brings them back to -21, 0 and -76.
  slide_y(btn_pause, 250);
  slide_y(info_levels, 250);
  slide_y(info_player, 250);
  activate(INICIOBUTTON, true);
  activate(INICIOPORTADA, true);
  AniInicioButtons_Delay();
}

void UIANIMATION::ani_activateShop() {
  AniDesButtons();
  slide(INICIOPORTADA, {-700, 0});
  slide(SHOP, {0, 0}, 0.5);
}

void UIANIMATION::ani_DesactivateShop() {
  slide(SHOP, {0, 720});
  // While GAMESTART is set only the shop leaves, as bringing the title back would lay it over the
  // battle.
  if (GameController::instance->GAMESTART) return;
  AniInicioButtons_Delay();
  slide(INICIOPORTADA, {0, 0}, 0.25);
}

void UIANIMATION::AniOpenMisionxD() { slide(PANTALLA_MISIONES, {0, 0}, 0, true); }
void UIANIMATION::AniEndMisionxD() { slide(PANTALLA_MISIONES, {0, -720}, 0, true); }

void UIANIMATION::IntroSkill() {
  activate(SkillPantalla, true);
  slide(SkillPantalla, {0, 0});
}
void UIANIMATION::CloseSkill() { slide(SkillPantalla, {0, 700}); }
void UIANIMATION::IntroSkill_SetButton() { slide(skillbutton, {0, 0}); }
void UIANIMATION::CloseSkillButton() { slide(skillbutton, {300, 0}); }

void UIANIMATION::IntroSkillButton() {
  GameController::instance->TimeSetSkill = 0;
  GameController::instance->skill_true = false;
  CloseSkillButton();
  activate(SkillPantalla, true);
  slide(SkillPantalla, {0, 0});
  // The wait equals the slide, so the clock stops once the screen is in place and not while it is
  // still moving.
  invoke("stop_time", 0.5, [this] { stop_time(); });
}

// CloseSkill only moves the screen away: it neither clears pause nor restarts the clock.
void UIANIMATION::stop_time() {
  pause = true;
  engine().clock().time_scale = 0.0f;
}

void UIANIMATION::EndText() { apoyo = false; }
