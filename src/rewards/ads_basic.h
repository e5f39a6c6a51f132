#pragma once
#include "core/object.h"

// Filled in when rewarded adverts land.
class ads_basic : public core::Component {
 public:
  std::string_view type_name() const override { return "ads_basic"; }
  static ads_basic* instance;
  void awake() override;
  ~ads_basic() override;
  void GetCoinsLv();
  void GetCoinsAds();
};
