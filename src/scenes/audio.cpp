/*
 * Builds the sound controller's object with its channels and clip ids, the component that starts
 * the menu music, and the progress record's object. Clips are looked up by name in the engine's
 * library, so the generation steps must have filled it before the controller is built. The menu
 * music hangs on the controller's object, so it comes after it, and only when the controller was
 * newly built.
 */
#include "scenes/audio.h"

#include <string>

#include "audio/PlayOnStart.h"
#include "audio/SOUND_CONTROLLER.h"
#include "core/engine.h"
#include "rewards/Avances_data.h"

namespace scenes {

namespace {

constexpr int kMusicTracks = 6;  // 0 menu, 1 battle, 2 unused, 3 mini-boss, 4 boss, 5 mini game
constexpr float kMusicVolume = 0.5f;

}  // namespace

bool build_sound_controller(core::Scene& scene) {
  core::Engine& engine = scene.engine();
  // A controller that belongs to another engine does not count: the clip ids below come from this
  // engine's library.
  if (SOUND_CONTROLLER::instance && &SOUND_CONTROLLER::instance->engine() == &engine) return false;

  core::GameObject& obj = scene.create("SOUND_CONTROLLER");
  auto& sc = obj.add_component<SOUND_CONTROLLER>();
  auto clip = [&](std::string_view name) { return engine.clips().find(name); };
  // Numbered variants: clips("explosion", 3) looks up explosion.0, explosion.1 and explosion.2, in
  // that order.
  auto clips = [&](const std::string& stem, int n) {
    std::vector<core::ClipId> out;
    for (int i = 0; i < n; ++i) out.push_back(clip(stem + "." + std::to_string(i)));
    return out;
  };

  for (int i = 0; i < kMusicTracks; ++i) {
    // The pointer is kept while more channels are requested, so channel() must return references
    // that stay valid.
    core::AudioChannel& ch = sc.channel("au_music." + std::to_string(i));
    ch.clip = clip("music." + std::to_string(i));
    ch.loop = true;
    // Nothing is played here; tracks 1 to 5 stay at volume zero until something raises them.
    ch.set_volume(i == 0 ? kMusicVolume : 0.0f);
    sc.au_music.push_back(&ch);
  }
  sc.sonando = 0;

  sc.shop = &sc.channel("shop");
  sc.LOSE_SOURCE = &sc.channel("LOSE_SOURCE");
  sc.VICTORY_SOURCE = &sc.channel("VICTORY_SOURCE");
  sc.objectsGame = &sc.channel("objectsGame");
  sc.deaths = &sc.channel("deaths");
  sc.HEAD_SOURCE = &sc.channel("HEAD_SOURCE");

  sc.spin = clip("spin");
  sc.latido = clip("latido");
  sc.victory = clip("victory");
  sc.prize_1 = clip("prize_1");
  sc.prize_2 = clip("prize_2");
  sc.prize_3 = clip("prize_3");
  sc.lose = clip("lose");
  sc.lose_init = clip("lose_init");
  sc.explosion = clips("explosion", 3);
  sc.activatebutton = clip("activatebutton");
  sc.desactivatebutton = clip("desactivatebutton");
  sc.errorskill = clip("errorskill");
  sc.selectlevel = clip("selectlevel");
  sc.button_level = clip("button_level");
  sc.open_level = clip("open_level");
  sc.shot = clip("shot");
  sc.open_shop = clip("open_shop");
  sc.click = clip("click");
  sc.back = clip("back");
  sc.coin_point = clip("coin_point");
  sc.death_sound = clips("death_sound", 3);
  sc.revive = clip("revive");
  sc.DANGER = clip("DANGER");
  sc.attack = clip("attack");
  sc.ganandos = clip("ganandos");
  sc.NewEnemyExp = clip("NewEnemyExp");
  sc.coinsWins = clips("coinsWins", 2);
  sc.notify = clip("notify");
  sc.OpenMision = clip("OpenMision");
  sc.selectitem = clip("selectitem");
  sc.selectinvent = clip("selectinvent");
  sc.headshoot = clip("headshoot");
  sc.recive_gift = clip("recive_gift");

  engine.keep_across_loads(obj);
  return true;
}

// Needs a live controller with its tracks filled. Each call adds another PlayOnStart to an object
// that outlives the scene, so call it once per controller.
void build_menu_music(core::Scene&) {
  SOUND_CONTROLLER& sc = *SOUND_CONTROLLER::instance;
  sc.game_object().add_component<PlayOnStart>(sc.au_music[0], SOUND_CONTROLLER::track_name(0));
}

void build_avances(core::Scene& scene) { scene.create("Avances_data").add_component<Avances_data>(); }

}  // namespace scenes
