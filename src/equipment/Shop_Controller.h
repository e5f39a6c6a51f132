#pragma once
// The equipment shop: equipping, previews and the shown statistics.
#include "core/object.h"

// Filled in when the equipment lands.
class Shop_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Shop_Controller"; }
  static Shop_Controller* instance;

  int cantidad_vida = 0;   // preview totals
  int cantidad_magia = 0;

  void awake() override;
  ~Shop_Controller() override;
  bool RULETAACTIVO = false;
  core::GameObject* Selected_Item_Screen = nullptr;
  void SETEARSTATS_OPENSHOP();
  void Not_Enought_Money();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("cantidad_vida", cantidad_vida);
    v("cantidad_magia", cantidad_magia);
    v("RULETAACTIVO", RULETAACTIVO);
  }
};
