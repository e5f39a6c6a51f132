#pragma once
// A coin display that counts up to the purse instead of jumping, so that coins paid while it
// shows are seen arriving. It shows the purse at once when it becomes active and when the purse
// falls.
#include "core/object.h"
#include "core/ui.h"

class CoinCounter : public core::Component {
 public:
  std::string_view type_name() const override { return "CoinCounter"; }

  core::UiText* text = nullptr;
  float seconds = 0.4f;  // how long one payment takes to count in

  int shown() const { return shown_; }
  void on_enable() override;
  void update() override;

 private:
  void show(int value);
  int from_ = 0, to_ = 0, shown_ = 0;
  float elapsed_ = 0;
};
