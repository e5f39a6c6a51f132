#pragma once
#include "core/object.h"

// Filled in when screen animations land.
class UIANIMATION : public core::Component {
 public:
  std::string_view type_name() const override { return "UIANIMATION"; }
  static UIANIMATION* instance;
  void start() override;
  ~UIANIMATION() override;
  void VictoryClose();
  void VictoryIntro();
};
