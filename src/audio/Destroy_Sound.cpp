/*
 * Polls the channel each update, so one that was never started also removes the object.
 */
#include "audio/Destroy_Sound.h"

#include "core/engine.h"

void Destroy_Sound::awake() {
  channel_ = std::make_unique<core::AudioChannel>(engine().audio(), game_object().name());
}

void Destroy_Sound::update() {
  if (!channel_->playing()) game_object().destroy();
}
