#pragma once
#include "core/object.h"
#include <string>

// Filled in when saved progress land.
class ManagerSave : public core::Component {
 public:
  std::string_view type_name() const override { return "ManagerSave"; }
  static ManagerSave* instance;
  void awake() override;
  ~ManagerSave() override;
  void SaveData(const std::string& key);
};
