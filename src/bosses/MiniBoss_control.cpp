/*
 * Runs the mini-boss as a small state machine: dialogue, then waiting and attacking in turn.
 * Dialogando moves it out of the dialogue, update ends each wait, and the attacking sequence puts
 * it back to waiting when done. Hits arrive through Daname, which may move the body. Every path
 * checks whether the fight is over, because sequences and delayed calls can outlast it.
 */
#include "bosses/MiniBoss_control.h"

#include "battle/CamaraController.h"
#include "battle/GameController.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/ui_miniboss.h"
#include "audio/SOUND_CONTROLLER.h"
#include "core/animator.h"
#include "core/engine.h"
#include "core/log.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "hero/New_Player_Controller.h"
#include "screens/Botones.h"

namespace {
constexpr int kMiniBossMusic = 3;

// The bytes of the UTF-8 character that starts at `i`.
size_t char_length(const std::string& s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the first byte give the length: 0xC3, which starts "ñ", shifted right by 5 is
  // 6, so two bytes. A byte that fits no pattern counts as one, which keeps the typing loop
  // moving, and the min below stops a cut-off character at the end of the string.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return std::min(n, s.size() - i);
}
}  // namespace

void MiniBoss_control::set_body(const char* param, bool on) {
  if (ec && ec->Anim) ec->Anim->set_bool(param, on);
}

bool MiniBoss_control::finished() const {
  return ended_ || game_object().destroyed() || GameController::instance->BOSSDEATH_ENDGAME;
}

void MiniBoss_control::on_enable() {
  countdamages = engine().random().range(1, 5);
  SOUND_CONTROLLER::instance->ActivateSonido("danger", 1.0f);
  Daño = false;
  set_body("atacando", false);
  set_body("daño", false);
  // A stopped attack never reaches its own clean-up, so EstoyAtacando is cleared by hand below;
  // left true, it would block every later attack.
  stop_sequences();
  Botones::instance->CambiarCancionDesdeOtroScript(kMiniBossMusic);
  if (secondtime > 0 && ec) {
    if (ec->head) ec->head->set_enabled(true);
    if (ec->pecho) ec->pecho->set_enabled(true);
    // The body's clear-out switched its animation off with the zones.
    if (ec->Anim) ec->Anim->set_enabled(true);
  }
  time_attack = 0;
  EstoyAtacando = false;
  // secondtime is 0 until start has run and 1 afterwards, matching kDialogue and kWaiting: a body
  // enabled again skips the speech.
  states = secondtime;
}

void MiniBoss_control::start() {
  states = kDialogue;
  if (!ec || !ec->mini) return;
  set_body("super", true);
  random_time = engine().random().range(1.0f, 5.0f);
  isMiniBossActive = true;
  ui_miniboss::instance->Mini_intro_ani(this);
  ui_miniboss::instance->Next();
  // The hero stays in this state until Dialogando runs out of lines and sets it back to 0.
  New_Player_Controller::instance->states = 10;
  if (auto* c = Intanciate_grid::instance->Center) game_object().set_position(c->position());
  secondtime = 1;
}

void MiniBoss_control::update() {
  GameController& gc = *GameController::instance;
  if (!gc.GAMESTART || finished()) return;
  switch (states) {
    case kDialogue:
      // Rolled again every frame, so the first wait after the dialogue uses the last roll, between
      // 1 and 3 s; later waits go up to 5 s.
      random_time = engine().random().range(1.0f, 3.0f);
      break;
    case kWaiting:
      time_attack += delta_time();
      if (time_attack > random_time) states = kAttacking;
      break;
    case kAttacking:
      // The flag keeps update from starting another sequence each frame while one is still
      // running.
      if (!EstoyAtacando) start_sequence(attacking());
      break;
    default:
      break;
  }
}

// ---- the dialogue ----

void MiniBoss_control::Dialogando(core::UiText* text) {
  GameController& gc = *GameController::instance;
  // Each call types one line. With two lines, the third call closes the panel and starts the
  // fight.
  if (setdia < int(Dialogos.size())) {
    stop_sequences();  // a line still being typed stops where it is
    gc.textMini = true;
    start_sequence(TypeSentence(Dialogos[size_t(setdia)], text));
    setdia += 1;
    return;
  }
  New_Player_Controller::instance->states = 0;
  gc.textMini = false;
  ui_miniboss::instance->Mini_Close_ani();
  states = kWaiting;
  setdia = 0;
}

