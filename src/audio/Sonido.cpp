/*
 * Sets clip and volume before playing, then schedules the removal whatever the clip's length.
 */
#include "audio/Sonido.h"

#include "core/engine.h"

void Sonido::awake() {
  channel_ = std::make_unique<core::AudioChannel>(engine().audio(), game_object().name());
  channel_->clip = clip_;
  channel_->set_volume(volume_);
  channel_->play();
  game_object().destroy(1.0);
}
