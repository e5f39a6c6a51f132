#pragma once
// Drives the background load of the game scene from the loading scene and shows its progress.
#include "core/object.h"
#include "core/sequence.h"
#include "core/ui.h"

class LevelLoader : public core::Component {
 public:
  std::string_view type_name() const override { return "LevelLoader"; }

  core::Ref<core::GameObject> loadingscreen;  // not used
  core::Ref<core::GameObject> slider;         // holds a core::UiSlider
  core::Ref<core::GameObject> progressTxt;    // holds a core::UiText
  core::Ref<core::GameObject> fade;           // not used

  void start() override;
  // Shows a raw load progress (0..0.9 while loading) on the bar and the text.
  void ShowProgress(float raw_progress);
  core::Sequence LoadAsynchronously(int scene_index);
};
