#include "skills/Skills_set_info.h"

Skills_set_info* Skills_set_info::instance = nullptr;

void Skills_set_info::start() { instance = this; }

Skills_set_info::~Skills_set_info() {
  if (instance == this) instance = nullptr;
}

// Filled in when skills land.
void Skills_set_info::SetSkillsBuys() {}
void Skills_set_info::SetInfoSkills() {}
