#pragma once
// Plays every sound effect by name and crossfades the background music. Lives on an object that
// is kept across scene loads, so a music change started on it outlives the scene that asked.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/audio.h"
#include "core/object.h"
#include "core/sequence.h"

class SOUND_CONTROLLER : public core::Component {
 public:
  std::string_view type_name() const override { return "SOUND_CONTROLLER"; }

  bool NoTEST = false;  // editor switch: music changes do nothing
  static SOUND_CONTROLLER* instance;
  std::vector<core::AudioChannel*> au_music;  // the music tracks, by track index
  int sonando = 0;                            // the track now playing
  core::AudioChannel* shop = nullptr;         // general effects
  core::ClipId spin = core::kNoClip;
  core::AudioChannel* LOSE_SOURCE = nullptr;
  core::ClipId latido = core::kNoClip;
  core::AudioChannel* VICTORY_SOURCE = nullptr;
  core::ClipId victory = core::kNoClip, prize_1 = core::kNoClip, prize_2 = core::kNoClip,
               prize_3 = core::kNoClip, lose = core::kNoClip, lose_init = core::kNoClip;
  std::vector<core::ClipId> explosion;
  core::ClipId activatebutton = core::kNoClip, desactivatebutton = core::kNoClip, errorskill = core::kNoClip,
               selectlevel = core::kNoClip, button_level = core::kNoClip, open_level = core::kNoClip,
               shot = core::kNoClip, open_shop = core::kNoClip, click = core::kNoClip, back = core::kNoClip;
  core::AudioChannel* objectsGame = nullptr;
  core::ClipId coin_point = core::kNoClip;
  core::AudioChannel* deaths = nullptr;
  std::vector<core::ClipId> death_sound;
  core::ClipId revive = core::kNoClip, DANGER = core::kNoClip, attack = core::kNoClip, ganandos = core::kNoClip,
               NewEnemyExp = core::kNoClip;
  std::vector<core::ClipId> coinsWins;  // roulette coin prizes: 0 basic, 1 pro
  core::ClipId notify = core::kNoClip, OpenMision = core::kNoClip, selectitem = core::kNoClip,
               selectinvent = core::kNoClip, headshoot = core::kNoClip;
  core::AudioChannel* HEAD_SOURCE = nullptr;
  core::ClipId recive_gift = core::kNoClip;

  void awake() override;
  ~SOUND_CONTROLLER() override;

  // Plays the effect of that name at `volumen` (0 while the sounds are switched off).
  void ActivateSonido(std::string_view type_sound, float volumen);
  // Crossfades from the playing track to track `elegido`; runs on whichever component starts it.
  core::Sequence ChangeMusic(int elegido);
  // The same change, run on this object so that it survives a scene load.
  void ChangedMusicInScenes(int setear);
  // The name a music track is played under ("music.0" for the menu's).
  static std::string track_name(int track);

  // A channel owned by this component, made on first use; the channel fields point at these.
  core::AudioChannel& channel(const std::string& name);

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("NoTEST", NoTEST);
    v("sonando", sonando);
  }

 private:
  std::vector<std::unique_ptr<core::AudioChannel>> channels_;
};
