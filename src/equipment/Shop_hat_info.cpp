/*
 * Runs a hat click between begin() and open_panel(): bonuses and the figure's look come first,
 * then the panel is shown and, for type_item 0, filled.
 */
#include "equipment/Shop_hat_info.h"

#include "equipment/Change_Items.h"
#include "equipment/Select_Item.h"
#include "equipment/Shop_Controller.h"

void Shop_hat_info::ClickItemHat() {
  Shop_Controller& sc = *Shop_Controller::instance;
  begin();
  sc.UpdateSkillsHats(SSH.life_hat_info, 0, SSH.magia_hat_info, SSH.hat_numero);
  Citems->TIENDA_CHANGE_ITEMS_HATS(SSH.hat_numero);
  open_panel(sc.choose_hat);
  if (SSH.type_item == 0) sc.select_item->Set_New_Info_Hat(SSH.hat_numero, SSH.life_hat_info, SSH.magia_hat_info, SSH.precio);
}
