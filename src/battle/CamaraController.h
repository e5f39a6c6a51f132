#pragma once
// On the camera's object: shakes the camera on hits and eases its own channel's volume.
#include <memory>

#include "core/audio.h"
#include "core/math.h"
#include "core/object.h"

class CamaraController : public core::Component {
 public:
  std::string_view type_name() const override { return "CamaraController"; }
  static CamaraController* instance;
  static constexpr float kShake = 10.0f;  // world units the camera strays each way in a shake

  bool Temblor = false;
  core::Vec2 posInit;
  core::AudioChannel* au = nullptr;

  void awake() override;
  void update() override;
  ~CamaraController() override;

  // Shake for tempo seconds of game time; every shake has the same amplitude.
  void _temblor(float tempo);
  void reseTemblor();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("Temblor", Temblor);
  }

 private:
  std::unique_ptr<core::AudioChannel> channel_;
};
