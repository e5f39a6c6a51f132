/*
 * Runs a suit click between begin() and open_panel(); unlike the hat and weapon entries, it
 * changes the figure before it updates the skills.
 */
#include "equipment/Shop_items_info.h"

#include "equipment/Change_Items.h"
#include "equipment/Select_Item.h"
#include "equipment/Shop_Controller.h"

void Shop_items_info::ClickItemRopa() {
  Shop_Controller& sc = *Shop_Controller::instance;
  begin();
  Citems->TIENDA_CHANGE_ITEMS_ROPA(SSP.Ropa_numero);
  sc.UpdateSkillsRopa(SSP.life_info, 0, SSP.magia_info, SSP.Ropa_numero);
  open_panel(sc.choose_ropa);
  if (SSP.type_item == 0) sc.select_item->Set_New_Info_traje(SSP.Ropa_numero, SSP.life_info, SSP.magia_info, SSP.precio);
}
