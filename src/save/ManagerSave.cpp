#include "save/ManagerSave.h"

ManagerSave* ManagerSave::instance = nullptr;

void ManagerSave::awake() { instance = this; }

ManagerSave::~ManagerSave() {
  if (instance == this) instance = nullptr;
}

void ManagerSave::SaveData(const std::string&) {}
