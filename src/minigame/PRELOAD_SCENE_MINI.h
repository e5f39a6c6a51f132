#pragma once
// Loads the mini game's scene behind a fade: the new scene is built in the background and takes
// over only once the fade has covered the battle.
#include "core/object.h"
#include "core/sequence.h"

class PRELOAD_SCENE_MINI : public core::Component {
 public:
  std::string_view type_name() const override { return "PRELOAD_SCENE_MINI"; }
  static PRELOAD_SCENE_MINI* instance;
  static constexpr int kScene = 2;  // the mini game's build index

  core::GameObject* FADE = nullptr;  // a black cover image over the whole canvas
  bool avanza = false;               // the load may complete

  void awake() override;
  ~PRELOAD_SCENE_MINI() override;
  void LoadLevel(int level);
  void avance();

 private:
  core::Sequence LoadAsync(int level);
};
