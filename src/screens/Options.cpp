/*
 * Switches music and sounds on and off and keeps each choice as a flag in Avances_data, saved on
 * every change. The flags read backwards: musica or sounds set to true means off. Each toggle sets
 * its flag, shows one object of the pair and hides the other, then saves. Only the music toggles
 * also set a volume here.
 */
#include "screens/Options.h"

#include "audio/SOUND_CONTROLLER.h"
#include "rewards/Avances_data.h"
#include "save/ManagerSave.h"

namespace {
void show(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
void music_volume(float v) {
  // Only the first music track is changed.
  auto& tracks = SOUND_CONTROLLER::instance->au_music;
  if (!tracks.empty() && tracks[0]) tracks[0]->set_volume(v);
}
}  // namespace

void Options::start() {
  invoke("SeteandoSounds", 0.1, [this] { SeteandoSounds(); });
  // The saved flag alone does not silence the track, so a start with music off runs the whole
  // toggle again, click and save included.
  if (Avances_data::instance->musica) DesactiveMusic();
}

void Options::DesactiveMusic() {
  Avances_data::instance->musica = true;
  music_volume(0.0f);
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  show(music_active, false);
  show(music_desactive, true);
  ManagerSave::Guardar("avances", Avances_data::instance);
}

void Options::ActivateMusic() {
  Avances_data::instance->musica = false;
  music_volume(0.5f);
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  show(music_active, true);
  show(music_desactive, false);
  ManagerSave::Guardar("avances", Avances_data::instance);
}

void Options::DesactivateSounds() {
  Avances_data::instance->sounds = true;
  show(sound_active, false);
  show(sound_desactive, true);
  ManagerSave::Guardar("avances", Avances_data::instance);
}

void Options::ActivateSounds() {
  Avances_data::instance->sounds = false;
  show(sound_active, true);
  show(sound_desactive, false);
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  ManagerSave::Guardar("avances", Avances_data::instance);
}

void Options::SeteandoSounds() {
  bool m = Avances_data::instance->musica, s = Avances_data::instance->sounds;
  show(music_active, !m);
  show(music_desactive, m);
  show(sound_active, !s);
  show(sound_desactive, s);
  ManagerSave::Guardar("avances", Avances_data::instance);
}
