#pragma once
// What every entry of the shop's lists does around its own kind's steps: the sound, the
// tutorial's hand, the panel shown for this kind alone, the record stored.
#include "core/object.h"

class ShopListEntry : public core::Component {
 protected:
  // Before the kind's own steps.
  void begin();
  // After them: shows the panel, makes `choose` the only kind on show and stores "shopdata".
  void open_panel(bool& choose);
};
