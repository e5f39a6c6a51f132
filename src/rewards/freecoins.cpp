/*
 * Offers a drawn amount of coins on a fading panel and pays it on confirmation. An offer stores
 * the amount in count, writes the text and shows the panel. Confirm adds count to the player's
 * coins, starts the fade-out and schedules the hiding of the panel.
 */
#include "rewards/freecoins.h"

#include <string>

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/tween.h"
#include "missions/MisionController.h"

freecoins* freecoins::instance = nullptr;

namespace {
constexpr double kFade = 0.5;
void fade(core::Component* c, float to) {
  if (c) core::tween::fade(c->game_object(), to, kFade);
}

void after_gift(MisionController* m) { m->QuestionAfterGift(); }
}  // namespace

void freecoins::awake() { instance = this; }

freecoins::~freecoins() {
  // A later instance may have taken the pointer over, so it is cleared only if it is still this
  // one.
  if (instance == this) instance = nullptr;
}

void freecoins::offer(int coins) {
  count = coins;
  std::string s = "YOU WIN ";
  s += std::to_string(count);
  s += " COINS";
  if (coin_text) coin_text->text = s;
  ActiveGiftCoins();
}

void freecoins::getCoins() { offer(engine().random().range(50, 120)); }
void freecoins::getCoinsRate() { offer(engine().random().range(400, 800)); }

void freecoins::ActiveGiftCoins() {
  cancel_invoke("DesactiveObjetos");  // a panel reopened while the last one fades out stays up
  if (PanelCoins) PanelCoins->set_active(true);
  // DesactiveGiftCoins leaves the button untouchable, so without this a second offer could not be
  // confirmed.
  if (button) button->raycast_target = true;
  fade(coin_text, 1.0f);
  fade(icon, 1.0f);
  fade(button, 1.0f);
  fade(buttontxt, 1.0f);
  fade(logo, 1.0f);
  fade(panel, 0.75f);
}

void freecoins::Confirm() {
  SOUND_CONTROLLER::instance->ActivateSonido("recive", 1.0f);
  GameController::instance->AddCoins(count);
  after_gift(MisionController::instance);
  DesactiveGiftCoins();
  // Waits as long as the fades last, since switching the panel off at once would cut them short.
  invoke("DesactiveObjetos", kFade, [this] { DesactiveObjetos(); });
}

void freecoins::DesactiveGiftCoins() {
  // A second tap while the panel fades must not pay the same coins again.
  if (button) button->raycast_target = false;
  fade(coin_text, 0.0f);
  fade(icon, 0.0f);
  fade(button, 0.0f);
  fade(buttontxt, 0.0f);
  fade(logo, 0.0f);
  fade(panel, 0.0f);
}

void freecoins::DesactiveObjetos() {
  if (PanelCoins) PanelCoins->set_active(false);
}
