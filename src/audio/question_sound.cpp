/*
 * Silences the channel once, at start; `sounds` being true means off, not on.
 */
#include "audio/question_sound.h"

#include "core/engine.h"
#include "rewards/Avances_data.h"

void question_sound::awake() {
  channel_ = std::make_unique<core::AudioChannel>(engine().audio(), game_object().name());
}

void question_sound::start() {
  if (Avances_data::instance->sounds) channel_->set_volume(0.0f);
}
