#pragma once
// Mission progress: basic kill counts and targets, the mini-boss and boss missions, and which
// have been claimed. Stored as the record "misiondata".
#include <vector>

#include "core/object.h"

class MisionController : public core::Component {
 public:
  static constexpr int kBasic = 4;    // foot soldiers, spiders, tanks, birds
  static constexpr int kSeasons = 8;  // one mini-boss and one boss mission per season
  static constexpr int kMaxCount = 999999999;  // bound of a stored counter: never overflows

  std::string_view type_name() const override { return "MisionController"; }
  static MisionController* instance;

  std::vector<bool> checklist_basic = std::vector<bool>(kBasic, false);
  std::vector<bool> checklist_minibosses = std::vector<bool>(kSeasons, false);
  std::vector<bool> checklist_bosses = std::vector<bool>(kSeasons, false);
  int suma_enemy = 0;
  int suma_ara = 0;
  int suma_tank = 0;
  int suma_bird = 0;
  int killed_enemy = 0;
  int killed_arac = 0;
  int killed_bird = 0;
  int killed_tank = 0;
  std::vector<bool> before_claim_basic = std::vector<bool>(kBasic, false);
  std::vector<bool> claim_basic = std::vector<bool>(kBasic, false);
  std::vector<bool> before_claim_mini = std::vector<bool>(kSeasons, false);
  std::vector<bool> claim_mini = std::vector<bool>(kSeasons, false);
  std::vector<bool> before_claim_boss = std::vector<bool>(kSeasons, false);
  std::vector<bool> claim_boss = std::vector<bool>(kSeasons, false);

  void awake() override;
  ~MisionController() override;

  // The claim_* arrays are stored but never read, so any length will do.
  void QuestionMisionComplete();
  void set_boss_misions();
  void Set_Mini_Misions();
  void QuestionAfterGift();

  template <class V>
  void fields(V& v) {
    v("checklist_basic", checklist_basic, kBasic);
    v("checklist_minibosses", checklist_minibosses, kSeasons);
    v("checklist_bosses", checklist_bosses, kSeasons);
    v("suma_enemy", suma_enemy, 0, kMaxCount);
    v("suma_ara", suma_ara, 0, kMaxCount);
    v("suma_tank", suma_tank, 0, kMaxCount);
    v("suma_bird", suma_bird, 0, kMaxCount);
    v("killed_enemy", killed_enemy, 0, kMaxCount);
    v("killed_arac", killed_arac, 0, kMaxCount);
    v("killed_bird", killed_bird, 0, kMaxCount);
    v("killed_tank", killed_tank, 0, kMaxCount);
    v("before_claim_basic", before_claim_basic, kBasic);
    v("claim_basic", claim_basic, kBasic);
    v("before_claim_mini", before_claim_mini, kSeasons);
    v("claim_mini", claim_mini, kSeasons);
    v("before_claim_boss", before_claim_boss, kSeasons);
    v("claim_boss", claim_boss, kSeasons);
  }
};
