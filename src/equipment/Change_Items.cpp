/*
 * Keeps two sets of dress, the hero's and the display figure's, in lists indexed by item number.
 * The CHANGE_ITEMS methods check ownership in shop_data before they change the hero; the TIENDA
 * ones show an item without that check, as a preview. Select_Item takes the tienda numbers as the
 * items to buy and calls the hero methods to wear them.
 */
#include "equipment/Change_Items.h"

#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"

Change_Items* Change_Items::instance = nullptr;

namespace {

using Parts = std::vector<core::GameObject*>;

// Exactly the part of item c shows; a number past the table shows none of them.
void show_only(const Parts& parts, int c) {
  // With c = 2 part 2 goes on and the others off. Null entries are skipped, so a list may have
  // gaps.
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i]) parts[i]->set_active(int(i) == c);
}

bool owned(const std::vector<bool>& flags, int c) { return c >= 0 && size_t(c) < flags.size() && flags[size_t(c)]; }

}  // namespace

void Change_Items::awake() { instance = this; }

Change_Items::~Change_Items() {
  // Another object may have taken the slot in its awake(); only the current holder clears it.
  if (instance == this) instance = nullptr;
}

// The hero changes only into an owned item; the number is taken in every case.
void Change_Items::CHANGE_ITEMS_HATS(int c) {
  Shop_Controller& sc = *Shop_Controller::instance;
  sc.hat_false = false;
  if (owned(shop_data::instance->candado_hat, c)) {
    show_only(r_casco, c);
    if (sc.Ya_lo_tengo) sc.Ya_lo_tengo->set_active(true);
  }
  base_hat = c;
}

void Change_Items::CHANGE_ITEMS_ROPA(int c) {
  Shop_Controller& sc = *Shop_Controller::instance;
  sc.ropa_false = false;
  if (owned(shop_data::instance->candado_ropa, c)) {
    // A suit is a body and two arms, changed together under one number.
    show_only(r_cuerpo, c);
    show_only(r_brazo_iz, c);
    show_only(r_brazo_de, c);
    if (sc.Ya_lo_tengo) sc.Ya_lo_tengo->set_active(true);
  }
  base_cuerpo = c;
}

void Change_Items::CHANGE_ITEMS_ARMA(int c) {
  Shop_Controller& sc = *Shop_Controller::instance;
  sc.arma_false = false;
  if (owned(shop_data::instance->candado_arma, c)) {
    show_only(r_arma, c);
    if (sc.Ya_lo_tengo) sc.Ya_lo_tengo->set_active(true);
  }
  base_arma = c;
}

void Change_Items::TIENDA_CHANGE_ITEMS_HATS(int c) {
  show_only(t_casco, c);
  base_hat_tienda = c;
}

void Change_Items::TIENDA_CHANGE_ITEMS_ROPA(int c) {
  show_only(t_cuerpo, c);
  show_only(t_brazo_de, c);
  show_only(t_brazo_iz, c);
  base_cuerpo_tienda = c;
}

void Change_Items::TIENDA_CHANGE_ITEMS_ARMA(int c) {
  show_only(t_arma, c);
  base_arma_tienda = c;
}
