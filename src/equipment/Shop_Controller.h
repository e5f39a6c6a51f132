#pragma once
// The equipment shop: equipping an owned item, previewing a locked one, the shown statistics,
// the unlocks of the roulette and the chests, and the not-enough-money notice.
#include <vector>

#include "core/object.h"
#include "core/ui.h"
#include "equipment/ShopScriptable.h"
#include "equipment/ShopScriptable_ARMA.h"
#include "equipment/ShopScriptable_HAT.h"

class Select_Item;

class Shop_Controller : public core::Component {
 public:
  std::string_view type_name() const override { return "Shop_Controller"; }
  static Shop_Controller* instance;

  std::vector<ShopScriptable> ssropa;
  std::vector<ShopScriptable_ARMA> ssarma;
  std::vector<ShopScriptable_HAT> sshat;
  core::GameObject* Selected_Item_Screen = nullptr;  // the item panel
  Select_Item* select_item = nullptr;
  core::GameObject* Ya_lo_tengo = nullptr;  // "owned", shown when an owned item is put on the hero
  bool RULETAACTIVO = false;
  std::vector<core::GameObject*> bloqueado_hat, bloqueado_ropa, bloqueado_arma;  // lock overlays
  std::vector<core::GameObject*> puesto_hat, puesto_ropa, puesto_arma;           // worn marks
  core::UiText* _b_life = nullptr;
  core::UiText* _b_magia = nullptr;
  core::UiText* _b_Evasion = nullptr;
  int cantidad_vida = 0;  // preview totals
  int cantidad_magia = 0;
  int count_life_ropa = 0, count_magia_ropa = 0;
  int count_life_hat = 0, count_magia_hat = 0;
  int count_life_arma = 0, count_magia_arma = 0;
  bool ropa_false = false, hat_false = false, arma_false = false;
  core::UiText* not_enought = nullptr;
  bool choose_hat = false, choose_ropa = false, choose_arma = false;

  void awake() override;
  void start() override;
  ~Shop_Controller() override;

  // Equip the item when owned, otherwise preview it. The coins argument is always 0.
  void UpdateSkillsHats(int life_h, int coins_h, int magia_h, int numberhat);
  void UpdateSkillsRopa(int life, int arm, int magia, int numberopa);
  void UpdateSkillsArma(int life_m, int coins_m, int magia_m, int numberarma, int countshoot);
  void UpdateSkillAfterBuyHat();
  void UpdateSkillAfterBuyRopa();
  void UpdateSkillAfterBuyArma();
  void SETEARSTATS_OPENSHOP();
  void DesbloquearItems();
  void DesbloquearRuletaHat(int cual);
  void DesbloquearRuletaRopa(int cual);
  void DesbloquearRuletaArma(int cual);
  void Not_Enought_Money();
  // Moves the worn marks of the lists onto the equipped items.
  void MarcarPuestos();

  enum class Kind { Hat, Ropa, Arma };
  // The catalogue entry of a kind, item 0 for a number outside it.
  int life_of(Kind k, int n) const;
  int magic_of(Kind k, int n) const;
  int price_of(Kind k, int n) const;
  int items_of(Kind k) const;

  // The dump's view.
  template <class V>
  void fields(V& v) {
    v("RULETAACTIVO", RULETAACTIVO);
    v("cantidad_vida", cantidad_vida);
    v("cantidad_magia", cantidad_magia);
    v("count_life_ropa", count_life_ropa);
    v("count_magia_ropa", count_magia_ropa);
    v("count_life_hat", count_life_hat);
    v("count_magia_hat", count_magia_hat);
    v("count_life_arma", count_life_arma);
    v("count_magia_arma", count_magia_arma);
    v("ropa_false", ropa_false);
    v("hat_false", hat_false);
    v("arma_false", arma_false);
    v("choose_hat", choose_hat);
    v("choose_ropa", choose_ropa);
    v("choose_arma", choose_arma);
  }

 private:
  struct KindRefs;
  KindRefs refs(Kind k);
  void update_skills(Kind k, int life, int magia, int number, int shots);
  void unlock(Kind k, int cual);
  void show_real();
};
