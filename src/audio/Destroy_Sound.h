#pragma once
// Removes its object as soon as its channel has finished playing.
#include <memory>

#include "core/audio.h"
#include "core/object.h"

class Destroy_Sound : public core::Component {
 public:
  std::string_view type_name() const override { return "Destroy_Sound"; }

  void awake() override;
  void update() override;
  // Its own channel; the template sets the clip and plays it.
  core::AudioChannel& channel() { return *channel_; }

 private:
  std::unique_ptr<core::AudioChannel> channel_;
};
