#pragma once
// Plays one of its clips at random when it starts, then removes its object after 3 s.
#include <memory>
#include <vector>

#include "core/audio.h"
#include "core/object.h"

class Sounds_Destroy : public core::Component {
 public:
  std::string_view type_name() const override { return "Sounds_Destroy"; }

  std::vector<core::ClipId> clip;

  void awake() override;
  void start() override;
  // Its own channel; the template may set its volume.
  core::AudioChannel& channel() { return *channel_; }

 private:
  std::unique_ptr<core::AudioChannel> channel_;
};
