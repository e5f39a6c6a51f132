#pragma once
// One battle button per skill: a press starts the skill, its active time runs down, then its
// cooldown, and it can be pressed again; the barrier runs until it breaks; ice and fire are
// switched on and off.
#include <string>

#include "core/audio.h"
#include "core/object.h"
#include "core/ui.h"

class SkillButton_info : public core::Component {
 public:
  std::string_view type_name() const override { return "SkillButton_info"; }

  core::GameObject* particle_Active = nullptr;  // glow while the skill runs
  core::AudioChannel* au = nullptr;             // the button's own channel, taken when it starts
  core::ClipId activando = core::kNoClip, desactivando = core::kNoClip, Reactivando = core::kNoClip;
  int whats_power_its_me = 0;
  core::UiImage* Its_Me = nullptr;  // the face; touchable only while the skill is available
  core::GameObject* Estoy_Activo = nullptr;
  core::UiImage* Active = nullptr;  // fill: the active time left
  core::GameObject* Estoy_Desactivo = nullptr;
  core::UiImage* Desactive = nullptr;  // fill: the cooldown left
  bool barrier_active = false;
  bool double_active = false;
  bool super_active = false;
  bool ice_active = false;
  bool fire_active = false;
  bool bounce_active = false;
  bool rain_active = false;

  void start() override;

  void SetActivatePoder(int cual_soy);
  void IceActive();
  void FireActive();
  void IceDesactive();
  void FireDesactivate();
  void DesactivandoPower();
  void DesactivatePorFuera();
  void ReactivandoPower();
  void IceConsumido();
  void FireConsumido();
  void RainConsumido();

  // The dump's view of a button: its running flags.
  template <class V>
  void fields(V& v) {
    v("whats_power_its_me", whats_power_its_me);
    v("barrier_active", barrier_active);
    v("double_active", double_active);
    v("super_active", super_active);
    v("ice_active", ice_active);
    v("fire_active", fire_active);
    v("bounce_active", bounce_active);
    v("rain_active", rain_active);
  }

 private:
  bool* running_flag(int skill);
  void begin(bool timed);
  void end(bool shake);
  void play(core::ClipId clip);
  void set_face_touchable(bool on);
};
