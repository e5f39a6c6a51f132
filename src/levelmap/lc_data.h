#pragma once
// The player's way through the level map: levels won, best stars and bars, the highest unlocked
// level and the season page on show. Stored as the record "levelcontroller".
#include <vector>

#include "core/object.h"

class lc_data : public core::Component {
 public:
  static constexpr int kLevels = 161;  // level numbers 0..160; entry 0 is the start entry
  static constexpr int kSeasons = 8;

  std::string_view type_name() const override { return "lc_data"; }
  static lc_data* instance;

  int season = 1;
  int min = 0;
  int max = 7;
  std::vector<bool> Ya_Lo_Pase = std::vector<bool>(kLevels, false);
  std::vector<float> barra_scaler = std::vector<float>(kLevels, 0.0f);
  std::vector<int> starts = std::vector<int>(kLevels, 0);
  int maxLevel = 1;
  int active = 0;
  int desactive = 0;

  void awake() override;
  ~lc_data() override;

  void ChangeSeasonPositive();
  void ChangeSeasonNegative();
  void SetSeason(int seasons, int cual);
  void ResetActive(int act);
  void InitializedMap();

  // Values that index the season pages and the lock list are read only within their tables.
  template <class V>
  void fields(V& v) {
    v("season", season, 1, kSeasons);
    v("min", min, 0, kSeasons);
    v("max", max, 0, kSeasons);
    v("Ya_Lo_Pase", Ya_Lo_Pase, kLevels);
    v("barra_scaler", barra_scaler, kLevels, 0.0f, 1.0f);
    v("starts", starts, kLevels, 0, 3);
    v("maxLevel", maxLevel, 1, kLevels);  // 161: the last level is won
    v("active", active, 0, kSeasons - 1);
    v("desactive", desactive, 0, kSeasons - 1);
  }

 private:
  // Hides the page that was on show, shows the new one, and stores the record.
  void show_changed_season();
};
