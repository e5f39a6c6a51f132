#pragma once
// Starts a channel when its scene starts running, not while the scene is still being loaded.
#include <string>

#include "core/audio.h"
#include "core/object.h"

class PlayOnStart : public core::Component {
 public:
  // `effect` names what is played, for the recorder.
  PlayOnStart(core::AudioChannel* channel, std::string effect) : channel_(channel), effect_(std::move(effect)) {}
  std::string_view type_name() const override { return "PlayOnStart"; }
  void start() override;

 private:
  core::AudioChannel* channel_;
  std::string effect_;
};
