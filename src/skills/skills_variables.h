#pragma once
// The skills shop's scene references: price texts, buy buttons, the active-skill icons, the
// info lines of the stat upgrades, charge counters and the effects of a purchase or a gain.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/ui.h"

class skills_variables : public core::Component {
 public:
  std::string_view type_name() const override { return "skills_variables"; }
  static skills_variables* instance;  // set at creation

  core::UiText* texto_cofre_skill = nullptr;  // the skill gift's text in a chest
  std::vector<core::UiText*> txt_precio;      // one per skill
  std::vector<core::GameObject*> icon_skill_active_shop;
  std::vector<core::GameObject*> icon_skill_active_game;
  core::UiText* barrier_button_txt = nullptr;
  core::UiText* rain_button_txt = nullptr;
  core::UiText* ice_button_txt = nullptr;
  core::UiText* fire_button_txt = nullptr;
  core::UiText* _infoAgreeLife = nullptr;
  core::UiText* _infoAgreeMagic = nullptr;
  core::UiText* _infoAgreeEvasion = nullptr;
  std::vector<core::GameObject*> button_compra;  // one buy button per skill
  std::string heart, More, Escudo;               // effects of a life, magic and evasion gain
  core::GameObject* Particle_instance = nullptr; // where those effects appear
  std::string coin_particle_compra;              // the coin effect of a purchase

  void awake() override;
  ~skills_variables() override;
};
