#pragma once
// Dresses the hero and the shop's display figure: one part object per item of each kind, the
// worn one shown. base_arma also picks the hero's projectile and its hit burst.
#include <vector>

#include "core/object.h"

class Change_Items : public core::Component {
 public:
  std::string_view type_name() const override { return "Change_Items"; }
  static Change_Items* instance;

  // The hero's parts, by item number.
  std::vector<core::GameObject*> r_cuerpo, r_brazo_iz, r_brazo_de, r_casco, r_arma;
  // The display figure's parts, by item number.
  std::vector<core::GameObject*> t_cuerpo, t_brazo_iz, t_brazo_de, t_casco, t_arma;
  int base_cuerpo = 0;
  int base_hat = 0;
  int base_arma = 0;
  int base_cuerpo_tienda = 0;
  int base_hat_tienda = 0;
  int base_arma_tienda = 0;
  std::vector<bool> blackbody, black_sombrero;  // not used

  void awake() override;
  ~Change_Items() override;

  void CHANGE_ITEMS_HATS(int c);
  void CHANGE_ITEMS_ROPA(int c);
  void CHANGE_ITEMS_ARMA(int c);
  void TIENDA_CHANGE_ITEMS_HATS(int c);
  void TIENDA_CHANGE_ITEMS_ROPA(int c);
  void TIENDA_CHANGE_ITEMS_ARMA(int c);

  // The dump's view.
  template <class V>
  void fields(V& v) {
    v("base_cuerpo", base_cuerpo);
    v("base_hat", base_hat);
    v("base_arma", base_arma);
    v("base_cuerpo_tienda", base_cuerpo_tienda);
    v("base_hat_tienda", base_hat_tienda);
    v("base_arma_tienda", base_arma_tienda);
  }
};
