#include "audio/SOUND_CONTROLLER.h"

#include "battle/GameController.h"
#include "core/engine.h"
#include "rewards/Avances_data.h"

SOUND_CONTROLLER* SOUND_CONTROLLER::instance = nullptr;

namespace {

// One row per effect name: its channel, and either a single clip or an entry of a clip list.
struct Effect {
  std::string_view name;
  core::AudioChannel* SOUND_CONTROLLER::*channel;
  core::ClipId SOUND_CONTROLLER::*clip = nullptr;
  std::vector<core::ClipId> SOUND_CONTROLLER::*list = nullptr;
  int entry = -1;  // index into `list`; -1 draws a random one
};

using S = SOUND_CONTROLLER;

// "button_shop" is deliberately absent: it plays nothing, like any unknown name.
const Effect kEffects[] = {
    {"explosion", &S::shop, nullptr, &S::explosion},
    {"spin", &S::shop, &S::spin},
    {"heads", &S::HEAD_SOURCE, &S::headshoot},
    {"activate_button_skill", &S::shop, &S::activatebutton},
    {"select_item", &S::shop, &S::selectitem},
    {"revive", &S::deaths, &S::revive},
    {"danger", &S::shop, &S::DANGER},
    {"open_level", &S::shop, &S::open_level},
    {"coin_point", &S::objectsGame, &S::coin_point},
    {"victory", &S::VICTORY_SOURCE, &S::victory},
    {"NewEnemy", &S::deaths, &S::NewEnemyExp},
    {"ganando", &S::deaths, &S::ganandos},
    {"attack", &S::deaths, &S::attack},
    {"coins_rul", &S::shop, nullptr, &S::coinsWins, 0},
    {"lose_init", &S::LOSE_SOURCE, &S::lose_init},
    {"prize_1", &S::shop, &S::prize_1},
    {"prize_2", &S::shop, &S::prize_2},
    {"prize_3", &S::shop, &S::prize_3},
    {"back", &S::shop, &S::back},
    {"click", &S::shop, &S::click},
    {"error_skill_pos", &S::shop, &S::errorskill},
    {"latido", &S::shop, &S::latido},
    {"open_shop", &S::shop, &S::open_shop},
    {"Mision", &S::deaths, &S::OpenMision},
    {"death_sound", &S::deaths, nullptr, &S::death_sound},
    {"notify", &S::deaths, &S::notify},
    {"shot", &S::shop, &S::shot},
    {"select_level", &S::shop, &S::selectlevel},
    {"button_level", &S::shop, &S::button_level},
    {"recive", &S::deaths, &S::recive_gift},
    {"lose", &S::LOSE_SOURCE, &S::lose},
    {"selectinvent", &S::deaths, &S::selectinvent},
    {"desactivate_button_skill", &S::shop, &S::desactivatebutton},
    {"coins_pro", &S::shop, nullptr, &S::coinsWins, 1},
};

const Effect* find_effect(std::string_view name) {
  for (const Effect& e : kEffects)
    if (e.name == name) return &e;
  return nullptr;
}

constexpr float kFadePerSecond = 0.4f;

}  // namespace

void SOUND_CONTROLLER::awake() { instance = this; }

std::string SOUND_CONTROLLER::track_name(int track) { return "music." + std::to_string(track); }

SOUND_CONTROLLER::~SOUND_CONTROLLER() {
  if (instance == this) instance = nullptr;
}

core::AudioChannel& SOUND_CONTROLLER::channel(const std::string& name) {
  for (auto& c : channels_)
    if (c->name() == name) return *c;
  channels_.push_back(std::make_unique<core::AudioChannel>(engine().audio(), name));
  return *channels_.back();
}

void SOUND_CONTROLLER::ActivateSonido(std::string_view type_sound, float volumen) {
  const Effect* e = find_effect(type_sound);
  if (!e) return;
  core::AudioChannel* ch = this->*(e->channel);
  if (!ch) return;

  core::ClipId clip = core::kNoClip;
  if (e->clip) {
    clip = this->*(e->clip);
  } else {
    const std::vector<core::ClipId>& list = this->*(e->list);
    if (list.empty()) return;
    int index = e->entry;
    if (index < 0) {
      // [0, n - 1): the last clip of a longer list is never drawn; a single clip always is.
      index = engine().random().range(0, int(list.size()) - 1);
    }
    if (size_t(index) >= list.size()) return;
    clip = list[size_t(index)];
  }

  if (type_sound == "heads") {
    // The streak has already counted this head shot.
    switch (GameController::instance->headshoots) {
      case 0: ch->pitch = 1.0f; break;
      case 1: ch->pitch = 1.2f; break;
      case 2: ch->pitch = 1.5f; break;
      case 3: ch->pitch = 2.0f; break;
      default: break;  // longer streaks keep the last pitch
    }
  }

  float v = Avances_data::instance->sounds ? 0.0f : volumen;
  if (type_sound == "back") v = 0.5f;  // heard even with the sounds switched off

  ch->clip = clip;
  ch->set_volume(v);
  ch->play(type_sound);
}

core::Sequence SOUND_CONTROLLER::ChangeMusic(int elegido) {
  if (NoTEST) co_return;
  if (elegido < 0 || size_t(elegido) >= au_music.size() || !au_music[size_t(elegido)]) co_return;
  core::AudioChannel* next = au_music[size_t(elegido)];
  next->play(track_name(elegido));
  for (;;) {
    // Read every frame: another change may have moved `sonando` meanwhile.
    if (sonando < 0 || size_t(sonando) >= au_music.size() || !au_music[size_t(sonando)]) co_return;
    core::AudioChannel* now = au_music[size_t(sonando)];
    if (now->volume() <= 0.0f) {
      now->stop();
      sonando = elegido;
      co_return;
    }
    // On the same track lowering and raising cancel out: it keeps waiting, unchanged.
    if (now != next) {
      const float step = kFadePerSecond * delta_time();
      now->set_volume(now->volume() - step);
      next->set_volume(next->volume() + step);
    }
    co_await core::next_frame();
  }
}

void SOUND_CONTROLLER::ChangedMusicInScenes(int setear) { start_sequence(ChangeMusic(setear)); }
