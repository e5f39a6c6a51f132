#pragma once
// Shows rewarded adverts through the ad service and grants the reward of one watched to the end.
#include <string>

#include "core/object.h"
#include "core/services.h"

class Ads : public core::Component, public core::AdListener {
 public:
  std::string_view type_name() const override { return "Ads"; }
  static Ads* instance;

  Ads(std::string game_id, bool test_mode) : gameId(std::move(game_id)), testMode(test_mode) {}
  std::string myRuleta = "FreeSpin0";
  int cual = 0;

  void awake() override;
  ~Ads() override;

  void ShowRewardedVideo();
  void ShowRewardedCofre();
  void ShowRewardedCoins();
  void ShowRewardedRevive();
  void ShowFreeCoinsBtn();
  void ShowPlayLevelsAds();

  void on_ad_ready(std::string_view placement) override;
  void on_ad_started(std::string_view placement) override;
  void on_ad_error(std::string_view message) override;
  void on_ad_finished(std::string_view placement, core::AdResult result) override;

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("myRuleta", myRuleta);
    v("cual", cual);
  }

 private:
  void show(std::string_view placement, int reward);
  int reward_of(std::string_view placement) const;
  std::string gameId;
  bool testMode = false;
};
