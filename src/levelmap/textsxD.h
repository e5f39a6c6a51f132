#pragma once
// The "LOADING" caption whose dots cycle every 0.4 s.
#include "core/object.h"
#include "core/ui.h"

class textsxD : public core::Component {
 public:
  std::string_view type_name() const override { return "textsxD"; }

  core::Ref<core::GameObject> txt;  // holds a core::UiText
  int a = 0;

  void start() override;
  void xD();
};
