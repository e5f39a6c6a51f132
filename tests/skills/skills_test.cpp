// Skills the way a player reaches them: bought and equipped in the shop's skills tab, fired
// from the battle slots, their effects in a real battle, their timers, and what a restart keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/physics.h"
#include "core/ui.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/WaveEnemy.h"
#include "enemies/tank.h"
#include "enemies/enemy_1.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "equipment/Shop_Controller.h"
#include "hero/New_Player_Controller.h"
#include "save/ManagerSave.h"
#include "screens/Botones.h"
#include "skills/ActivateSkillBarrier.h"
#include "skills/SkillActiveInScene.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_Controller.h"
#include "skills/Skills_set_info.h"
#include "skills/SoulBarrier.h"
#include "rewards/Ruleta_Controller.h"
#include "skills/skill_lists.h"
#include "skills/skills_variables.h"
#include "support/game_harness.h"
#include "tools/dump.h"

using core::GameObject;
using core::Vec2;
using testing_support::GameHarness;
using testing_support::HarnessOptions;

namespace {

// Buttons are tapped by handler name, with the argument after a colon: skill 3 is bought with
// "Skills_set_info.ComprarSkill:3". The same index, 0 to 9, picks the skill in the arrays for
// ownership, prices and timers.
std::string buy(int k) { return "Skills_set_info.ComprarSkill:" + std::to_string(k); }
std::string equip(int k) { return "Skills_set_info.Button_Skill_Activate:" + std::to_string(k); }
std::string unequip(int k) { return "Skills_set_info.Button_Skill_Desactivate:" + std::to_string(k); }
// Ice (3) and fire (4) do not use this form: their battle buttons are IceActive and FireActive,
// with separate names for switching off.
std::string fire_button(int k) { return "SkillButton_info.SetActivatePoder:" + std::to_string(k); }

// Destroyed objects can still be in the scene's list, so they are passed over along with inactive
// ones.
int named(GameHarness& h, const std::string& name) {
  int n = 0;
  for (auto& o : h.scene().objects())
    if (!o->destroyed() && o->active_in_hierarchy() && o->name() == name) ++n;
  return n;
}

// A missing record gives a null JSON value, so comparing one of its fields with an expected figure
// fails the test instead of reading an empty optional.
nlohmann::json stored(GameHarness& h, const std::string& key) {
  auto t = h.store().get_string(key);
  return t ? nlohmann::json::parse(*t) : nlohmann::json();
}

// By default the store is SQLite's in-memory database, so each test starts as a new player. A file
// path lets a second boot find what the first one saved.
std::unique_ptr<GameHarness> boot(const std::string& path = ":memory:") {
  auto h = std::make_unique<GameHarness>(HarnessOptions{path, 1, platform::AdMode::Finish});
  h->until_game_scene();
  h->frames(20);
  return h;
}

struct TempStore {
  std::string path;
  // mkdtemp writes the unique ending into its argument, so the template has to be a writable array
  // and not a pointer to a literal.
  TempStore() {
    char tmpl[] = "/tmp/tvq-skills-XXXXXX";
    path = std::string(mkdtemp(tmpl)) + "/progress.db";
  }
};

// The shop's skills tab opened from the title with coins to spend.
struct Shop : ::testing::Test {
  // Members are initialised in the order they are declared: the harness must stay above the
  // reference bound to it. It is also running before SetUp, which reaches for the game's
  // instances.
  std::unique_ptr<GameHarness> hp = boot();
  GameHarness& h = *hp;
  Skills_set_info* set = nullptr;
  SkillActiveInScene* slots = nullptr;

