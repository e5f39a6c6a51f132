// The tower's floor dragged like a player drags it, and the hint that points at it.
#include <gtest/gtest.h>

#include "battle/GameController.h"
#include "core/physics.h"
#include "core/renderable.h"
#include "core/ui.h"
#include "enemies/Enemigo_Controller.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "hero/New_Player_Controller.h"
#include "hero/PISO_CONTROLLER.h"
#include "levelmap/lc_data.h"
#include "rewards/Avances_data.h"
#include "scenes/battle.h"
#include "screens/Botones.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "support/game_harness.h"

using core::Vec2;
using testing_support::GameHarness;

namespace {

struct TowerDrag : ::testing::Test {
  GameHarness h;
  PISO_CONTROLLER* floor = nullptr;
  New_Player_Controller* hero = nullptr;
  TUTORIAL_CONTROLLER* tuto = nullptr;
  float start_y = 0;

  // A battle begun once `open` levels are open; nothing attacks.
  void begin(int open = 5) {
    h.until_game_scene();
    h.frames(2);
    lc_data::instance->maxLevel = open;
    scenes::start_level(h.scene(), 3);
    h.frames(1);
    h.clear_field();
    h.seconds(0.6);
    floor = h.scene().find_component<PISO_CONTROLLER>();
    hero = New_Player_Controller::instance;
    tuto = TUTORIAL_CONTROLLER::instance;
    start_y = floor->game_object().position().y;
  }
  // The middle of the tower's column, 100 units under the floor as it stands now.
  Vec2 column() const { return GameHarness::canvas_of(floor->game_object().position() + Vec2{0, -100}); }
  float y() const { return floor->game_object().position().y; }
  // Drags from the column by `up` canvas units (negative: down), in steps.
  void drag(float up) {
    Vec2 c = column();
    h.press(c);
    for (int i = 1; i <= 5; ++i) h.move(c + Vec2{0, -up * float(i) / 5});
  }
};

TEST_F(TowerDrag, TheFloorFollowsTheFingerWithinItsBoundsAndTheHeroGoesWithIt) {
  begin();
  const float hero_above = hero->game_object().position().y - y();
  drag(40);  // 40 canvas units: 60 world units up
  EXPECT_NEAR(y(), start_y + 60, 0.01f);
  EXPECT_EQ(hero->states, 10);
  EXPECT_FALSE(hero->pos_actual->active_self());  // no aiming while the floor moves
  h.move(column() + Vec2{0, -600});
  EXPECT_FLOAT_EQ(y(), PISO_CONTROLLER::kTopY);
  EXPECT_NEAR(hero->game_object().position().y - y(), hero_above, 0.01f);
  h.move(column() + Vec2{0, 900});
  EXPECT_FLOAT_EQ(y(), start_y);
  h.release();
  const int shots = GameController::instance->shoots_x_play;
  h.seconds(0.15);
  EXPECT_EQ(hero->states, 0);
  EXPECT_EQ(GameController::instance->shoots_x_play, shots);  // the drag fired nothing
  // The touch area went along with the floor: the raised column is still the control.
  drag(80);
  h.release();
  const float raised = y();
  EXPECT_GT(raised, start_y + 100);
  drag(-20);
  EXPECT_NEAR(y(), raised - 30, 0.01f);
  h.release();
}

TEST_F(TowerDrag, APressRefusedAfterARevivedMidAimDeathLeavesTheFloorWhereItIs) {
  begin();
  // Aiming, and killed in mid-aim: the aim is never released.
  h.press({700, 300});
  h.move({600, 350});
  ASSERT_TRUE(hero->press_to_shoot);
  hero->DañoPlayer(100000, false);
  h.release();
  h.seconds(1);
  Botones::instance->AdsContinue();
  h.seconds(1.5);  // the continue screen has gone
  ASSERT_TRUE(hero->press_to_shoot);
  drag(100);
  EXPECT_FLOAT_EQ(y(), start_y);
  h.release();
  EXPECT_FLOAT_EQ(y(), start_y);
}

TEST_F(TowerDrag, AFloorStartingAboveTheTopStaysWhereItStarted) {
  begin();
  floor->game_object().set_position({floor->game_object().position().x, 100});
  floor->LimitPos = floor->game_object().position();
  drag(50);
  EXPECT_FLOAT_EQ(y(), 100);
  h.release();
}

TEST_F(TowerDrag, BeforeTheFifthLevelIsOpenTheTowerStaysPut) {
  begin(4);
  EXPECT_FALSE(tuto->up->enabled());
  EXPECT_FALSE(tuto->spr_up->enabled());
  drag(50);
  EXPECT_FLOAT_EQ(y(), start_y);
  EXPECT_TRUE(Avances_data::instance->TUTORIAL_MOVEUP);
}

TEST_F(TowerDrag, TheHintShowsOnceTakesNoTouchAndEndsAtTheFirstTouchOfTheTower) {
  begin();
  EXPECT_TRUE(tuto->up->enabled());
  EXPECT_TRUE(tuto->mano->active_self());
  ASSERT_TRUE(tuto->dragtower->active_self());
  EXPECT_EQ(h.count_played("notify"), 1);
  // A press on the bubble reaches the battle: the hero aims.
  core::Rect r = tuto->dragtower->get_component<core::UiRect>()->canvas_rect();
  h.press(r.center());
  h.move(r.center() + Vec2{-60, 40});
  EXPECT_TRUE(hero->pos_actual->active_self());
  h.release();
  h.seconds(0.4);
  // A second call while it shows changes nothing.
  h.seconds(3.5);
  tuto->MoveTower();
  h.seconds(0.2);
  EXPECT_FLOAT_EQ(tuto->dragtower->local_scale().x, 1.0f);
  EXPECT_EQ(h.count_played("notify"), 1);
  h.seconds(4.4);  // 8.25 s after the battle began
  EXPECT_FALSE(tuto->dragtower->active_self());

  drag(10);
  h.release();
  EXPECT_FALSE(Avances_data::instance->TUTORIAL_MOVEUP);
  EXPECT_FALSE(tuto->mano->active_self());
  // Later battles enable the control without the hint.
  tuto->MoveTower();
  EXPECT_FALSE(tuto->dragtower->active_self());
  EXPECT_EQ(h.count_played("notify"), 1);
  EXPECT_TRUE(tuto->up->enabled());
}

}  // namespace
