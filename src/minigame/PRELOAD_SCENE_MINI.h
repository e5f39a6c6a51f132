#pragma once
#include "core/object.h"

// Filled in when mini game lands.
class PRELOAD_SCENE_MINI : public core::Component {
 public:
  std::string_view type_name() const override { return "PRELOAD_SCENE_MINI"; }
  static PRELOAD_SCENE_MINI* instance;
  void awake() override;
  ~PRELOAD_SCENE_MINI() override;
  void LoadLevel(int index);
};
