#pragma once
// The menu controller: every button of the title, the shop, the pause and the battle screen.
#include <string>

#include "core/object.h"
#include "core/sequence.h"

class Continue_Pantalla;


class Botones : public core::Component {
 public:
  std::string_view type_name() const override { return "Botones"; }
  static Botones* instance;

  bool GameStart = false;  // scene value; no operation changes it
  bool pause = false;
  Continue_Pantalla* Continuar_pantalla = nullptr;

  void awake() override;
  ~Botones() override;

  // Filled in when the menus land.
  void PointDown();
  void PointUp();
  void ActivateAfterSkill();
  void info_coin_active();
  void CambiarCancionDesdeOtroScript(int setear);
};
