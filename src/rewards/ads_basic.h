#pragma once
// The advert coin bonus of a level: paid once per level for a watched "FreeCoins0" advert, with
// a mark on the victory panel once it has been taken.
#include <string>

#include "core/object.h"

class ads_basic : public core::Component {
 public:
  std::string_view type_name() const override { return "ads_basic"; }
  static ads_basic* instance;

  core::GameObject* coincheck = nullptr;  // the mark: this level's bonus was taken
  std::string exploCoins;                 // the coin burst where the mark is

  void awake() override;
  ~ads_basic() override;

  void GetCoinsAds();
  void GetCoinsLv();
};
