#include "audio/Sounds_Destroy.h"

#include "core/engine.h"

void Sounds_Destroy::awake() {
  channel_ = std::make_unique<core::AudioChannel>(engine().audio(), game_object().name());
}

void Sounds_Destroy::start() {
  if (!clip.empty()) {
    // Every clip can come up here, the last one included.
    const int index = engine().random().range(0, int(clip.size()));
    channel_->clip = clip[size_t(index)];
    if (index == 0) channel_->set_volume(0.0f);  // the first clip is a silent draw
    channel_->play();
  }
  game_object().destroy(3.0);
}
