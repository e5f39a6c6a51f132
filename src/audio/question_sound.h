#pragma once
// Mutes its channel when it starts if the player has switched the sounds off.
#include <memory>

#include "core/audio.h"
#include "core/object.h"

class question_sound : public core::Component {
 public:
  std::string_view type_name() const override { return "question_sound"; }

  void awake() override;
  void start() override;
  // Its own channel; the template sets the clip, the volume and plays it.
  core::AudioChannel& channel() { return *channel_; }

 private:
  std::unique_ptr<core::AudioChannel> channel_;
};
