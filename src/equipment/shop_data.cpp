/*
 * Puts the equipped hat, suit and weapon into effect when the scene starts. start() brings each
 * equipped number into its catalogue and passes that entry's bonuses to the SetSkill method of its
 * kind. That method writes them to both Shop_Controller and GENERAL_INFO, refreshes the shown
 * totals and then changes the worn item. The other singletons are used without a null check, so
 * they must be registered before start() runs.
 */
#include "equipment/shop_data.h"

#include <string>

#include "battle/GENERAL_INFO.h"
#include "core/log.h"
#include "equipment/Change_Items.h"
#include "equipment/Shop_Controller.h"
#include "hero/New_Player_Controller.h"

shop_data* shop_data::instance = nullptr;

namespace {

// An equipped number outside the catalogue (a tampered record) is item 0.
int checked(const char* field, int n, int items) {
  // With 16 items, 15 passes, while 16 and -1 are logged and become 0.
  if (n >= 0 && n < items) return n;
  core::log_warning(std::string("shopdata: ") + field + " " + std::to_string(n) + " names no item; item 0 is worn");
  return 0;
}

// The recomputation comes first because real_life and real_magia are read right after it; a label
// that is not set is skipped.
void show_totals() {
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  gi.SetLifeAndMagic_Real();
  Shop_Controller& sc = *Shop_Controller::instance;
  if (sc._b_life) sc._b_life->text = std::to_string(gi.real_life);
  if (sc._b_magia) sc._b_magia->text = std::to_string(gi.real_magia);
}

}  // namespace

// The starting owned flags and equipped items come from the data files (the game scene copies
// them in).
void shop_data::awake() { instance = this; }

shop_data::~shop_data() {
  // Clears the pointer only if it is still this object's, so destroying an old one does not
  // unregister its successor.
  if (instance == this) instance = nullptr;
}

void shop_data::start() {
  const Shop_Controller& sc = *Shop_Controller::instance;
  // With an empty catalogue even item 0 would be out of range, so the kind is skipped and its
  // equipped number stays as it was.
  if (!sc.sshat.empty()) {
    Tengo_puesto_Hat = checked("Tengo_puesto_Hat", Tengo_puesto_Hat, int(sc.sshat.size()));
    const ShopScriptable_HAT& h = sc.sshat[size_t(Tengo_puesto_Hat)];
    SetSkillhats(h.life_hat_info, 0, h.magia_hat_info, Tengo_puesto_Hat);
  }
  if (!sc.ssropa.empty()) {
    Tengo_puesto_Ropa = checked("Tengo_puesto_Ropa", Tengo_puesto_Ropa, int(sc.ssropa.size()));
    const ShopScriptable& r = sc.ssropa[size_t(Tengo_puesto_Ropa)];
    SetSkillRopa(r.life_info, 0, r.magia_info, r.Ropa_numero);
  }
  if (!sc.ssarma.empty()) {
    Tengo_puesto_Arma = checked("Tengo_puesto_Arma", Tengo_puesto_Arma, int(sc.ssarma.size()));
    const ShopScriptable_ARMA& a = sc.ssarma[size_t(Tengo_puesto_Arma)];
    SetSkillArma(a.life_arma_info, 0, a.magia_arma_info, a.arma_numero, a.count_shoots);
  }
}

// The kind's bonuses as the worn ones, the totals recomputed and shown.
static void worn_bonuses(int& count_life, int& count_magic, int& bonus_life, int& bonus_magic, int life, int magic) {
  // Assigned, not added: the new item's bonuses replace those of the item worn before, and
  // applying the same item twice does not count it twice.
  count_life = life;
  count_magic = magic;
  bonus_life = life;
  bonus_magic = magic;
  show_totals();
}

void shop_data::SetSkillhats(int life_h, int, int magia_h, int numberhat) {
  Shop_Controller& sc = *Shop_Controller::instance;
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  worn_bonuses(sc.count_life_hat, sc.count_magia_hat, gi._life_hat, gi._magic_hat, life_h, magia_h);
  Change_Items::instance->CHANGE_ITEMS_HATS(numberhat);
}

void shop_data::SetSkillRopa(int life, int, int magia, int numberopa) {
  Shop_Controller& sc = *Shop_Controller::instance;
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  worn_bonuses(sc.count_life_ropa, sc.count_magia_ropa, gi._life_ropa, gi._magic_ropa, life, magia);
  Change_Items::instance->CHANGE_ITEMS_ROPA(numberopa);
}

void shop_data::SetSkillArma(int life_m, int, int magia_m, int numberarma, int countshoot) {
  Shop_Controller& sc = *Shop_Controller::instance;
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  // The hero keeps the weapon number too, as BounceDisparo() picks its projectile template by
  // ChooseShoot.
  New_Player_Controller::instance->ChooseShoot = numberarma;
  gi.count_shoot = countshoot;
  worn_bonuses(sc.count_life_arma, sc.count_magia_arma, gi._life_arma, gi._magic_arma, life_m, magia_m);
  Change_Items::instance->CHANGE_ITEMS_ARMA(numberarma);
}
