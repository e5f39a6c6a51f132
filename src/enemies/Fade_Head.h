#pragma once
// The head-shot overlay: flashes in on a head hit, fades out a second later; a burst plays on
// every head hit.
#include "core/animator.h"
#include "core/object.h"
#include "core/ui.h"

class Fade_Head : public core::Component {
 public:
  std::string_view type_name() const override { return "Fade_Head"; }
  static Fade_Head* instance;

  core::UiImage* HeadShot = nullptr;  // transparent when idle
  core::Animator* ps = nullptr;       // the burst: each "play" trigger plays it once
  bool activo = false;

  void awake() override;
  ~Fade_Head() override;

  void headFade();
  void EndHeadFade();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("activo", activo);
  }
};
