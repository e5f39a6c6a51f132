// The headless dump's sounds and live managers, from the real game scene.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "support/game_harness.h"
#include "tools/dump.h"

using testing_support::GameHarness;

namespace {

// Every play names what the game asked for and the clip that sounded: the menu track and effects
// played by name, one of them from a list of clips; a name the table lacks plays nothing.
TEST(Dump, SoundsGiveTheEffectAndTheClip) {
  GameHarness h;
  ASSERT_TRUE(h.until_game_scene());
  h.seconds(1);
  ASSERT_TRUE(h.tap("Botones.ActivateOptionScreen"));
  SOUND_CONTROLLER::instance->ActivateSonido("ganando", 1.0f);
  SOUND_CONTROLLER::instance->ActivateSonido("explosion", 1.0f);
  SOUND_CONTROLLER::instance->ActivateSonido("no_such_effect", 1.0f);
  nlohmann::ordered_json sounds = tools::make_dump(h.engine())["sounds"];
  struct Want {
    const char* effect;
    const char* clip;  // a prefix: "explosion." is any of that list
    const char* channel;
  };
  const Want wants[] = {{"music.0", "music.0", "au_music.0"},
                        {"click", "click", "shop"},
                        {"ganando", "ganandos", "deaths"},
                        {"explosion", "explosion.", "shop"}};
  for (const Want& w : wants) {
    SCOPED_TRACE(w.effect);
    int found = 0;
    for (auto& s : sounds) {
      if (s["effect"] != w.effect) continue;
      ++found;
      EXPECT_EQ(s["name"], w.effect);
      EXPECT_EQ(s["clip"].get<std::string>().rfind(w.clip, 0), 0u) << s["clip"];
      EXPECT_EQ(s["channel"], w.channel);
    }
    EXPECT_EQ(found, 1);
  }
  EXPECT_EQ(sounds.size(), std::size(wants));
}

TEST(Dump, LiveHasEveryManagerWithARecordOrALiveState) {
  GameHarness h;
  h.start_battle(1);
  h.seconds(2);
  nlohmann::ordered_json live = tools::make_dump(h.engine())["live"];
  for (const char* name :
       {"lc_data", "Avances_data", "ruleta_data", "shop_data", "Skills_set_info", "GENERAL_INFO", "MisionController",
        "SkillActiveInScene", "GameController", "New_Player_Controller", "ManagerSave", "SOUND_CONTROLLER", "Botones",
        "UIANIMATION", "Continue_Pantalla", "Intanciate_grid", "NewEnemysController", "BOSSCONTROL_2020",
        "Skills_Controller", "Shop_Controller", "Change_Items", "GENERATOR_COINS", "CamaraController", "Fade_Head",
        "Ads", "freecoins", "MisionComponets"})
    EXPECT_TRUE(live.contains(name)) << name;
  EXPECT_EQ(live["ManagerSave"]["FirstTime"], 1);
  EXPECT_EQ(live["SOUND_CONTROLLER"]["sonando"], 1);  // the battle's track, faded in
  EXPECT_EQ(live["Intanciate_grid"]["enemy_activados"], live["Intanciate_grid"]["EnemyCount"]);
  EXPECT_EQ(live["Intanciate_grid"]["Enemy"].size(), 5u);
}

}  // namespace
