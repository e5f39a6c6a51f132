/*
 * Fills the item panel and carries out a purchase. The Set_New_Info methods hand their kind's
 * tables to fill(), which also keeps the price in get_costo for a later Comprar_And_Equipar.
 * Buying and closing both work through kinds(), one record per kind, so the same steps serve hats,
 * suits and weapons. The item bought is the tienda number held by Change_Items, while the price
 * comes from fill(), so both must refer to the same item.
 */
#include "equipment/Select_Item.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "equipment/Change_Items.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "save/ManagerSave.h"

namespace {

using Kind = Shop_Controller::Kind;

const std::string& at(const std::vector<std::string>& list, int n) {
  // Static because a reference is returned: the empty text for a number out of range must outlive
  // the call.
  static const std::string none;
  return n >= 0 && size_t(n) < list.size() ? list[size_t(n)] : none;
}

bool owned_in(const std::vector<bool>& flags, int c) { return c >= 0 && size_t(c) < flags.size() && flags[size_t(c)]; }

// "▲ 12" in green, "▼ 5" in red, "=" when the same.
void show_difference(core::UiText* t, int d) {
  if (!t) return;
  if (d != 0) {
    t->text = d > 0 ? "\xe2\x96\xb2 " : "\xe2\x96\xbc ";
    t->text.append(std::to_string(d > 0 ? d : -d));
    t->color = d > 0 ? core::Color(130, 230, 110) : core::Color(255, 120, 110);
  } else {
    t->text.assign(1, '=');
    t->color = core::Color(230, 224, 210);
  }
}

// One kind's part of a purchase or a close: what it owns, wears, how the hero is dressed.
struct KindOps {
  Kind kind;
  // This and the other references let a write through the record change the shop's and shop_data's
  // own values.
  bool& choose;
  std::vector<bool>& owned;
  int& puesto;
  // A copy taken when kinds() runs; a later preview does not reach a record already built.
  int tienda;
  void (Change_Items::*dress)(int);
  void (Shop_Controller::*reapply)();
  std::vector<core::GameObject*>& locks;
};

// Needs all three singletons to exist, since it binds references into them.
std::vector<KindOps> kinds() {
  Shop_Controller& sc = *Shop_Controller::instance;
  shop_data& sd = *shop_data::instance;
  Change_Items& ci = *Change_Items::instance;
  return {{Kind::Hat, sc.choose_hat, sd.candado_hat, sd.Tengo_puesto_Hat, ci.base_hat_tienda,
           &Change_Items::CHANGE_ITEMS_HATS, &Shop_Controller::UpdateSkillAfterBuyHat, sc.bloqueado_hat},
          {Kind::Ropa, sc.choose_ropa, sd.candado_ropa, sd.Tengo_puesto_Ropa, ci.base_cuerpo_tienda,
           &Change_Items::CHANGE_ITEMS_ROPA, &Shop_Controller::UpdateSkillAfterBuyRopa, sc.bloqueado_ropa},
          {Kind::Arma, sc.choose_arma, sd.candado_arma, sd.Tengo_puesto_Arma, ci.base_arma_tienda,
           &Change_Items::CHANGE_ITEMS_ARMA, &Shop_Controller::UpdateSkillAfterBuyArma, sc.bloqueado_arma}};
}

// Wears item `i` of a kind: the equipped index, the hero's dress and the bonuses.
void wear(KindOps& k, int i) {
  k.puesto = i;
  (Change_Items::instance->*k.dress)(i);
  (Shop_Controller::instance->*k.reapply)();
  // Takes the kind off show, so closing the panel after a purchase does not wear the item a second
  // time.
  k.choose = false;
}

}  // namespace

