#pragma once
// The music and sound toggles, kept in the progress flags.
#include "core/object.h"

class Options : public core::Component {
 public:
  std::string_view type_name() const override { return "Options"; }
  core::GameObject* sound_active = nullptr;
  core::GameObject* sound_desactive = nullptr;
  core::GameObject* music_active = nullptr;
  core::GameObject* music_desactive = nullptr;

  void start() override;
  void DesactiveMusic();
  void ActivateMusic();
  void DesactivateSounds();
  void ActivateSounds();
  void SeteandoSounds();
};
