#pragma once
// The closing screen after the last level is won: the eight bosses and mini-bosses as trophies
// and the totals of the whole playthrough, before the player goes back to the title.
#include <vector>

#include "core/object.h"
#include "core/ui.h"

class EndingScreen : public core::Component {
 public:
  std::string_view type_name() const override { return "EndingScreen"; }
  static EndingScreen* instance;

  // What the playthrough adds up to, read from the progress records.
  struct Totals {
    int levels_won = 0, levels = 0;
    int stars = 0, stars_max = 0;
    int bosses = 0, bosses_max = 0;
    int mini_bosses = 0, mini_bosses_max = 0;
    int equipment = 0, equipment_max = 0;
    int coins = 0;
  };
  static Totals Count();

  core::GameObject* root = nullptr;   // the whole screen; off until shown
  core::GameObject* box = nullptr;    // the panel that drops in
  std::vector<core::UiText*> values;  // levels, stars, bosses, mini-bosses, equipment, coins
  std::vector<core::GameObject*> bursts;
  bool shown = false;

  void awake() override;
  ~EndingScreen() override;

  // After the last level's victory: the screen comes in once its panel has gone.
  void ShowAfterVictory();
  void Open();
  void Close();  // the screen's button

  template <class V>
  void fields(V& v) {
    v("shown", shown);
  }

  static constexpr float kAwayY = 760;  // the panel's place above the screen
};
