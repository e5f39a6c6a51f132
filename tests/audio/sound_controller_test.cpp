/*
 * Runs the sound controller and the small sound components in a real engine scene and checks what
 * the audio system recorded, channel by channel. The fixture registers silent clips, builds the
 * scene, runs one frame and then clears the record, so a test sees only the plays it causes. A
 * table of effect names with their channel and clips drives several of the tests. The music tests
 * advance frames and follow track volumes, the `sonando` index and the number of running
 * sequences. One separate test repeats the wiring with the synthesised clips, where real sound
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/audio.h"
#include "assets/synth.h"
#include "audio/Destroy_Sound.h"
#include "audio/SOUND_CONTROLLER.h"
#include "audio/Sonido.h"
#include "audio/Sounds_Destroy.h"
#include "audio/question_sound.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/engine_fixture.h"
#include "core/record.h"
#include "rewards/Avances_data.h"

namespace {

// Must hold every clip that effect_table names. It also holds the third explosion and death sound,
// which the controller's random choice is expected to leave out.
const char* const kEffectClips[] = {
    "spin", "latido", "victory", "prize_1", "prize_2", "prize_3", "lose", "lose_init", "explosion.0",
    "explosion.1", "explosion.2", "activatebutton", "desactivatebutton", "errorskill", "selectlevel",
    "button_level", "open_level", "shot", "open_shop", "click", "back", "coin_point", "death_sound.0",
    "death_sound.1", "death_sound.2", "revive", "DANGER", "attack", "ganandos", "NewEnemyExp", "coinsWins.0",
    "coinsWins.1", "notify", "OpenMision", "selectitem", "selectinvent", "headshoot", "recive_gift"};

// The test for Destroy_Sound counts on this length: at 60 frames a second the channel stops after
// 15.
constexpr double kEffectSeconds = 0.25;  // 15 frames

// Stands in for a menu button that runs a music change on itself.
class MenuButton : public core::Component {};

core::Clip silent_clip(std::string name, double seconds, bool music) {
  core::Clip c;
  c.name = std::move(name);
  // Two zero samples per frame. The content doesn't matter to these tests, but the length does,
  // since it decides when a channel stops playing by itself.
  c.samples.assign(size_t(seconds * core::kAudioRate) * 2, 0);
  c.music = music;
  return c;
}

// What the device would be sounding, per channel number.
class HeardBackend final : public core::AudioBackend {
 public:
  // Keeps only a reference, so the map has to live longer than the audio system that owns this
  // backend.
  explicit HeardBackend(std::map<int, std::string>& heard) : heard_(heard) {}
  void play(int channel, const core::Clip& clip, core::ClipId, float, float, bool) override {
    // A play on a channel number already in use replaces its entry, so the map holds at most one
    // clip per number.
    heard_[channel] = clip.name;
  }
  void set_volume(int, float) override {}
  void stop(int channel) override { heard_.erase(channel); }
  void set_paused(bool) override {}

 private:
  std::map<int, std::string>& heard_;
};

// A game scene with just what the sound controller reads: the battle controller, the progress
// flags and the controller itself, wired as the game scene does.
class SoundControllerTest : public ::testing::Test {
 protected:
  std::map<int, std::string> heard;  // filled once a test installs a HeardBackend; outlives the engine
  // Declared after `heard`: members are destroyed in reverse order, so the engine and any
  // installed backend go before the map they write to.
  testing_support::EngineFixture fx;
  GameController* gc = nullptr;
  Avances_data* avances = nullptr;
  SOUND_CONTROLLER* sc = nullptr;
  std::vector<core::PlayRecord> startup;  // what the first frame played

  SoundControllerTest() {
    for (const char* name : kEffectClips) fx.clips.add(silent_clip(name, kEffectSeconds, false));
    for (int i = 0; i < 6; ++i) fx.clips.add(silent_clip("music." + std::to_string(i), 1.0, true));
    // The instance pointers below are set by building the scene, so they can be read only after
    // this.
    build_scene(fx.scene());
    gc = GameController::instance;
    avances = Avances_data::instance;
    sc = SOUND_CONTROLLER::instance;
    fx.frames(1);
    // Copied before the record is cleared: the menu track's start is checked by one test and would
    // spoil the play counts in the others.
    startup = audio().recorded();
    audio().clear_recorded();
  }

  // Static, so that the scene-load test can use the same steps in a registered scene builder,
  // which has no fixture at hand.
  static void build_scene(core::Scene& s) {
    s.create("GameController").add_component<GameController>();
    scenes::build_avances(s);
    scenes::build_sound_controller(s);
    scenes::build_menu_music(s);
  }

  core::AudioSystem& audio() { return fx.engine->audio(); }
  const std::vector<core::PlayRecord>& recorded() { return audio().recorded(); }
  core::ClipId clip(const std::string& name) { return fx.clips.find(name); }
  // Frames until `sonando` names `track`, at most `limit`.
  int frames_until_playing(int track, int limit) {
    // Returns `limit` if the track never takes over, so callers still have to check `sonando` or
    // the count.
    int n = 0;
    while (sc->sonando != track && n < limit) {
      fx.frames(1);
      ++n;
    }
    return n;
  }
};

struct EffectRow {
  const char* name;
  const char* channel;
  std::set<std::string> clips;  // any of these
};

const std::vector<EffectRow>& effect_table() {
  // The first column is what callers pass to ActivateSonido and often differs from the clip's
  // name: "heads" plays headshoot and "coins_rul" plays coinsWins.0. The two random entries list
  // only the clips that can be drawn out of three.
  static const std::vector<EffectRow> rows = {
      {"explosion", "shop", {"explosion.0", "explosion.1"}},
      {"spin", "shop", {"spin"}},
      {"heads", "HEAD_SOURCE", {"headshoot"}},
      {"activate_button_skill", "shop", {"activatebutton"}},
      {"select_item", "shop", {"selectitem"}},
      {"revive", "deaths", {"revive"}},
      {"danger", "shop", {"DANGER"}},
      {"open_level", "shop", {"open_level"}},
      {"coin_point", "objectsGame", {"coin_point"}},
      {"victory", "VICTORY_SOURCE", {"victory"}},
      {"NewEnemy", "deaths", {"NewEnemyExp"}},
      {"ganando", "deaths", {"ganandos"}},
      {"attack", "deaths", {"attack"}},
      {"coins_rul", "shop", {"coinsWins.0"}},
      {"lose_init", "LOSE_SOURCE", {"lose_init"}},
      {"prize_1", "shop", {"prize_1"}},
      {"prize_2", "shop", {"prize_2"}},
      {"prize_3", "shop", {"prize_3"}},
      {"back", "shop", {"back"}},
      {"click", "shop", {"click"}},
      {"error_skill_pos", "shop", {"errorskill"}},
      {"latido", "shop", {"latido"}},
      {"open_shop", "shop", {"open_shop"}},
      {"Mision", "deaths", {"OpenMision"}},
      {"death_sound", "deaths", {"death_sound.0", "death_sound.1"}},
      {"notify", "deaths", {"notify"}},
      {"shot", "shop", {"shot"}},
      {"select_level", "shop", {"selectlevel"}},
      {"button_level", "shop", {"button_level"}},
      {"recive", "deaths", {"recive_gift"}},
      {"lose", "LOSE_SOURCE", {"lose"}},
      {"selectinvent", "deaths", {"selectinvent"}},
      {"desactivate_button_skill", "shop", {"desactivatebutton"}},
      {"coins_pro", "shop", {"coinsWins.1"}},
  };
  return rows;
}

// Finds one of the controller's effect channels by its name, passing over unset ones; null when no
// channel has that name.
core::AudioChannel* channel_named(SOUND_CONTROLLER& sc, const std::string& name) {
  for (core::AudioChannel* ch : {sc.shop, sc.LOSE_SOURCE, sc.VICTORY_SOURCE, sc.objectsGame, sc.deaths, sc.HEAD_SOURCE})
    if (ch && ch->name() == name) return ch;
  return nullptr;
}

// ---- Effects -------------------------------------------------------------------------------

TEST_F(SoundControllerTest, EveryEffectNamePlaysItsClipOnItsChannel) {
  for (const EffectRow& row : effect_table()) {
    SCOPED_TRACE(row.name);
    // Cleared for each row, so the check for exactly one play counts only this effect.
    audio().clear_recorded();
    sc->ActivateSonido(row.name, 1.0f);
    ASSERT_EQ(recorded().size(), 1u);
    const core::PlayRecord& r = recorded().back();
    EXPECT_EQ(r.channel, row.channel);
    EXPECT_TRUE(row.clips.count(r.name)) << "played " << r.name;
    // "back" plays at half volume even though full volume was asked for.
    EXPECT_FLOAT_EQ(r.volume, std::string(row.name) == "back" ? 0.5f : 1.0f);
    core::AudioChannel* ch = channel_named(*sc, row.channel);
    ASSERT_NE(ch, nullptr);
    EXPECT_TRUE(ch->playing());
    // The channel's own clip has to agree with the record, since other code reads it from the
    // channel.
    EXPECT_EQ(fx.clips.get(ch->clip).name, r.name);
  }
}

TEST_F(SoundControllerTest, UnknownNamesAndButtonShopPlayNothingAndCutNothing) {
  // Puts a sound on the shop channel first. The names below must then neither play anything nor
  // stop it; the list shows that names match exactly, including case and trailing spaces.
  sc->ActivateSonido("click", 1.0f);
  audio().clear_recorded();
  for (const char* name : {"button_shop", "", "Explosion", "heads ", "no_such_sound"}) {
    SCOPED_TRACE(name);
    sc->ActivateSonido(name, 1.0f);
    EXPECT_TRUE(recorded().empty());
    EXPECT_TRUE(sc->shop->playing());
    EXPECT_EQ(sc->shop->clip, clip("click"));
  }
}

TEST_F(SoundControllerTest, TwoShopEffectsInOneFrameLeaveOnlyTheSecondSounding) {
  // Installed after the first frame, so the menu music that started earlier is not in the map.
  audio().set_backend(std::make_unique<HeardBackend>(heard));
  sc->ActivateSonido("spin", 1.0f);
  sc->ActivateSonido("click", 1.0f);
  std::multiset<std::string> sounding;
  // If the second effect took a new channel number without stopping the first, "spin" would still
  // be in the map here.
  for (auto& [number, name] : heard) sounding.insert(name);
  EXPECT_EQ(sounding.count("spin"), 0u);
  EXPECT_EQ(sounding.count("click"), 1u);
  EXPECT_EQ(sc->shop->clip, clip("click"));
  // An effect on another channel does not cut the shop channel.
  sc->ActivateSonido("revive", 1.0f);
  EXPECT_TRUE(sc->shop->playing());
  EXPECT_TRUE(sc->deaths->playing());
}

// The clip index is drawn in [0, n - 1): one clip plays itself, the last of longer lists never plays.
TEST_F(SoundControllerTest, RandomEntriesNeverPickTheLastClipOfALongerList) {
  struct Case {
    const char* effect;
    // A pointer to member, so one loop can replace either of the controller's clip lists.
    std::vector<core::ClipId> SOUND_CONTROLLER::*list;
    const char* stem;
  };
  const Case cases[] = {{"explosion", &SOUND_CONTROLLER::explosion, "explosion"},
                        {"death_sound", &SOUND_CONTROLLER::death_sound, "death_sound"}};
  for (const Case& c : cases) {
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(std::string(c.effect) + " with " + std::to_string(n) + " clips");
      // A reference to the controller's real list: the refill below changes what the next calls
      // draw from.
      std::vector<core::ClipId>& list = sc->*(c.list);
      list.clear();
      for (int i = 0; i < n; ++i) list.push_back(clip(std::string(c.stem) + "." + std::to_string(i)));
      audio().clear_recorded();
      std::map<std::string, int> seen;
      // With three clips only the first two can be drawn, about 200 times each. The bound of 100
      // lies far below that, so an unlucky run won't fail the test.
      for (int draw = 0; draw < 400; ++draw) sc->ActivateSonido(c.effect, 1.0f);
      for (const auto& r : recorded()) ++seen[r.name];
      ASSERT_EQ(recorded().size(), 400u);
      const std::string first = std::string(c.stem) + ".0", second = std::string(c.stem) + ".1",
                        last = std::string(c.stem) + "." + std::to_string(n - 1);
      // With one clip or two, only index 0 can come up, so all 400 plays are of the first clip.
      if (n <= 2) {
        EXPECT_EQ(seen[first], 400);
      } else {
        EXPECT_GT(seen[first], 100);
        EXPECT_GT(seen[second], 100);
        EXPECT_EQ(seen[last], 0);
      }
    }
  }
  // An empty list plays nothing.
  sc->explosion.clear();
  audio().clear_recorded();
  sc->ActivateSonido("explosion", 1.0f);
  EXPECT_TRUE(recorded().empty());
}

TEST_F(SoundControllerTest, HeadShotPitchFollowsTheStreak) {
  struct Step {
    int streak;
    float pitch;
  };
  // In order: a streak beyond 3 keeps the pitch it had.
  const Step steps[] = {{0, 1.0f}, {1, 1.2f}, {2, 1.5f}, {3, 2.0f}, {4, 2.0f}, {7, 2.0f}, {0, 1.0f}, {-1, 1.0f}};
  for (const Step& s : steps) {
    SCOPED_TRACE("streak " + std::to_string(s.streak));
    // Set before the call, because the pitch is chosen when the effect is played.
    gc->headshoots = s.streak;
    audio().clear_recorded();
    sc->ActivateSonido("heads", 1.0f);
    ASSERT_EQ(recorded().size(), 1u);
    EXPECT_FLOAT_EQ(recorded().back().pitch, s.pitch);
    EXPECT_FLOAT_EQ(sc->HEAD_SOURCE->pitch, s.pitch);
  }
  // A pitch set elsewhere survives a long streak; other channels are never pitched.
  sc->HEAD_SOURCE->pitch = 0.7f;
  gc->headshoots = 12;
  sc->ActivateSonido("heads", 1.0f);
  EXPECT_FLOAT_EQ(sc->HEAD_SOURCE->pitch, 0.7f);
  sc->ActivateSonido("shot", 1.0f);
  EXPECT_FLOAT_EQ(recorded().back().pitch, 1.0f);
}

TEST_F(SoundControllerTest, SoundsOffPlaysEveryEffectSilentlyExceptBack) {
  // The flag reads the other way round from its name: true means that sounds are switched off.
  avances->sounds = true;
  for (const EffectRow& row : effect_table()) {
    SCOPED_TRACE(row.name);
    audio().clear_recorded();
    sc->ActivateSonido(row.name, 1.0f);
    ASSERT_EQ(recorded().size(), 1u);  // still played, cutting what the channel had
    EXPECT_FLOAT_EQ(recorded().back().volume, std::string(row.name) == "back" ? 0.5f : 0.0f);
  }
}

TEST_F(SoundControllerTest, CallerVolumeIsUsedExceptForBack) {
  struct Case {
    const char* name;
    float asked, played;
  };
  const Case cases[] = {{"back", 1.0f, 0.5f}, {"back", 0.8f, 0.5f}, {"back", 0.5f, 0.5f},
                        {"click", 0.5f, 0.5f}, {"click", 1.0f, 1.0f}, {"shot", 0.25f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.asked));
    sc->ActivateSonido(c.name, c.asked);
    // The record isn't cleared between cases, so only its newest entry is looked at.
    EXPECT_FLOAT_EQ(recorded().back().volume, c.played);
  }
}

// ---- Music ---------------------------------------------------------------------------------

TEST_F(SoundControllerTest, MusicTracksStartWithTheMenuTrackAtHalfVolume) {
  // Stops the test on a wrong count, as the loop below indexes six tracks.
  ASSERT_EQ(sc->au_music.size(), 6u);
  EXPECT_EQ(sc->sonando, 0);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    core::AudioChannel* t = sc->au_music[size_t(i)];
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->loop);
    EXPECT_EQ(t->clip, clip("music." + std::to_string(i)));
    // All six tracks are set up from the start, but the other five are silent and stopped until a
    // change begins.
    EXPECT_FLOAT_EQ(t->volume(), i == 0 ? 0.5f : 0.0f);
    EXPECT_EQ(t->playing(), i == 0);
  }
  // One entry only: the silent tracks must not have been started either.
  ASSERT_EQ(startup.size(), 1u);
  EXPECT_EQ(startup[0].name, "music.0");
  EXPECT_FLOAT_EQ(startup[0].volume, 0.5f);
  // Looping: still playing long after the clip's length.
  fx.frames(300);
  EXPECT_TRUE(sc->au_music[0]->playing());
}

TEST_F(SoundControllerTest, CrossfadeLowersTheOldTrackAtPointFourPerSecond) {
  struct Case {
    float start_volume;
    float time_scale;
    int frames;  // at 60 frames a second
  };
  // At 0.4 a second, 1.0 takes 2.5 s or 150 frames and 0.5 takes 75. Half the time scale doubles
  // the first to 300, so the fade must follow scaled time.
  const Case cases[] = {{1.0f, 1.0f, 150}, {0.5f, 1.0f, 75}, {1.0f, 0.5f, 300}};
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.start_volume) + " at time scale " + std::to_string(c.time_scale));
    // Back to track 0 at the case's volume.
    for (auto* t : sc->au_music) t->set_volume(0.0f), t->stop();
    sc->sonando = 0;
    sc->au_music[0]->set_volume(c.start_volume);
    sc->au_music[0]->play();
    fx.engine->clock().time_scale = c.time_scale;
    fx.frames(1);

    sc->ChangedMusicInScenes(1);
    // The new track starts at once and rises while the old one falls; it does not wait for
    // silence.
    EXPECT_TRUE(sc->au_music[1]->playing());
    fx.frames(c.frames / 2 - 1);
    // Halfway: the two volumes have traded half the old volume, and the change is not done.
    EXPECT_EQ(sc->sonando, 0);
    EXPECT_NEAR(sc->au_music[0]->volume(), c.start_volume / 2, 0.01f);
    EXPECT_NEAR(sc->au_music[1]->volume(), c.start_volume / 2, 0.01f);
    const int rest = frames_until_playing(1, 1000);
    // The frames already run plus the rest must match the case's length, give or take one.
    EXPECT_NEAR(c.frames / 2 - 1 + rest, c.frames, 1);
    EXPECT_FALSE(sc->au_music[0]->playing());
    EXPECT_FLOAT_EQ(sc->au_music[0]->volume(), 0.0f);
    EXPECT_TRUE(sc->au_music[1]->playing());
    // The new track ends at the volume the old one had, not at a fixed level.
    EXPECT_NEAR(sc->au_music[1]->volume(), c.start_volume, 0.01f);
    // The fade must end when it is done; a sequence left over would go on changing volumes.
    EXPECT_EQ(fx.engine->scheduler().running_sequences(), 0u);
  }
}

TEST_F(SoundControllerTest, RaisedTrackIsHeldAtFullVolume) {
  sc->au_music[0]->set_volume(1.0f);
  // Starting at 0.9 and gaining what track 0 loses would take it to 1.9, so the result shows that
  // the volume is capped at 1.
  sc->au_music[1]->set_volume(0.9f);
  sc->ChangedMusicInScenes(1);
  frames_until_playing(1, 1000);
  EXPECT_FLOAT_EQ(sc->au_music[1]->volume(), 1.0f);
}

TEST_F(SoundControllerTest, ChangeToThePlayingTrackKeepsWaitingWithoutChangingAnything) {
  sc->ChangedMusicInScenes(0);
  ASSERT_EQ(recorded().size(), 1u);  // the track is started again
  EXPECT_EQ(recorded()[0].name, "music.0");
  fx.frames(600);
  // With the same track as old and new the fade never finishes: after ten seconds its sequence is
  // still running, while volume, track and record are unchanged.
  EXPECT_EQ(fx.engine->scheduler().running_sequences(), 1u);
  EXPECT_EQ(sc->sonando, 0);
  EXPECT_EQ(sc->au_music[0]->volume(), 0.5f);
  EXPECT_TRUE(sc->au_music[0]->playing());
  EXPECT_EQ(recorded().size(), 1u);
}

TEST_F(SoundControllerTest, NoTestBlocksEveryMusicChange) {
  // Checked along both routes: the controller starting the change itself, and another component
  // running the sequence it returns.
  sc->NoTEST = true;
  sc->ChangedMusicInScenes(3);
  core::GameObject& menu = fx.scene().create("Menu");
  auto& other = menu.add_component<MenuButton>();
  other.start_sequence(sc->ChangeMusic(4));
  fx.frames(300);
  EXPECT_EQ(sc->sonando, 0);
  // Not even the start of the new track may be recorded, so the block has to act before anything
  // is played.
  EXPECT_TRUE(recorded().empty());
  EXPECT_EQ(fx.engine->scheduler().running_sequences(), 0u);
  EXPECT_FLOAT_EQ(sc->au_music[0]->volume(), 0.5f);
  EXPECT_FALSE(sc->au_music[3]->playing());
  EXPECT_FALSE(sc->au_music[4]->playing());
}

TEST_F(SoundControllerTest, OverlappingChangesBothRunAndTheLaterOneWins) {
  sc->ChangedMusicInScenes(1);
  // After a third of a second track 0 has lost about 0.13 of its 0.5, so the second change starts
  // in the middle of the first.
  fx.frames(20);
  sc->ChangedMusicInScenes(3);
  EXPECT_EQ(fx.engine->scheduler().running_sequences(), 2u);
  frames_until_playing(3, 2000);
  // One more frame lets the sequence that is still open see that it is finished.
  fx.frames(1);
  EXPECT_EQ(sc->sonando, 3);
  EXPECT_EQ(fx.engine->scheduler().running_sequences(), 0u);
  // Track 1 had been started by the first change, so it must have been stopped again, not just
  // left silent.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sc->au_music[size_t(i)]->playing(), i == 3) << i;
}

TEST_F(SoundControllerTest, ChangeRunsOnTheComponentThatStartsIt) {
  core::GameObject& menu = fx.scene().create("Menu");
  auto& owner = menu.add_component<MenuButton>();
  owner.start_sequence(sc->ChangeMusic(1));
  // Ten frames lower the volume by only about 0.07, so the fade is well short of its end when its
  // owner is destroyed.
  fx.frames(10);
  menu.destroy();
  fx.frames(200);
  // The fade died with its owner halfway.
  EXPECT_EQ(sc->sonando, 0);
  EXPECT_GT(sc->au_music[0]->volume(), 0.0f);
  EXPECT_LT(sc->au_music[0]->volume(), 0.5f);
}

TEST_F(SoundControllerTest, ControllerAndItsChangeSurviveALoadOfTheGameScene) {
  // The builder creates a second controller while the first is still alive, which is the case
  // under test: the first must stay and the new one must go.
  fx.engine->register_scene(1, "game", [] {
    return std::vector<core::SceneBuildStep>{{"audio", [](core::Scene& s) { build_scene(s); }}};
  });
  sc->ChangedMusicInScenes(5);
  // Half a second takes track 0 from 0.5 to about 0.3, leaving some 45 frames of fade to run after
  // the load.
  fx.frames(30);
  fx.engine->load_scene(1);
  // The same object as before, so pointers held by other code stay valid over the load.
  EXPECT_EQ(SOUND_CONTROLLER::instance, sc);
  int controllers = 0;
  for (auto& o : fx.scene().objects())
    if (!o->destroyed() && o->get_component<SOUND_CONTROLLER>()) ++controllers;
  EXPECT_EQ(controllers, 1);
  // The controller that was kept must belong to the scene now loaded, not to the one it was built
  // in.
  EXPECT_EQ(&sc->scene(), &fx.scene());
  frames_until_playing(5, 200);
  fx.frames(1);
  EXPECT_EQ(sc->sonando, 5);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sc->au_music[size_t(i)]->playing(), i == 5) << i;
}

// What a player hears with the synthesiser's clips: every effect name sounds a clip of its own
// (no two names share one, so each can be told apart), a real effect, never music or silence;
// the random ones vary; every music track is a loop of its own.
TEST(SoundControllerWiring, EveryEffectSoundsASynthesisedClipOfItsOwn) {
  // Uses a plain engine fixture, because the other one fills the library with silent clips under
  // the same names.
  testing_support::EngineFixture fx;
  assets::build_all_clips(fx.clips);
  fx.scene().create("GameController").add_component<GameController>();
  scenes::build_avances(fx.scene());
  scenes::build_sound_controller(fx.scene());
  SOUND_CONTROLLER& sc = *SOUND_CONTROLLER::instance;
  core::AudioSystem& audio = fx.engine->audio();
  std::map<std::string, std::string> heard_from;  // clip -> the effect that played it
  for (const EffectRow& row : effect_table()) {
    SCOPED_TRACE(row.name);
    audio.clear_recorded();
    // An entry with two clips would play the same one forty times running with a chance of about
    // two in a million million, so both can be expected to appear.
    for (int i = 0; i < 40; ++i) sc.ActivateSonido(row.name, 1.0f);
    ASSERT_EQ(audio.recorded().size(), 40u);
    std::set<std::string> clips;
    for (const core::PlayRecord& r : audio.recorded()) clips.insert(r.name);
    for (const std::string& name : clips) {
      const core::ClipId id = fx.clips.find(name);
      ASSERT_NE(id, core::kNoClip) << name;
      const core::Clip& c = fx.clips.get(id);
      EXPECT_FALSE(c.music) << name;
      EXPECT_TRUE(std::any_of(c.samples.begin(), c.samples.end(), [](int16_t v) { return v != 0; })) << name;
      // emplace keeps an entry that is already there and reports false, so `first` names the
      // effect that played this clip earlier. Clips were gathered into a set, so repeats within
      // one effect don't count.
      auto [first, fresh] = heard_from.emplace(name, row.name);
      EXPECT_TRUE(fresh) << name << " is heard from " << first->second << " too";
    }
    // An effect must vary exactly when its table row lists more than one clip.
    EXPECT_EQ(clips.size() > 1, row.clips.size() > 1);
  }
  std::set<std::string> tracks;
  for (core::AudioChannel* t : sc.au_music) {
    ASSERT_NE(t->clip, core::kNoClip) << t->name();
    EXPECT_TRUE(fx.clips.get(t->clip).music) << t->name();
    tracks.insert(fx.clips.get(t->clip).name);
  }
  // The set holds names without duplicates, so equal sizes mean that no two tracks share a loop.
  EXPECT_EQ(tracks.size(), sc.au_music.size());
}

// ---- Small effect components ----------------------------------------------------------------

TEST_F(SoundControllerTest, SonidoPlaysAtCreationAndGoesOneSecondLater) {
  core::GameObject& o = fx.scene().create("Boom");
  o.add_component<Sonido>(clip("explosion.2"), 0.7f);
  // Checked before any frame has run: the sound starts when the component is added. It plays on a
  // channel that carries the object's name.
  ASSERT_EQ(recorded().size(), 1u);
  EXPECT_EQ(recorded()[0].name, "explosion.2");
  EXPECT_EQ(recorded()[0].channel, "Boom");
  EXPECT_FLOAT_EQ(recorded()[0].volume, 0.7f);
  // A handle that gives null once the object is gone, so it can be tested safely after
  // destruction.
  auto ref = o.ref();
  // One second is 60 frames: the object is still there after 59 and gone by 61.
  fx.frames(59);
  EXPECT_TRUE(ref.get() && !ref->destroyed());
  fx.frames(2);
  EXPECT_FALSE(ref.get());
}

TEST_F(SoundControllerTest, SoundsDestroyPicksAnyClipSilencesTheFirstAndGoesAfterThreeSeconds) {
  std::vector<core::Ref<core::GameObject>> objs;
  // With 90 objects each of the three clips should come up about 30 times, so one missing
  // altogether points to the choice and not to chance.
  for (int i = 0; i < 90; ++i) {
    core::GameObject& o = fx.scene().create("Hit");
    // The list is filled after the component is added, so the draw must wait for the first frame.
    o.add_component<Sounds_Destroy>().clip = {clip("spin"), clip("click"), clip("back")};
    objs.push_back(o.ref());
  }
  fx.frames(1);
  ASSERT_EQ(recorded().size(), 90u);
  std::map<std::string, int> seen;
  for (const auto& r : recorded()) {
    ++seen[r.name];
    // The first clip in the list is played too, but at volume 0, so about a third of these objects
    // make no sound.
    EXPECT_FLOAT_EQ(r.volume, r.name == "spin" ? 0.0f : 1.0f) << r.name;
  }
  EXPECT_GT(seen["spin"], 0);
  EXPECT_GT(seen["click"], 0);
  EXPECT_GT(seen["back"], 0);  // unlike the controller's lists, the last clip comes up too
  // 179 frames so far, one short of three seconds; the three frames after that take it past the
  // limit.
  fx.frames(178);
  for (auto& r : objs) EXPECT_TRUE(r.get() && !r->destroyed());
  fx.frames(3);
  for (auto& r : objs) EXPECT_FALSE(r.get());
}

TEST_F(SoundControllerTest, DestroySoundGoesWhenItsChannelStops) {
  core::GameObject& o = fx.scene().create("Pop");
  auto& ds = o.add_component<Destroy_Sound>();
  ds.channel().clip = clip("click");
  ds.channel().play();
  auto ref = o.ref();
  int frames = 0;
  // The limit of 100 ends the loop if the object never goes, and the count below then fails.
  while (ref.get() && frames < 100) {
    fx.frames(1);
    ++frames;
  }
  // 0.25 s at 60 frames a second is 15 frames; one either way depends on where in the frame the
  // stop is noticed.
  EXPECT_NEAR(frames, int(kEffectSeconds * 60), 1);
}

TEST_F(SoundControllerTest, QuestionSoundMutesItsChannelOnlyWithSoundsOff) {
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "sounds off" : "sounds on");
    // Set before the component is created, so the switch is already in place when its first frame
    // runs.
    avances->sounds = off;
    core::GameObject& o = fx.scene().create("Ask");
    auto& q = o.add_component<question_sound>();
    q.channel().set_volume(0.8f);
    fx.frames(1);
    // With sounds on, the volume set from outside has to stay as it is; the component must not
    // replace it with one of its own.
    EXPECT_FLOAT_EQ(q.channel().volume(), off ? 0.0f : 0.8f);
  }
}

// ---- The stored progress flags ---------------------------------------------------------------

TEST_F(SoundControllerTest, AvancesRecordListsItsFieldsInStoredOrder) {
  // The ordered JSON type is needed here: the plain one sorts its keys and would hide the order in
  // which the fields are written.
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(core::write_record(*avances));
  const std::vector<std::string> expected = {
      "musica",          "sounds",          "bloqued_ads",  "TUTORIAL_LEVEL", "TUTORIAL_RULETA",
      "TUTORIAL_ROPA",   "TUTORIAL_SKILLS", "TUTORIAL_GIRO", "TUTORIAL_MOVEUP", "TUTORIAL_RATE",
      "GetGifSkill",     "GETADS",          "GETCOIN_LEVEL", "GETRATEGAME"};
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, expected);
  // One entry for each of the 161 levels.
  for (const char* a : {"GetGifSkill", "GETADS", "GETCOIN_LEVEL", "GETRATEGAME"}) EXPECT_EQ(j[a].size(), 161u) << a;
  EXPECT_FALSE(j["musica"].get<bool>());
  EXPECT_FALSE(j["sounds"].get<bool>());
  EXPECT_TRUE(j["TUTORIAL_LEVEL"].get<bool>());

  // A stored sounds-off switch reaches the effects; a short per-level array is refused.
  std::vector<bool> shorter(100, true);
  nlohmann::ordered_json in = {{"sounds", true}, {"GETADS", shorter}};
  auto result = core::read_record(*avances, in.dump());
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(avances->GETADS.size(), 161u);
  // Plays an effect to show that the controller uses the flag just read, with no frame or reload
  // in between.
  sc->ActivateSonido("shot", 1.0f);
  EXPECT_FLOAT_EQ(recorded().back().volume, 0.0f);
}

}  // namespace
