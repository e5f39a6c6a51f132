#pragma once
// The back key (Escape, or a phone's back button) does what back does on a phone: it presses the
// close, back or pause button of the screen on top; on the bare title it asks whether to quit.
#include <array>
#include <string_view>

#include "core/object.h"

class BackKey : public core::Component {
 public:
  std::string_view type_name() const override { return "BackKey"; }
  static BackKey* instance;

  // The buttons back stands for, by name. Only one of them is uncovered at a time on any screen.
  // The free coins panel closes only by collecting what it already gave.
  static constexpr std::array<std::string_view, 11> kBackButtons = {
      "BackKey.CancelQuit",           "rate_game.DeleteRatePanel",
      "freecoins.Confirm",            "LevelController.DesactivateLevelElegidoScreen",
      "LevelController.Close_Screen", "Botones.CerrarTienda",
      "Botones.DesactivateOptionScreen", "Botones.backinfo",
      "Botones.Despausar",            "Botones.PausedGame",
      "MisionComponets.CloseMisions"};
  // Uncovered on the title only when no other screen is open over it.
  static constexpr std::string_view kTitleButton = "Botones.QuitGame";

  core::GameObject* quit_question = nullptr;  // "QUIT THE GAME?" with yes and no

  void awake() override { instance = this; }
  ~BackKey() override;
  void update() override;

  // What one press of back does now; false when it has nothing to do here.
  bool Back();
  void ConfirmQuit();
  void CancelQuit();
};
