#include "skills/SkillActiveInScene.h"

SkillActiveInScene* SkillActiveInScene::instance = nullptr;

void SkillActiveInScene::start() { instance = this; }

SkillActiveInScene::~SkillActiveInScene() {
  if (instance == this) instance = nullptr;
}

// Filled in when skills land.
void SkillActiveInScene::SetSkillActives() {}
