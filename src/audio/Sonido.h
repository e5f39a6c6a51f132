#pragma once
// A one-shot sound on an effect template: plays as it is created and takes its object away 1 s later.
#include <memory>

#include "core/audio.h"
#include "core/object.h"

class Sonido : public core::Component {
 public:
  explicit Sonido(core::ClipId clip = core::kNoClip, float volume = 1.0f) : clip_(clip), volume_(volume) {}
  std::string_view type_name() const override { return "Sonido"; }

  void awake() override;
  core::AudioChannel& channel() { return *channel_; }

 private:
  core::ClipId clip_;
  float volume_;
  std::unique_ptr<core::AudioChannel> channel_;
};
