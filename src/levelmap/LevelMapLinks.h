#pragma once
// Links the built map screens into the map's controller, which is created later with the
// records; it runs before any component's first frame reads them.
#include <functional>

#include "core/object.h"

class LevelController;

class LevelMapLinks : public core::Component {
 public:
  std::string_view type_name() const override { return "LevelMapLinks"; }
  std::function<void(LevelController&)> link;
  void start() override;
};
