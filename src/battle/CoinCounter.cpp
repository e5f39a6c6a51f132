/*
 * Eases the displayed number toward the purse, restarting the count whenever a higher target
 * arrives.
 */
#include "battle/CoinCounter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/GameController.h"

void CoinCounter::on_enable() {
  from_ = to_ = GameController::instance->Coins;
  // Marks the count as finished, so the next update has nothing left to animate.
  elapsed_ = seconds;
  show(to_);
}

void CoinCounter::update() {
  int purse = GameController::instance->Coins;
  if (purse < shown_) {
    from_ = to_ = purse;
    elapsed_ = seconds;
  } else if (purse != to_) {
    from_ = shown_;  // a payment arriving mid-count goes on from what is shown
    to_ = purse;
    elapsed_ = 0;
  }
  elapsed_ = std::min(elapsed_ + delta_time(), seconds);
  float t = seconds > 0 ? elapsed_ / seconds : 1.0f;
  // Ease-out: halfway through the time 75% is covered, so 100 to 200 shows 175.
  float eased = 1.0f - (1.0f - t) * (1.0f - t);
  show(t >= 1.0f ? to_ : from_ + int(std::lround(float(to_ - from_) * eased)));
}

void CoinCounter::show(int value) {
  shown_ = value;
  if (text) text->text = std::to_string(value);
}
