#pragma once
// Starts a channel when its scene starts running, not while the scene is still being loaded.
#include "core/audio.h"
#include "core/object.h"

class PlayOnStart : public core::Component {
 public:
  explicit PlayOnStart(core::AudioChannel* channel) : channel_(channel) {}
  std::string_view type_name() const override { return "PlayOnStart"; }
  void start() override;

 private:
  core::AudioChannel* channel_;
};
