#pragma once
// Key I empties the store: the next start is a first run. The app passes the key on only with
// --debug-keys, since a player must not be one keystroke from losing every bit of progress.
#include "core/object.h"

class Reset_game : public core::Component {
 public:
  std::string_view type_name() const override { return "Reset_game"; }
  void update() override;
};
