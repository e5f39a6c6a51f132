#pragma once
// Slides the game's screens in and out: the title, the shop, the missions, the victory panel,
// the battle's top bars and a skill screen.
#include "core/object.h"

class UIANIMATION : public core::Component {
 public:
  std::string_view type_name() const override { return "UIANIMATION"; }
  static UIANIMATION* instance;

  core::GameObject* HISTORY = nullptr;
  core::GameObject* LUCKY = nullptr;
  core::GameObject* ITEMS = nullptr;
  core::GameObject* SKILL = nullptr;
  core::GameObject* OPTIONS = nullptr;
  core::GameObject* ADSMONEDAS = nullptr;
  core::GameObject* BTNMISION = nullptr;
  core::GameObject* LOGO = nullptr;
  core::GameObject* INICIOPORTADA = nullptr;
  core::GameObject* INICIOBUTTON = nullptr;
  core::GameObject* info_levels = nullptr;
  core::GameObject* btn_pause = nullptr;
  core::GameObject* info_player = nullptr;
  core::GameObject* SHOP = nullptr;
  core::GameObject* GAME = nullptr;
  core::GameObject* SkillPantalla = nullptr;
  core::GameObject* skillbutton = nullptr;
  core::GameObject* VICTORY = nullptr;
  core::GameObject* PANTALLA_MISIONES = nullptr;
  core::GameObject* RESULTADOS = nullptr;
  bool apoyo = false;
  bool pause = false;

  // Title positions of the title's buttons and logo, and their away positions.
  static constexpr float kTitleX[8] = {-200, -200, -200, -200, -30, -25, 30, 300};
  static constexpr float kAwayX[8] = {400, 400, 400, 400, 400, 400, -400, -400};

  void start() override;
  ~UIANIMATION() override;

  void AniInicioButtons();
  void AniInicioButtons_Delay();
  void AniDesButtons();
  void ani_InitGame();
  void VictoryIntro();
  void VictoryClose();
  void VictoryClose_To_Inicio();
  void ani_activateShop();
  void ani_DesactivateShop();
  void AniOpenMisionxD();
  void AniEndMisionxD();
  void IntroSkill();
  void CloseSkill();
  void IntroSkill_SetButton();
  void CloseSkillButton();
  void IntroSkillButton();
  void EndText();
  void stop_time();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("apoyo", apoyo);
    v("pause", pause);
  }

 private:
  void title_buttons(const float* xs, double delay);
};
