#pragma once
// Owned and equipped items of each kind (hat, suit, weapon). Stored as the record "shopdata".
#include <vector>

#include "core/object.h"

class shop_data : public core::Component {
 public:
  static constexpr int kItems = 16;  // items of each kind in the catalogues, numbered 0..15

  std::string_view type_name() const override { return "shop_data"; }
  static shop_data* instance;

  std::vector<bool> candado_hat = std::vector<bool>(kItems, false);  // true: owned
  std::vector<bool> candado_ropa = std::vector<bool>(kItems, false);
  std::vector<bool> candado_arma = std::vector<bool>(kItems, false);
  int Tengo_puesto_Ropa = 0;
  int Tengo_puesto_Hat = 0;
  int Tengo_puesto_Arma = 0;

  void awake() override;
  void start() override;
  ~shop_data() override;

  // Apply an item as equipped, without an ownership check (start-up).
  void SetSkillhats(int life_h, int coins_h, int magia_h, int numberhat);
  void SetSkillRopa(int life, int arm, int magia, int numberopa);
  void SetSkillArma(int life_m, int coins_m, int magia_m, int numberarma, int countshoot);

  // The equipped indices pick catalogue entries, so they are read only within the catalogue.
  template <class V>
  void fields(V& v) {
    v("candado_hat", candado_hat, kItems);
    v("candado_ropa", candado_ropa, kItems);
    v("candado_arma", candado_arma, kItems);
    v("Tengo_puesto_Ropa", Tengo_puesto_Ropa, 0, kItems - 1);
    v("Tengo_puesto_Hat", Tengo_puesto_Hat, 0, kItems - 1);
    v("Tengo_puesto_Arma", Tengo_puesto_Arma, 0, kItems - 1);
  }
};
