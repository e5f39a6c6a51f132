#include "minigame/PRELOAD_SCENE_MINI.h"

PRELOAD_SCENE_MINI* PRELOAD_SCENE_MINI::instance = nullptr;

void PRELOAD_SCENE_MINI::awake() { instance = this; }

PRELOAD_SCENE_MINI::~PRELOAD_SCENE_MINI() {
  if (instance == this) instance = nullptr;
}

void PRELOAD_SCENE_MINI::LoadLevel(int) {}
