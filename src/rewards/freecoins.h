#pragma once
// The free-coins panel: a random amount on offer, taken with the panel's button.
#include "core/object.h"
#include "core/ui.h"

class freecoins : public core::Component {
 public:
  std::string_view type_name() const override { return "freecoins"; }
  static freecoins* instance;

  core::GameObject* PanelCoins = nullptr;
  int count = 0;  // the coins on offer
  core::UiText* coin_text = nullptr;
  core::UiImage* panel = nullptr;
  core::UiImage* icon = nullptr;
  core::UiImage* button = nullptr;
  core::UiImage* logo = nullptr;
  core::UiText* buttontxt = nullptr;

  void awake() override;
  ~freecoins() override;

  void getCoins();      // 50..119 coins
  void getCoinsRate();  // 400..799 coins, the reward for rating
  void Confirm();
  void ActiveGiftCoins();
  void DesactiveGiftCoins();
  void DesactiveObjetos();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("count", count);
  }

 private:
  void offer(int coins);
};