// The line is taken by value, so the sequence owns its text across the frames it waits.
core::Sequence MiniBoss_control::TypeSentence(std::string line, core::UiText* text) {
  if (!text) co_return;
  text->text.clear();
  for (size_t i = 0; i < line.size();) {
    size_t n = char_length(line, i);
    text->text.append(line, i, n);
    if (line[i] != ' ') ui_miniboss::instance->Blip(int(i));
    i += n;
    // A character a frame of running game: a paused game holds the line where it is.
    do co_await core::next_frame();
    while (engine().clock().time_scale <= 0.0f);
  }
}

// ---- the fight ----

core::Sequence MiniBoss_control::attacking() {
  EstoyAtacando = true;
  core::Random& r = engine().random();
  if (r.range(1, 3) == 2 && !superattack) {
    if (ec && ec->Anim) ec->Anim->set_trigger("super");
    core::Vec2 at = piso ? piso->position() : game_object().position();
    scene().spawn(active_superpower, at);
    // The pattern runs on the boss controller, with random choosing which one, so it goes on after
    // this sequence has ended.
    BOSSCONTROL_2020& bc = *BOSSCONTROL_2020::instance;
    bc.random = r.range(0, 5);
    bc.Attack();
    invoke("cancelattackpro", kSuperLockout, [this] { cancelattackpro(); });
    superattack = true;
  }
  int n = r.range(1, 5);
  // Also skips the throws when an earlier super attack still holds the lockout: after a wait of
  // 1.5 s the 3 s are not over, so this attack does nothing and a new wait begins.
  if (!superattack) {
    for (int i = 0; i < n; ++i) {
      // Checked before every turn, since the fight may end during the one-second wait.
      if (finished()) co_return;
      Teleport();
      if (ec) ec->Attack = true;
      co_await core::wait(kTurn);
    }
  }
  EstoyAtacando = false;
  time_attack = 0;
  states = kWaiting;
  random_time = r.range(1.0f, 5.0f);
}

void MiniBoss_control::cancelattackpro() { superattack = false; }

void MiniBoss_control::desactivate_super() { set_body("super", false); }

void MiniBoss_control::Teleport() {
  CamaraController::instance->_temblor(0.2f);
  const Intanciate_grid& g = *Intanciate_grid::instance;
  core::Random& r = engine().random();
  float x = r.range(g.minX->position().x, g.maxX->position().x);
  float y = r.range(g.minY->position().y, g.maxY->position().y);
  aleatorio = {x, y};
  game_object().set_position(aleatorio);
  scene().spawn(teleport_particle, aleatorio);
}

void MiniBoss_control::Daname() {
  // A hit that has just ended the fight must not make a finished mini-boss flinch or jump.
  if (finished() || Daño || EstoyAtacando) return;
  random_teleport += 1;
  // With countdamages at 2, the first two flinches stay in place and the third, 2 < 3, teleports
  // and rolls a new limit.
  if (countdamages < random_teleport) {
    Teleport();
    countdamages = engine().random().range(1, 5);
    random_teleport = 0;
  }
  set_body("daño", true);
  invoke("CancelDaño", kFlinch, [this] { CancelDaño(); });
  // Further hits cause no flinch and do not count towards the teleport until CancelDaño clears
  // this.
  Daño = true;
}

void MiniBoss_control::CancelDaño() {
  Daño = false;
  set_body("daño", false);
}

void MiniBoss_control::End() {
  if (!Clone || ended_) return;
  ended_ = true;
  core::log_debug("MeFui");
  // A super attack's pattern belongs to the boss controller, so destroying this object alone would
  // not stop it.
  BOSSCONTROL_2020::instance->abc->CANCELARTODO();
  // Removed while it speaks (a quit from the pause): its panel closes with it.
  ui_miniboss::instance->Speaker_gone(this);
  game_object().destroy();
}
