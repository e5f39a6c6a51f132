/*
 * Runs a weapon click between begin() and open_panel(); count_shoots goes along with the bonuses,
 * since a weapon also sets how many projectiles a firing has.
 */
#include "equipment/shop_arma_info.h"

#include "equipment/Change_Items.h"
#include "equipment/Select_Item.h"
#include "equipment/Shop_Controller.h"

void shop_arma_info::ClickItemArma() {
  Shop_Controller& sc = *Shop_Controller::instance;
  begin();
  sc.UpdateSkillsArma(SSA.life_arma_info, 0, SSA.magia_arma_info, SSA.arma_numero, SSA.count_shoots);
  Citems->TIENDA_CHANGE_ITEMS_ARMA(SSA.arma_numero);
  open_panel(sc.choose_arma);
  if (SSA.type_item == 0)
    sc.select_item->Set_New_Info_stick(SSA.arma_numero, SSA.life_arma_info, SSA.magia_arma_info, SSA.precio);
}
