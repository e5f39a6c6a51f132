#pragma once
// The mini-boss: a foot soldier's body that first speaks through the dialogue panel, then fights
// in waits and attacks: teleport-and-throw turns, or one of the boss's patterns as a super attack.
// It flinches when hit and jumps away after a few flinches. Its life is the battle controller's.
#include <string>
#include <vector>

#include "core/math.h"
#include "core/object.h"
#include "core/sequence.h"
#include "core/ui.h"

class Enemigo_Controller;

class MiniBoss_control : public core::Component {
 public:
  std::string_view type_name() const override { return "MiniBoss_control"; }
  enum State { kDialogue = 0, kWaiting = 1, kAttacking = 2 };
  static constexpr double kSuperLockout = 3.0;  // seconds a super attack blocks the throw turns
  static constexpr double kTurn = 1.0;          // seconds between teleport-and-throw turns
  static constexpr double kFlinch = 0.5;

  Enemigo_Controller* ec = nullptr;
  bool Clone = false;
  bool isMiniBossActive = false;
  int states = kDialogue;
  int setdia = 0;
  std::vector<std::string> Dialogos;
  float time_attack = 0;
  float random_time = 0;
  core::Vec2 aleatorio{};
  bool EstoyAtacando = false;
  bool superattack = false;
  int secondtime = 0;
  std::string active_superpower;
  core::GameObject* piso = nullptr;
  std::string teleport_particle;
  bool Daño = false;
  int countdamages = 1;
  int random_teleport = 0;

  void on_enable() override;
  void start() override;
  void update() override;

  void Daname();
  void CancelDaño();
  void Teleport();
  void Dialogando(core::UiText* text);
  core::Sequence TypeSentence(std::string line, core::UiText* text);
  core::Sequence attacking();
  void cancelattackpro();
  void desactivate_super();
  void End();

  // The fight is over for this mini-boss: removed, or its level already won.
  bool finished() const;

  template <class V>
  void fields(V& v) {
    v("Clone", Clone);
    v("isMiniBossActive", isMiniBossActive);
    v("states", states);
    v("setdia", setdia);
    v("Dialogos", Dialogos);
    v("time_attack", time_attack);
    v("random_time", random_time);
    v("EstoyAtacando", EstoyAtacando);
    v("superattack", superattack);
    v("secondtime", secondtime);
    v("Daño", Daño);
    v("countdamages", countdamages);
    v("random_teleport", random_teleport);
  }

 private:
  void set_body(const char* param, bool on);
  bool ended_ = false;
};