  void SetUp() override {
    GameController::instance->AddCoins(5000);
    ASSERT_TRUE(h.tap("Botones.SKILLBUTTONS"));
    h.seconds(1);
    set = Skills_set_info::instance;
    slots = SkillActiveInScene::instance;
  }
  // Asserts only that the buy button took the tap, not that the purchase went through. Tests
  // therefore use it for refused purchases too and check coins and ownership themselves.
  void own(std::initializer_list<int> skills) {
    for (int k : skills) ASSERT_TRUE(h.tap(buy(k))) << k;
  }
  // Counts the per-skill flags. The slots keep _count_ocupado separately, so tests compare the two
  // to catch them drifting apart.
  int equipped_count() const {
    int n = 0;
    for (bool b : slots->Estoy_Activo) n += b;
    return n;
  }
};

TEST_F(Shop, EveryBuyButtonIsOnScreenAtOnceAndPricesShow) {
  for (int k = 0; k < 10; ++k) {
    EXPECT_TRUE(h.has_button(buy(k))) << k;
    EXPECT_EQ(skills_variables::instance->txt_precio[size_t(k)]->text, std::to_string(set->precio[size_t(k)]));
  }
  // The line shows what the next purchase would reach, the stat plus 10, so a new save at 0 reads
  // 10.
  EXPECT_EQ(skills_variables::instance->_infoAgreeEvasion->text, "Dodge damage from enemies + 10");
  // The list takes the panel's whole width: the hero figure and its statistics stay off it.
  ASSERT_NE(Botones::instance->shop_figure, nullptr);
  EXPECT_FALSE(Botones::instance->shop_figure->active_in_hierarchy());
  ASSERT_TRUE(h.tap("Botones.ShopRopa"));
  EXPECT_TRUE(Botones::instance->shop_figure->active_in_hierarchy());
}

TEST_F(Shop, BuyingChargesOnceShowsTheEquipButtonAndRefusesASecondPurchase) {
  GameController& gc = *GameController::instance;
  const int coins = gc.Coins;
  own({1});
  // The charge is measured against the price table, so changing a price does not break the test.
  EXPECT_EQ(gc.Coins, coins - set->precio[1]);
  EXPECT_TRUE(set->Me_Compraron[1]);
  EXPECT_TRUE(h.has_button(equip(1)));
  EXPECT_TRUE(stored(h, "skillsetinfo")["Me_Compraron"][1].get<bool>());
  EXPECT_FALSE(gc._comprar);
  // Owned: a second purchase is refused before anything is charged, with no money notice.
  const int errors = h.count_played("errorskill");
  own({1});
  EXPECT_EQ(gc.Coins, coins - set->precio[1]);
  EXPECT_EQ(h.count_played("errorskill"), errors + 1);
  core::GameObject& notice = Shop_Controller::instance->not_enought->game_object();
  // The notice fades in over some frames. Checked right after the tap, its alpha would be near 0
  // even if it had wrongly been shown.
  h.frames(12);
  EXPECT_LT(core::ui_alpha(notice), 0.05f);
  // Too few coins: nothing charged, nothing owned, and the notice says why.
  gc.Coins = set->precio[2] - 1;
  // The purse is one coin short of the price, the nearest case that must still be refused.
  own({2});
  EXPECT_EQ(gc.Coins, set->precio[2] - 1);
  EXPECT_FALSE(set->Me_Compraron[2]);
  EXPECT_EQ(h.count_played("errorskill"), errors + 2);
  h.frames(12);
  EXPECT_GT(core::ui_alpha(notice), 0.3f);
}

TEST_F(Shop, AFourthSkillIsRefusedWithTheRedFrameAndTheSlotsCountOnlyWhatTheyHold) {
  // Skill 7 is bought as well, so its refusal below can only come from the full slots and not from
  // a missing purchase.
  own({0, 1, 2, 7});
  for (int k : {0, 1, 2}) ASSERT_TRUE(h.tap(equip(k))) << k;
  // The position in this list is the slot and the value is the skill it holds.
  EXPECT_EQ(slots->Save_Positions_skill, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(slots->_count_ocupado, 3);
  const int errors = h.count_played("errorskill");
  ASSERT_TRUE(h.tap(equip(7)));
  EXPECT_EQ(h.count_played("errorskill"), errors + 1);
  EXPECT_FALSE(slots->Estoy_Activo[7]);
  EXPECT_TRUE(h.has_button(equip(7)));  // the buttons change only when the equip succeeds
  // The frame has time to fade in here and to fade out again in the 1.5 s below, so both ends of
  // the warning are checked.
  h.frames(12);
  EXPECT_GT(core::ui_alpha(skill_lists::instance->Marco_Rojo->game_object()), 0.3f);
  h.seconds(1.5);
  EXPECT_LT(core::ui_alpha(skill_lists::instance->Marco_Rojo->game_object()), 0.05f);

  // Equip A, B, C; remove A, B; equip B; remove B: C alone is left, in slot 2.
  ASSERT_TRUE(h.tap(unequip(0)));
  ASSERT_TRUE(h.tap(unequip(1)));
  // An equipped skill takes the first free slot, not the one it had before: skill 1 left slot 1
  // and comes back in slot 0.
  ASSERT_TRUE(h.tap(equip(1)));
  EXPECT_EQ(slots->Save_Positions_skill[0], 1);
  ASSERT_TRUE(h.tap(unequip(1)));
  // The counter and the flags must both say one. A slot counted twice or never given back would
  // show up here.
  EXPECT_EQ(slots->_count_ocupado, 1);
  EXPECT_EQ(equipped_count(), 1);
  // Two more fill it; a third more is refused.
  ASSERT_TRUE(h.tap(equip(7)));
  ASSERT_TRUE(h.tap(equip(0)));
  // Slots 0 and 1 were free and skill 2 never moved, so 7 and then 0 fill in from the left.
  EXPECT_EQ(slots->Save_Positions_skill, (std::vector<int>{7, 0, 2}));
  ASSERT_TRUE(h.tap(equip(1)));
  EXPECT_FALSE(slots->Estoy_Activo[1]);
  EXPECT_EQ(equipped_count(), 3);
  // The stored record is checked after the refusal too, so a refused skill must not have slipped
  // into the save.
  auto rec = stored(h, "skillactivescene");
  EXPECT_EQ(rec["_count_ocupado"], 3);
  EXPECT_EQ(rec["Save_Positions_skill"], nlohmann::json({7, 0, 2}));
}

TEST_F(Shop, StatUpgradesAddTenAndReadAsOwnedAtTheCap) {
  // Three upgrades are bought three times each, which needs more than the fixture's coins.
  GameController::instance->AddCoins(20000);
  GENERAL_INFO& gi = *GENERAL_INFO::instance;
  // Ties each upgrade to the stat it raises and the text line that shows it, so one loop can set,
  // buy and compare all three.
  struct Case {
    int skill;
    int* stat;
    core::UiText* line;
    const char* text;
  } cases[] = {{5, &gi._Add_life_Skill, skills_variables::instance->_infoAgreeLife, "Increase your life + "},
               {6, &gi._Add_magic_Skill, skills_variables::instance->_infoAgreeMagic, "Increase your magic + "},
               {9, &gi.Evasion, skills_variables::instance->_infoAgreeEvasion, "Dodge damage from enemies + "}};
  for (const Case& c : cases) {
    *c.stat = 470;
    own({c.skill});
    EXPECT_EQ(*c.stat, 480);
    EXPECT_FALSE(set->Me_Compraron[size_t(c.skill)]) << c.skill;
    // From 470 the purchases give 480, 490 and 500. The owned mark comes at 490, one step before
    // the cap, because the line already shows 490 + 10 = 500.
    own({c.skill});
    EXPECT_EQ(*c.stat, 490);
    EXPECT_TRUE(set->Me_Compraron[size_t(c.skill)]) << c.skill;
    EXPECT_EQ(c.line->text, c.text + std::string("500"));
    own({c.skill});  // a capped upgrade still sells
    EXPECT_EQ(*c.stat, 500);
    EXPECT_EQ(c.line->text, c.text + std::string("500"));  // the figure stops at 500
  }
  auto gen = stored(h, "generalinfo");
  EXPECT_EQ(gen["_Add_life_Skill"], 500);
  EXPECT_EQ(gen["Evasion"], 500);
  // The whole 500 has reached the hero's life, on top of the 100 that is there without any
  // upgrade.
  EXPECT_EQ(GENERAL_INFO::instance->real_life, 100 + 500);
}

TEST_F(Shop, AChestGiftShowsItsUnclampedFigureUntilTheTabOpensAgain) {
  GENERAL_INFO::instance->_Add_life_Skill = 490;
  // The argument numbers the gift, not the skill: gift 0 raises life, which the shop sells as
  // skill 5, while skill 0 is the barrier.
  set->Get_Skill_in_Cofre(0);
  EXPECT_EQ(GENERAL_INFO::instance->_Add_life_Skill, 500);
  // The gift brings the stat to 500 and writes 500 + 10 without the cap. Opening the tab writes
  // the line afresh and limits it to 500.
  EXPECT_EQ(skills_variables::instance->_infoAgreeLife->text, "Increase your life + 510");
  Botones::instance->ShopSkills();
  EXPECT_EQ(skills_variables::instance->_infoAgreeLife->text, "Increase your life + 500");
  set->Get_Skill_in_Cofre(3);  // no such gift
  EXPECT_EQ(GENERAL_INFO::instance->_Add_life_Skill, 500);
}

TEST_F(Shop, UsedUpIceAndFireLeaveTheirSlotsAndTheShop) {
  own({3, 4});
  ASSERT_TRUE(h.tap(equip(3)));
  ASSERT_TRUE(h.tap(equip(4)));
  // With two charges the first use leaves one and keeps the skill; the second brings it to 0 and
  // takes the skill away. Fire starts with one, so a single use is enough.
  set->ice_count = 2;
  set->UseSkillActive(3);
  EXPECT_TRUE(set->Me_Compraron[3]);
  set->UseSkillActive(3);
  set->fire_count = 1;
  set->UseSkillActive(4);
  set->UseSkillActive(7);  // no charges to use
  // Running out has to clear four places: ownership, the slot's flag, the shop's equipped mark and
  // the battle button. One left behind would show a skill the player no longer has.
  for (int k : {3, 4}) {
    EXPECT_FALSE(set->Me_Compraron[size_t(k)]) << k;
    EXPECT_FALSE(slots->Estoy_Activo[size_t(k)]) << k;
    EXPECT_FALSE(skill_lists::instance->EQUIPADO[size_t(k)]->active_self()) << k;
    EXPECT_FALSE(skill_lists::instance->skillbuttons[size_t(k)]->Its_Me->game_object().active_self()) << k;
  }
  EXPECT_EQ(slots->_count_ocupado, 0);
  EXPECT_EQ(skills_variables::instance->ice_button_txt->text, "0");
}

// ---- in battle

struct Battle : ::testing::Test {
  // The harness comes before the reference here too, since the reference binds to it on
  // construction.
  std::unique_ptr<GameHarness> hp = boot();
  GameHarness& h = *hp;

  // Owns and equips the skills, then starts level 1 with the field empty.
  void start(std::initializer_list<int> skills, int level = 1) {
    // Ownership is set directly, so no coins are spent. The skills are equipped before the level
    // starts, as a player would do it in the shop.
    Skills_set_info& set = *Skills_set_info::instance;
    for (int k : skills) {
      set.Me_Compraron[size_t(k)] = true;
      set.Button_Skill_Activate(k);
    }
    scenes_start(level);
  }
  void scenes_start(int level) {
    h.start_battle(level);
    // Pending spawns go first, then the soldiers already there, or a late spawn would fill the
    // field again.
    Intanciate_grid::instance->cancel_invokes();
    for (auto& o : h.scene().objects())
      if (o->get_component<Enemigo_Controller>()) o->destroy();
    // The soldiers were removed without being killed in play, so the count of enemies is put right
    // by hand.
    Intanciate_grid::instance->EnemyCount = 0;
    h.seconds(0.6);  // the skill strip comes up
  }
  SkillButton_info& button(int k) { return *skill_lists::instance->skillbuttons[size_t(k)]; }
  Enemigo_Controller& soldier(Vec2 at = {300, -400}) {
    GameObject& o = h.scene().spawn("Soldier.0", at);
    // Spawning straight into the scene bypasses the wave code, so the soldier is added to the
    // count here. The frame after it lets the new object start before a test uses it.
    Intanciate_grid::instance->EnemyCount += 1;
    h.frames(1);
    return *o.get_component<Enemigo_Controller>();
  }
};

TEST_F(Battle, TheSlotsShowTheEquippedSkillsClearOfTheTowerAndTheAim) {
  start({1, 8, 3});
  for (const char* b : {"SkillButton_info.SetActivatePoder:1", "SkillButton_info.SetActivatePoder:8",
                        "SkillButton_info.IceActive"})
    EXPECT_TRUE(h.has_button(b)) << b;
  EXPECT_FALSE(h.has_button(fire_button(0)));
  int seen = 0;
  for (auto& b : tools::touchable_buttons(h.engine())) {
    // Keeps only names that begin with the prefix; other buttons on screen are not bound by these
    // limits.
    if (b.name.rfind("SkillButton_info.", 0) != 0) continue;
    ++seen;
    // Right of the tower, below where a pull is drawn, on the canvas.
    EXPECT_GT(b.rect.x, 300.0f) << b.name;
    EXPECT_GT(b.rect.y, 560.0f) << b.name;
    EXPECT_LE(b.rect.y + b.rect.h, 720.0f) << b.name;
    EXPECT_GE(b.rect.w, 64.0f) << b.name;
  }
  // Without this count the loop would also pass if no slot had been found at all.
  EXPECT_EQ(seen, 3);
}

// The skill gift's screen comes before the level: no slot fires under it, and all do once it is gone.
TEST_F(Battle, NoSkillFiresWhileTheSkillGiftIsOnOffer) {
  start({1, 3}, 5);
  ASSERT_TRUE(Ruleta_Controller::instance->gift_pending);
  // These two taps are not asserted, because under the gift they may well find no button. What
  // counts is that neither skill has started.
  h.tap(fire_button(1));
  h.tap("SkillButton_info.IceActive");
  EXPECT_FALSE(button(1).double_active);
  EXPECT_FALSE(Skills_Controller::instance->Ice);
  ASSERT_TRUE(h.tap("Ruleta_Controller.DesactivarGift"));
  // Gives the slots time to become touchable again. The same two taps must now work, which shows
  // that the gift alone held them back.
  h.seconds(0.6);
  ASSERT_TRUE(h.tap(fire_button(1)));
  ASSERT_TRUE(h.tap("SkillButton_info.IceActive"));
  EXPECT_TRUE(button(1).double_active);
  EXPECT_TRUE(Skills_Controller::instance->Ice);
}

TEST_F(Battle, DoubleDamageDoublesTheRollAndIsNeverStored) {
  start({1});
  New_Player_Controller& hero = *New_Player_Controller::instance;
  // Read before the skill starts, as t_magia itself is doubled while it runs.
  const int base = hero.t_magia;
  ASSERT_TRUE(h.tap(fire_button(1)));
  EXPECT_EQ(hero.t_magia, 2 * base);
  EXPECT_TRUE(Skills_Controller::instance->Particle_DoubleDamage->active_self());
  // The next press rolls from the doubled figure.
  h.press({700, 300});
  h.frames(1);
  // With a base of 10 the doubled figure is 20, and the roll must fall between 10 and 19.
  EXPECT_GE(hero.real_magia, base);
  EXPECT_LT(hero.real_magia, 2 * base);
  h.release();
  // A store while it runs keeps the neutral multiplier.
  ManagerSave::Guardar("generalinfo", GENERAL_INFO::instance);
  // The store happens in the middle of the effect. A saved 2 would come back on the next start
  // with no timer left to end it.
  EXPECT_EQ(stored(h, "generalinfo")["_multiply_damage"], 1.0);
  h.seconds(SkillActiveInScene::instance->time_activo[1] + 0.1);
  EXPECT_EQ(hero.t_magia, base);
  EXPECT_FALSE(Skills_Controller::instance->Particle_DoubleDamage->active_self());
}

TEST_F(Battle, ATimedSkillRunsThenCoolsAndIsReadyAfterBoth) {
  // Fixed times make the waits below exact: 5 s running and then 10 s cooling.
  SkillActiveInScene::instance->time_activo[2] = 5;
  SkillActiveInScene::instance->time_desactivo[2] = 10;
  start({2});
  SkillButton_info& b = button(2);
  ASSERT_TRUE(h.tap(fire_button(2)));
  EXPECT_TRUE(Skills_Controller::instance->SuperShoots);
  EXPECT_TRUE(b.super_active);
  EXPECT_FALSE(h.has_button(fire_button(2)));  // running: untouchable
  h.seconds(2.5);
  // Half of the 5 s has passed, so the fill stands at 0.5.
  EXPECT_NEAR(b.Active->fill_amount, 0.5f, 0.02f);
  h.seconds(2.6);
  EXPECT_FALSE(Skills_Controller::instance->SuperShoots);
  EXPECT_FALSE(b.Estoy_Activo->active_self());
  EXPECT_TRUE(b.Estoy_Desactivo->active_self());
  // The waits add up to 2.5 + 2.6 + 9.7 = 14.8 s, just short of the 15 s both phases take. The
  // next 0.3 s goes past it.
  h.seconds(9.7);
  EXPECT_FALSE(h.has_button(fire_button(2)));  // still cooling
  // Counted just before the cooldown ends, so the one extra sound can only belong to the skill
  // becoming ready.
  const int ready = h.count_played("notify");
  h.seconds(0.3);
  EXPECT_TRUE(h.has_button(fire_button(2)));
  EXPECT_FALSE(b.super_active);
  EXPECT_EQ(h.count_played("notify"), ready + 1);
}

TEST_F(Battle, TimersStandStillInThePauseRunAtHalfSpeedAndOutliveTheBattle) {
  SkillActiveInScene::instance->time_activo[7] = 2;
  SkillActiveInScene::instance->time_desactivo[7] = 2;
  start({7});
  ASSERT_TRUE(h.tap(fire_button(7)));
  ASSERT_TRUE(h.tap("Botones.PausedGame"));
  // The pause lasts longer than the skill's 2 s, so a timer that kept running would have ended it.
  h.seconds(5);
  EXPECT_TRUE(Skills_Controller::instance->bounceShot);
  ASSERT_TRUE(h.tap("Botones.Despausar"));
  h.engine().clock().time_scale = 0.5f;
  h.seconds(3.0);  // 1.5 game seconds
  EXPECT_TRUE(Skills_Controller::instance->bounceShot);
  // Another 1.2 s at half speed adds 0.6 to the 1.5 game seconds, and 2.1 is past the 2 s the
  // skill runs.
  h.seconds(1.2);
  EXPECT_FALSE(Skills_Controller::instance->bounceShot);
  h.engine().clock().time_scale = 1.0f;
  // The battle ends while it cools: the cooldown still runs out.
  Botones::instance->ENDGAMEPARTIDA();
  // Longer than the whole 2 s cooldown at normal speed, though the battle it started in is over.
  h.seconds(2.2);
  EXPECT_FALSE(button(7).bounce_active);
  EXPECT_TRUE(button(7).Its_Me->raycast_target);
}

TEST_F(Battle, RainDropsTwentyShotsFromAboveThatDoNotCountAsShots) {
  start({8});
  GameController& gc = *GameController::instance;
  const int shots = gc.shoots_x_play;
  const float lo = Skills_Controller::instance->Min_Rain->position().x;
  const float hi = Skills_Controller::instance->Max_Rain->position().x;
  int seen = 0, first_frame = -1, last_frame = -1;
  ASSERT_TRUE(h.tap(fire_button(8)));
  // At 60 frames a second this watches for 3 s, while the rain takes about 2, so a shot too many
  // would be seen as well.
  for (int f = 0; f < 180; ++f) {
    for (auto& o : h.scene().objects()) {
      // A shot spawned this frame has not moved yet.
      if (o->destroyed() || o->name() != "RainShoot" || o->position().y < 399.5f) continue;
      // Shots that have already fallen below the spawn height are skipped, so each one is counted
      // in its first frame only and not again in every later one.
      ++seen;
      EXPECT_GE(o->position().x, lo);
      EXPECT_LE(o->position().x, hi);
      if (first_frame < 0) first_frame = f;
      last_frame = f;
    }
    h.frames(1);
  }
  EXPECT_EQ(seen, 20);
  // Twenty shots leave nineteen gaps of 6 frames, which is 114 frames from first to last, give or
  // take 2.
  EXPECT_NEAR(last_frame - first_frame, 19 * 6, 2);  // one every 0.1 s
  EXPECT_EQ(gc.shoots_x_play, shots);
  EXPECT_FALSE(Skills_set_info::instance->rain_active);
}

TEST_F(Battle, FireAndIceSwitchEachOtherOffAndTakeHoldOfASoldier) {
  start({3, 4});
  ASSERT_TRUE(h.tap("SkillButton_info.IceActive"));
  EXPECT_TRUE(Skills_Controller::instance->Ice);
  EXPECT_TRUE(h.has_button("SkillButton_info.IceDesactive"));
  // Ice is still on when fire is tapped: the player does not have to switch one off before
  // choosing the other.
  ASSERT_TRUE(h.tap("SkillButton_info.FireActive"));
  EXPECT_TRUE(Skills_Controller::instance->Fire);
  EXPECT_FALSE(Skills_Controller::instance->Ice);
  EXPECT_FALSE(button(3).Estoy_Activo->active_self());
  EXPECT_TRUE(h.has_button("SkillButton_info.FireDesactivate"));

  Enemigo_Controller& e = soldier();
  e.life = 100000;  // outlives both shots and their burn
  // The shot is put right on the soldier's chest, so the hit does not depend on aiming. The two
  // frames let the contact be found.
  h.scene().spawn("HeroShot.0", e.pecho->game_object().position());
  h.frames(2);
  EXPECT_TRUE(e.quemado);
  EXPECT_FALSE(e.congelado);
  ASSERT_TRUE(h.tap("SkillButton_info.IceActive"));
  EXPECT_FALSE(Skills_Controller::instance->Fire);
  // The soldier was burned a moment ago, so this also shows that a burn does not keep the ice from
  // taking hold.
  h.scene().spawn("HeroShot.0", e.pecho->game_object().position());
  h.frames(2);
  EXPECT_TRUE(e.congelado);
  // A fired shot carries the ice visual.
  h.seconds(0.2);
  h.press({700, 420});
  h.move({600, 470});
  h.frames(2);
  h.release();
  // Only one frame passes, so the shot is looked for while it is still in flight.
  h.frames(1);
  GameObject* fired = nullptr;
  for (auto& o : h.scene().objects())
    if (!o->destroyed() && o->name() == "HeroShot.0" && o->find_child("ParticleIce")) fired = o.get();
  EXPECT_NE(fired, nullptr);
  ASSERT_TRUE(h.tap("SkillButton_info.IceDesactive"));
  EXPECT_FALSE(Skills_Controller::instance->Ice);
}

// A bird slows and a tank slows to the ice; only a tank burns, a tenth of its life at once and
// every 2 s; a spider takes neither.
TEST_F(Battle, IceAndFireTakeHoldOfBirdsAndTanksAsEachKindAllows) {
  start({3, 4}, 8);
  h.clear_field();
  // Every enemy gets 1000 life, so the losses below are easy to reckon. It comes back as the
  // common base type, and the static_cast at each call is unchecked: the name spawned must match
  // the type cast to.
  auto put = [&](const char* name, Vec2 at) -> WaveEnemy& {
    GameObject& o = h.scene().spawn(name, at);
    h.frames(1);
    auto& w = *o.get_component<WaveEnemy>();
    w.life = 1000;
    return w;
  };
  // The offset lays the shot on a chosen side of the enemy, for those that are not hit at their
  // own position.
  auto shoot = [&](GameObject& at, Vec2 off = {}) {
    h.scene().spawn("HeroShot.0", at.position() + off);
    h.frames(2);
  };
  ASSERT_TRUE(h.tap("SkillButton_info.IceActive"));
  auto& bird = static_cast<enemy_1&>(put("Bird", {300, 300}));
  shoot(bird.game_object());
  ASSERT_TRUE(bird.iceando);
  Vec2 from = bird.game_object().position();
  h.frames(30);
  // Thirty frames are half a second, so the bird should have covered half of its iced speed,
  // within 6 units.
  EXPECT_NEAR(Vec2::distance(from, bird.game_object().position()), enemy_1::kSpeedIce * 0.5f, 6.0f);
  auto& cold = static_cast<tank&>(put("Tank", {400, 0}));
  shoot(cold.game_object(), {-40, 0});
  ASSERT_TRUE(cold.iceando);
  h.frames(1);
  EXPECT_NEAR(cold.RB->velocity().x, -cold.velocity_ice, 0.01f);
  EXPECT_FALSE(cold.fireando);
  // Spiders shake it off: nothing on them changes but their life.
  auto& spider = put("Spider", {-450, 620});
  h.seconds(0.6);
  shoot(spider.game_object(), {10, -34});
  EXPECT_LT(spider.life, 1000);

  ASSERT_TRUE(h.tap("SkillButton_info.FireActive"));
  auto& hot = static_cast<tank&>(put("Tank", {500, 0}));
  // A tenth of the 1000 life set by put, so each burn takes exactly 100.
  hot.damage_fireando = 100;
  auto& warm_bird = static_cast<enemy_1&>(put("Bird", {350, 250}));
  shoot(hot.game_object(), {-40, 0});
  ASSERT_TRUE(hot.fireando);
  EXPECT_FALSE(hot.iceando);
  // If the shot alone does 12, life reads 888 after the first hit. The second shot leaves 876,
  // with no new burn, and the next burn leaves 776.
  const int shot = 1000 - 100 - hot.life;  // the shot's own damage besides the first burn
  EXPECT_GT(shot, 0);
  shoot(hot.game_object(), {-40, 0});  // burning already: the fire does not start twice
  EXPECT_EQ(hot.life, 1000 - 2 * shot - 100);
  // Just over the 2 s between burns, so exactly one more is due.
  h.seconds(2.05);
  EXPECT_EQ(hot.life, 1000 - 2 * shot - 200);
  shoot(warm_bird.game_object());
  EXPECT_FALSE(warm_bird.iceando);
  EXPECT_LT(warm_bird.life, 1000);
}

// A soldier's projectile laid on the barrier: the contact comes in the next step.
GameObject& throw_at(GameHarness& h, Vec2 at) { return h.scene().spawn("EnemyShot.0", at); }

TEST_F(Battle, TheBarrierStopsAThrowOnceThenCoolsDown) {
  start({0});
  SkillButton_info& b = button(0);
  ASSERT_TRUE(h.tap(fire_button(0)));
  GameObject& barrier = *Skills_Controller::instance->Barrera;
  // The barrier grows into place, so its scale is read after the growth has ended.
  h.seconds(0.4);
  EXPECT_TRUE(barrier.active_self());
  EXPECT_NEAR(barrier.local_scale().x, 1.3f, 0.01f);
  EXPECT_TRUE(b.barrier_active);
  h.seconds(8);  // it never runs out on its own
  EXPECT_TRUE(barrier.active_self());
  EXPECT_FALSE(h.has_button(fire_button(0)));
  const float hp = New_Player_Controller::instance->hp;
  const int ends = h.count_played("desactivatebutton");
  // On its rim, before the hero's own zones.
  core::Ref<GameObject> a = throw_at(h, barrier.position() + Vec2{110, 0}).ref();
  GameObject& c = throw_at(h, barrier.position() + Vec2{110, 10});
  h.frames(2);
  EXPECT_FALSE(a);  // gone
  EXPECT_EQ(h.count_played("desactivatebutton"), ends + 1);  // two at once break it once
  // The collider is off as soon as the barrier breaks, while the object itself stays a little
  // longer to fade.
  EXPECT_FALSE(barrier.get_component<SoulBarrier>()->col->enabled());
  (void)c;
  EXPECT_EQ(New_Player_Controller::instance->hp, hp);
  h.seconds(0.3);
  EXPECT_FALSE(barrier.active_self());
  // About 0.33 s have passed since the break, so this stops some 0.17 s before the cooldown ends.
  // The 0.6 s below carries it past the end.
  h.seconds(SkillActiveInScene::instance->time_desactivo[0] - 0.5);
  EXPECT_FALSE(h.has_button(fire_button(0)));
  h.seconds(0.6);
  EXPECT_TRUE(h.has_button(fire_button(0)));
}

TEST_F(Battle, RaisingTheBarrierAgainCancelsAPendingHide) {
  // Shorter than the barrier takes to hide, so the button is ready again while the hide from the
  // last break is still waiting.
  SkillActiveInScene::instance->time_desactivo[0] = 0.05f;
  start({0});
  ASSERT_TRUE(h.tap(fire_button(0)));
  h.seconds(0.4);
  Skills_Controller::instance->Barrera->get_component<SoulBarrier>()->desapear();
  h.seconds(0.1);  // cooled down before the hide is due
  ASSERT_TRUE(h.tap(fire_button(0)));
  // Long enough for the old hide to have come due. If raising did not cancel it, the new barrier
  // would vanish here.
  h.seconds(0.5);
  EXPECT_TRUE(Skills_Controller::instance->Barrera->active_self());
  EXPECT_TRUE(button(0).barrier_active);
}

TEST_F(Battle, AnEnemyBarrierBurstsOnceAndOnlyOnMarkedLevels) {
  start({});
  // No level is marked, and this is set before the soldier is spawned, so the one that appears
  // must not raise a barrier.
  NewEnemysController::instance->ActiveSkills.assign(161, false);
  Enemigo_Controller& plain = soldier();
  auto* asb = plain.game_object().get_component<ActivateSkillBarrier>();
  ASSERT_NE(asb, nullptr);
  EXPECT_FALSE(asb->barrier->active_self());
  // A raised one: every shot after the first goes through without a burst.
  asb->barrier->set_active(true);
  asb->col->set_enabled(true);
  // The lowest roll keeps the shots' damage small, since the barrier is under test here and not
  // the soldier's life.
  New_Player_Controller::instance->real_magia = 1;
  for (int i = 0; i < 3; ++i) {
    h.scene().spawn("HeroShot.0", asb->barrier->position() + Vec2{0, 60});
    h.frames(2);
  }
  // The first shot switches the collider off, so the other two have nothing to burst. The effect
  // is still in the scene a few frames later, and a second burst would make the count 2.
  EXPECT_FALSE(asb->col->enabled());
  EXPECT_EQ(named(h, "explosion_barrier"), 1);
}

TEST(SkillsRestart, TheSlotsComeBackAndTheMultiplierNever) {
  TempStore t;
  std::vector<Vec2> where;
  {
    // The first game lives only inside this block, so it is gone before the second one opens the
    // same file.
    auto h = boot(t.path);
    GameController::instance->AddCoins(5000);
    Skills_set_info& set = *Skills_set_info::instance;
    // Equipped as 7 and then 2, against the order of their numbers, so a restart that refilled the
    // slots by skill number would be caught.
    for (int k : {7, 2}) {
      set.ComprarSkill(k);
      set.Button_Skill_Activate(k);
    }
    // The doubling is running when the record is stored, which is the one moment a wrong
    // multiplier could get into the save.
    Skills_Controller::instance->SkillDobleDaño2(true, 0);
    ManagerSave::Guardar("generalinfo", GENERAL_INFO::instance);
    for (int k : {7, 2})
      where.push_back(skill_lists::instance->skillbuttons[size_t(k)]->game_object().get_component<core::UiRect>()->anchored_position);
  }
  auto h = boot(t.path);
  EXPECT_EQ(GENERAL_INFO::instance->_multiply_damage, 1.0f);
  EXPECT_EQ(SkillActiveInScene::instance->Save_Positions_skill[0], 7);
  EXPECT_EQ(SkillActiveInScene::instance->Save_Positions_skill[1], 2);
  int i = 0;
  for (int k : {7, 2}) {
    GameObject& b = skill_lists::instance->skillbuttons[size_t(k)]->game_object();
    EXPECT_TRUE(b.active_self()) << k;
    // The positions were noted in the same order, 7 and then 2, so i walks along with k and each
    // button is compared with its own earlier place.
    EXPECT_EQ(b.get_component<core::UiRect>()->anchored_position.x, where[size_t(i++)].x) << k;
  }
  h->tap("Botones.SKILLBUTTONS");
  h->seconds(1);
  // The shop's side has to agree with the slots: it offers to unequip only what it takes to be
  // equipped.
  EXPECT_TRUE(h->has_button(unequip(7)));
  EXPECT_TRUE(h->has_button(unequip(2)));
}

}  // namespace
