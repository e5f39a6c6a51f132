/*
 * Holds the scene references and the few flags that the menu operations share. The scene fills in
 * the pointers; awake sets just instance and anim. Public methods are the entry points for buttons
 * and other scripts, while the private helpers carry the steps common to several of them, such as
 * opening the shop on a given tab or reviving with or without payment.
 */
#pragma once
// The menu controller: the title's buttons, the shop's tabs, the coin panel, pause, and the two
// transitions between the menus and a battle; also the continue screen's reactions.
#include <array>
#include <string>
#include <vector>

#include "core/animator.h"
#include "core/audio.h"
#include "core/object.h"
#include "core/sequence.h"
#include "core/ui.h"

class Continue_Pantalla;
class rate_game;
class SOUND_CONTROLLER;
class UIANIMATION;
class PAUSE_VAR;

class Botones : public core::Component {
 public:
  std::string_view type_name() const override { return "Botones"; }
  static Botones* instance;

  core::Animator* anim = nullptr;
  rate_game* rg = nullptr;
  Continue_Pantalla* cpantalla = nullptr;
  // The screen that Revive and EndNotContinue close. Both use it without a null test, so it must
  // be set before either can be called.
  Continue_Pantalla* Continuar_pantalla = nullptr;
  SOUND_CONTROLLER* sound_cont = nullptr;
  core::UiImage* fade_shop = nullptr;
  core::GameObject* contenedorCoins_info = nullptr;
  core::UiImage* cuadro_coin_info = nullptr;
  core::UiImage* coin_cuadro = nullptr;
  core::UiText* text_coin_info = nullptr;
  core::GameObject* Screen_Skills = nullptr;
  core::GameObject* LOGO = nullptr;
  core::GameObject* BUTTONS = nullptr;
  core::GameObject* GAMELEVELSINFO = nullptr;
  UIANIMATION* ui_ani = nullptr;
  core::GameObject* Tienda = nullptr;
  core::GameObject* shop_figure = nullptr;  // the hero figure and its statistics
  std::array<core::Vec2, 2> notice_at{};     // the not-enough notice: item tabs, roulette and skills tabs
  core::AudioChannel* au = nullptr;
  // Only the first entry is played, as the click; an empty list means silence.
  std::vector<core::ClipId> clip;
  core::GameObject* Info = nullptr;
  // True while the shop or the information screen is open. The delayed shop closing checks it to
  // see whether a screen has opened again.
  bool OpenUi = false;
  core::UiText* titulo_shop = nullptr;
  // Indexed like shop_panel and the sprite lists; a null entry is skipped.
  std::vector<core::GameObject*> Shop_option;  // 5 tabs
  std::vector<core::GameObject*> shop_panel;   // 5 panels
  std::vector<core::SpriteId> spr_shop_active, spr_shop_desactivate;
  // Set together with a time scale of 0 and cleared together with a scale of 1, so change both in
  // the same place.
  bool pause = false;
  core::GameObject* ContenedorPause = nullptr;
  PAUSE_VAR* psv = nullptr;
  // Place of the coin effect after a paid revival; when null, the effect is left out.
  core::GameObject* posRevive = nullptr;
  core::GameObject* OPTIONS_SCREEN = nullptr;
  core::UiText* info_items = nullptr;
  bool GameStart = false;  // scene value; no operation changes it

  void awake() override;
  ~Botones() override;

  void PlayLevels();
  void ENDGAMEPARTIDA();
  void ITEMBUTTONS();
  void SKILLBUTTONS();
  void RULETABUTTON();
  void ShopRuleta();
  void ShopRopa();
  void ShopArma();
  void ShopSkills();
  void ShopTraje();
  void CerrarTienda();
  void PausedGame();
  void Despausar();
  void OptionsEndPause();
  void ActivateOptionScreen();
  void DesactivateOptionScreen();
  void Information();
  void backinfo();
  void QuitGame();
  void CerrarJuego();
  void GetRate();
  void RateGame();
  void PointDown();
  void PointUp();
  void ActivateAfterSkill();
  void ActivateSkillsObjects();
  void DesactivateSkillsObjects();
  void info_coin_active();
  void info_coin_desactive();
  void CambiarCancionDesdeOtroScript(int setear);
  void GeneralesButtons();
  void ActivateMedals() {}
  void Medals() {}
  void Options() {}
  // The continue screen's reactions.
  void ContinueActivePlayerStats();
  void AdsContinue();
  void EndNotContinue();

  static constexpr const char* kStorePage = "market://details?id=com.quorbill.games.torvanelquix";

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("OpenUi", OpenUi);
    v("pause", pause);
    v("GameStart", GameStart);
  }

 private:
  // Takes the tab as a member pointer, so the three title buttons share one opening and differ
  // only in the tab they call.
  void open_shop(void (Botones::*tab)());
  void select_tab(int panel, const char* title);
  void Revive(bool paid);
  void play_click();
};
