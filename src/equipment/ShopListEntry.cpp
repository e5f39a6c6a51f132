#include "equipment/ShopListEntry.h"

#include "audio/SOUND_CONTROLLER.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "save/ManagerSave.h"
#include "screens/TUTORIAL_CONTROLLER.h"

void ShopListEntry::begin() {
  SOUND_CONTROLLER::instance->ActivateSonido("select_item", 1.0f);
  if (auto* hand = TUTORIAL_CONTROLLER::instance->hand_item) hand->set_active(false);
}

void ShopListEntry::open_panel(bool& choose) {
  Shop_Controller& sc = *Shop_Controller::instance;
  if (sc.Selected_Item_Screen) sc.Selected_Item_Screen->set_active(true);
  // A purchase buys the kind on show only, never an item of another kind looked at before.
  sc.choose_hat = sc.choose_ropa = sc.choose_arma = false;
  choose = true;
  ManagerSave::Guardar("shopdata", shop_data::instance);
}

