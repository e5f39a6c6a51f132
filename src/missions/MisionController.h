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
  // Per basic mission: the target added by each claim and the highest target.
  static constexpr int kStep[kBasic] = {20, 10, 10, 10};
  static constexpr int kTop[kBasic] = {250, 50, 50, 100};
  // The levels whose victory completes mini-boss and boss mission k.
  static constexpr int mini_level(int k) { return 20 * k + 10; }
  static constexpr int boss_level(int k) { return 20 * k + 20; }

  std::string_view type_name() const override { return "MisionController"; }
  static MisionController* instance;

  std::vector<bool> checklist_basic = std::vector<bool>(kBasic, false);
  std::vector<bool> checklist_minibosses = std::vector<bool>(kSeasons, false);
  std::vector<bool> checklist_bosses = std::vector<bool>(kSeasons, false);
  // The first targets (data/records.json sets the same): a controller is valid before any read.
  int suma_enemy = kStep[0];
  int suma_ara = kStep[1];
  int suma_tank = kStep[2];
  int suma_bird = kStep[3];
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
  void start() override;
  ~MisionController() override;

  void QuestionMisionComplete();
  void set_boss_misions();
  void Set_Mini_Misions();
  void QuestionAfterGift();
  void OpenMisions();

  // Basic mission i (0 soldiers, 1 spiders, 2 tanks, 3 birds): its target and its count.
  int& target(int i);
  int& kills(int i);
  // One kill toward basic mission i; the record is stored.
  void count_kill(int i);
  // After a claim of basic mission i: the next target, the count back to 0; stored.
  void repeat(int i);
  bool ready_basic(int i) const;
  bool ready_mini(int k) const;
  bool ready_boss(int k) const;
  bool any_ready() const;

  // The claim_* arrays are stored but never read, so any length will do.
  template <class V>
  void fields(V& v) {
    v("checklist_basic", checklist_basic, kBasic);
    v("checklist_minibosses", checklist_minibosses, kSeasons);
    v("checklist_bosses", checklist_bosses, kSeasons);
    v("suma_enemy", suma_enemy, 1, kTop[0]);
    v("suma_ara", suma_ara, 1, kTop[1]);
    v("suma_tank", suma_tank, 1, kTop[2]);
    v("suma_bird", suma_bird, 1, kTop[3]);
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

 private:
  // Holds every count and target to its range and completes each mission whose count has
  // reached its target (a record written by an older game, or by hand, may hold more).
  void settle();
  void level_missions(std::vector<bool>& done, const std::vector<bool>& claimed, int (*level)(int),
                      const std::vector<core::GameObject*>& close, const std::vector<core::GameObject*>& claim,
                      const std::vector<core::GameObject*>& complete);
};
