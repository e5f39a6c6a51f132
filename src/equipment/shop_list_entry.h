#pragma once
// What every list entry does around its own kind's steps: the sound, the tutorial's hand, the
// panel shown for this kind alone, the record stored.
#include "equipment/Shop_Controller.h"

namespace shop_list {
// Before the kind's own steps.
void begin();
// After them: shows the panel, makes `choose` the only kind on show and stores "shopdata".
void open_panel(bool& choose);
}  // namespace shop_list
