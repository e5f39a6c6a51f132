#pragma once
// The mini-boss's dialogue panel: it slides up from below the canvas with the speaker's
// portrait, shows the lines the mini-boss types into it, and its button asks for the next one.
// It also holds the per-level damage of the boss's stones.
#include <vector>

#include "core/audio.h"
#include "core/object.h"
#include "core/ref.h"
#include "core/ui.h"

class MiniBoss_control;

class ui_miniboss : public core::Component {
 public:
  std::string_view type_name() const override { return "ui_miniboss"; }
  static constexpr float kHiddenY = -200.0f;  // the panel's anchored height when idle: below the canvas
  static constexpr double kSlide = 0.5;
  static constexpr double kHideAfter = 1.0;

  static ui_miniboss* instance;
  core::UiText* Dialogo = nullptr;
  core::UiRect* MiniDialogo = nullptr;
  core::Ref<MiniBoss_control> MC;                 // the mini-boss that is speaking
  std::vector<core::GameObject*> list_img_boss;   // per level: that level's mini-boss portrait
  std::vector<int> list_damage_for_level;         // per level: a boss stone's damage
  // The speaker's name over the line, per level, and its voice: the typing blip's pitch.
  core::UiText* speaker = nullptr;
  std::vector<std::string> speaker_names;
  std::vector<float> voice_pitch;
  core::AudioChannel* voz = nullptr;
  core::ClipId blip = core::kNoClip;
  core::UiImage* next_button = nullptr;

  void awake() override;
  ~ui_miniboss() override;

  void Mini_intro_ani(MiniBoss_control* mini);
  void Mini_Close_ani();
  void Desactivar();
  void Next();
  // One typed character of the line: the speaker's voice, every other letter.
  void Blip(int index);
  // The speaker is being removed: a panel still up for it closes.
  void Speaker_gone(MiniBoss_control* mini);
  bool open() const { return open_; }

  template <class V>
  void fields(V& v) {
    v("list_damage_for_level", list_damage_for_level);
  }

 private:
  void touchable(bool on);
  bool open_ = false;  // lines are on show: from the slide-in until the close begins
  int shown_level_ = -1;
};