void Select_Item::fill(const std::vector<std::string>& names, const std::vector<std::string>& descriptions,
                       const std::vector<core::SpriteId>& sprites, int kind, int number, int life, int magic,
                       int costo) {
  if (txt_name_traje) txt_name_traje->text = at(names, number);
  if (txt_description_traje) txt_description_traje->text = at(descriptions, number);
  // A number without a sprite keeps the previous picture, whereas a missing name or description
  // becomes empty text.
  if (select_traje_img && number >= 0 && size_t(number) < sprites.size()) select_traje_img->sprite = sprites[size_t(number)];
  get_costo = costo;
  if (Life) Life->text = "+ " + std::to_string(life);
  if (Magic) Magic->text = "+ " + std::to_string(magic);
  if (Precio) Precio->text = std::to_string(costo);
  // Against the item of the same kind that is worn now.
  const Shop_Controller& sc = *Shop_Controller::instance;
  const shop_data& sd = *shop_data::instance;
  const Kind k = Kind(kind);
  const int worn = k == Kind::Hat ? sd.Tengo_puesto_Hat : k == Kind::Ropa ? sd.Tengo_puesto_Ropa : sd.Tengo_puesto_Arma;
  // A hat with life 12 against a worn one with 7 passes 5 and shows an up arrow; the reverse
  // passes -5 and shows a down arrow.
  show_difference(diferencia_life, life - sc.life_of(k, worn));
  show_difference(diferencia_magic, magic - sc.magic_of(k, worn));
  // An owned item is not for sale: the buy button gives way to the "owned" mark.
  const std::vector<bool>& owned = k == Kind::Hat ? sd.candado_hat : k == Kind::Ropa ? sd.candado_ropa : sd.candado_arma;
  const bool have = owned_in(owned, number);
  if (boton_comprar) boton_comprar->set_active(!have);
  if (sc.Ya_lo_tengo) sc.Ya_lo_tengo->set_active(have);
}

void Select_Item::Set_New_Info_Hat(int number, int life, int magic, int costo) {
  fill(name_hat, Description_hat, hat_sprite, int(Kind::Hat), number, life, magic, costo);
}

void Select_Item::Set_New_Info_traje(int number, int life, int magic, int costo) {
  fill(name_traje, Description_traje, traje_sprite, int(Kind::Ropa), number, life, magic, costo);
}

void Select_Item::Set_New_Info_stick(int number, int life, int magic, int costo) {
  fill(name_stick, Description_stick, stick_sprite, int(Kind::Arma), number, life, magic, costo);
}

void Select_Item::Comprar_And_Equipar() {
  GameController& gc = *GameController::instance;
  // Held in a local because on_show points into it until the method ends.
  std::vector<KindOps> ks = kinds();
  // Only the kind on show is for sale, and only while its item is not owned yet.
  KindOps* on_show = nullptr;
  // If several flags are set the last one wins, in the order hat, suit, weapon.
  for (KindOps& k : ks)
    if (k.choose) on_show = &k;
  // Checked before Comprar, so nothing is charged for a number outside the list or an item already
  // owned.
  if (!on_show || on_show->tienda < 0 || size_t(on_show->tienda) >= on_show->owned.size() ||
      on_show->owned[size_t(on_show->tienda)])
    return;
  gc.Comprar(get_costo, false);
  // Comprar's outcome is read from this flag; on failure the method returns before ownership or
  // dress has changed.
  if (!gc._comprar) {
    SOUND_CONTROLLER::instance->ActivateSonido("error_skill_pos", 1.0f);
    Shop_Controller::instance->Not_Enought_Money();
    return;
  }
  // Untouchable from the moment it succeeds: a second tap finds no button.
  if (boton_comprar) boton_comprar->set_active(false);
  KindOps& k = *on_show;
  const int i = k.tienda;
  // Must precede wear(), because the CHANGE_ITEMS methods dress the hero only in an item marked as
  // owned.
  k.owned[size_t(i)] = true;
  if (i >= 0 && size_t(i) < k.locks.size() && k.locks[size_t(i)]) k.locks[size_t(i)]->set_active(false);
  wear(k, i);
  // Comes after wear(), so both the ownership and the equipped index are up to date when the data
  // is saved.
  ManagerSave::Guardar("shopdata", shop_data::instance);
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  gc._comprar = false;
}

void Select_Item::Desactivate_screen_me() {
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  back_equip();
  // An owned item on show is worn on closing; one that was only previewed leaves the hero dressed
  // as before.
  for (KindOps& k : kinds())
    if (k.choose && owned_in(k.owned, k.tienda)) wear(k, k.tienda);
}

void Select_Item::back_equip() {
  if (auto* s = Shop_Controller::instance->Selected_Item_Screen) s->set_active(false);
}
