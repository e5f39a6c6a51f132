/*
 * Answers every head hit with a burst but shows one overlay at a time: hits while activo is set
 * neither restart the fade nor extend its second.
 */
#include "enemies/Fade_Head.h"

#include "core/tween.h"

Fade_Head* Fade_Head::instance = nullptr;

void Fade_Head::awake() { instance = this; }

Fade_Head::~Fade_Head() {
  if (instance == this) instance = nullptr;
}

void Fade_Head::headFade() {
  if (ps) ps->set_trigger("play");
  if (activo) return;
  if (HeadShot) core::tween::fade(HeadShot->game_object(), 1.0f, 0.25);
  invoke("EndHeadFade", 1.0, [this] { EndHeadFade(); });
  activo = true;
}

void Fade_Head::EndHeadFade() {
  if (HeadShot) core::tween::fade(HeadShot->game_object(), 0.0f, 0.25);
  activo = false;
}
