#pragma once
#include "core/object.h"

// Filled in when level map lands.
class BACKGROUND_CHANGE : public core::Component {
 public:
  std::string_view type_name() const override { return "BACKGROUND_CHANGE"; }
  static BACKGROUND_CHANGE* instance;
  void start() override;
  ~BACKGROUND_CHANGE() override;
  void NEXT_BACKGROUND();
};
