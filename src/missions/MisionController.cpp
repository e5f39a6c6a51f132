/*
 * Keeps the mission record: kill counts with rising targets, and the levels whose victory
 * completes the mini-boss and boss missions. A checklist flag means a mission is complete. A level
 * mission then gets a before_claim mark when its gift is taken, while a claimed basic mission
 * starts again through repeat. The refresh methods write straight into the lists of
 * MisionComponets, so its instance and that of lc_data must be set before start runs.
 */
#include "missions/MisionController.h"

#include <algorithm>

#include "levelmap/lc_data.h"
#include "missions/MisionComponets.h"
#include "save/ManagerSave.h"

MisionController* MisionController::instance = nullptr;

namespace {
void show(core::GameObject* o, bool on) {
  if (o) o->set_active(on);
}
// A missing entry gives null, which show ignores, so a short list leaves rows out without failing.
core::GameObject* entry(const std::vector<core::GameObject*>& list, int i) {
  return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}
void badge_on() { show(MisionComponets::instance->ALERTA, true); }
void store(MisionController* m) { ManagerSave::Guardar("misiondata", m); }
}  // namespace

// The starting targets come from the data files (the game scene copies them in).
void MisionController::awake() { instance = this; }

MisionController::~MisionController() {
  if (instance == this) instance = nullptr;
}

// The stored record has been read by now: the lists and the badge follow it.
void MisionController::start() {
  // OpenMisions runs first because it settles the counts and sets the rows; the two level passes
  // then add the levels already won.
  OpenMisions();
  Set_Mini_Misions();
  set_boss_misions();
}

// Returns a reference so that callers change the stored field itself. Any index other than 0 to 2
// gives the bird field, so callers check the range first.
int& MisionController::target(int i) {
  switch (i) {
    case 0: return suma_enemy;
    case 1: return suma_ara;
    case 2: return suma_tank;
    default: return suma_bird;
  }
}

int& MisionController::kills(int i) {
  switch (i) {
    case 0: return killed_enemy;
    case 1: return killed_arac;
    case 2: return killed_tank;
    default: return killed_bird;
  }
}

// Basic missions need no claimed test here, because a claim clears the checklist flag.
bool MisionController::ready_basic(int i) const { return i >= 0 && i < kBasic && checklist_basic[size_t(i)]; }
bool MisionController::ready_mini(int k) const {
  return k >= 0 && k < kSeasons && checklist_minibosses[size_t(k)] && !before_claim_mini[size_t(k)];
}
bool MisionController::ready_boss(int k) const {
  return k >= 0 && k < kSeasons && checklist_bosses[size_t(k)] && !before_claim_boss[size_t(k)];
}

bool MisionController::any_ready() const {
  for (int i = 0; i < kBasic; ++i)
    if (ready_basic(i)) return true;
  for (int k = 0; k < kSeasons; ++k)
    if (ready_mini(k) || ready_boss(k)) return true;
  return false;
}

void MisionController::settle() {
  for (int i = 0; i < kBasic; ++i) {
    int& t = target(i);
    int& n = kills(i);
    // The target is bounded before the comparison: a stored 0 becomes 1, so a mission without
    // kills is not complete at once.
    t = std::clamp(t, 1, kTop[i]);
    n = std::clamp(n, 0, kMaxCount);
    if (n >= t) {
      checklist_basic[size_t(i)] = true;
      before_claim_basic[size_t(i)] = true;
    }
  }
}

// The count stops at its target: at 19 of 20 the next kill completes the mission, and later ones
// leave it at 20 until the claim.
void MisionController::count_kill(int i) {
  if (i < 0 || i >= kBasic) return;
  int& n = kills(i);
  const int t = target(i);
  if (n < t) ++n;
  if (n >= t) {
    checklist_basic[size_t(i)] = true;
    before_claim_basic[size_t(i)] = true;
    badge_on();
  }
  store(this);
}

void MisionController::repeat(int i) {
  if (i < 0 || i >= kBasic) return;
  int& t = target(i);
  // Near the top the step is cut short: 240 becomes 250 instead of 260, and a mission at 250
  // repeats with 250.
  t = std::clamp(t + kStep[i], 0, kTop[i]);
  kills(i) = 0;
  MisionComponets::instance->SetTexts();
  store(this);
}

// Sets the rows from the settled checklists. The badge is only switched on here; QuestionAfterGift
// can also switch it off.
void MisionController::OpenMisions() {
  settle();
  MisionComponets& mc = *MisionComponets::instance;
  auto tier = [](const std::vector<bool>& done, int n, const std::vector<core::GameObject*>& close,
                 const std::vector<core::GameObject*>& claim, auto ready) {
    for (int i = 0; i < n; ++i) {
      bool complete = done[size_t(i)];
      show(entry(close, i), !complete);
      show(entry(claim, i), complete);
      if (complete && ready(i)) badge_on();
    }
  };
  tier(checklist_basic, kBasic, mc.list_close_basic, mc.list_claim_basic, [this](int i) { return ready_basic(i); });
  tier(checklist_minibosses, kSeasons, mc.list_close_mini, mc.list_claim_mini, [this](int k) { return ready_mini(k); });
  tier(checklist_bosses, kSeasons, mc.list_close_boss, mc.list_claim_boss, [this](int k) { return ready_boss(k); });
  mc.SetTexts();
}

// Completes mission k once its level is won, then shows either the claim row or the completed
// mark. Rows of levels not yet won stay as they were.
void MisionController::level_missions(std::vector<bool>& done, const std::vector<bool>& claimed, int (*level)(int),
                                      const std::vector<core::GameObject*>& close,
                                      const std::vector<core::GameObject*>& claim,
                                      const std::vector<core::GameObject*>& complete) {
  const std::vector<bool>& won = lc_data::instance->Ya_Lo_Pase;
  for (int k = 0; k < kSeasons; ++k) {
    const size_t at = size_t(level(k));
    // Mini-boss mission 2 looks at level 50. A level past the end of the list counts as not won.
    if (at >= won.size() || !won[at]) continue;
    done[size_t(k)] = true;
    if (claimed[size_t(k)]) {
      show(entry(complete, k), true);
    } else {
      show(entry(close, k), false);
      show(entry(claim, k), true);
      badge_on();
    }
  }
  MisionComponets::instance->SetTexts();
}

void MisionController::Set_Mini_Misions() {
  MisionComponets& mc = *MisionComponets::instance;
  level_missions(checklist_minibosses, before_claim_mini, [](int k) { return mini_level(k); }, mc.list_close_mini,
                 mc.list_claim_mini, mc.list_complete_mini);
}

void MisionController::set_boss_misions() {
  MisionComponets& mc = *MisionComponets::instance;
  level_missions(checklist_bosses, before_claim_boss, [](int k) { return boss_level(k); }, mc.list_close_boss,
                 mc.list_claim_boss, mc.list_complete_boss);
}

// Sets the badge both ways, so it goes out once no mission is left to claim.
void MisionController::QuestionAfterGift() { show(MisionComponets::instance->ALERTA, any_ready()); }

void MisionController::QuestionMisionComplete() {
  if (any_ready()) MisionComponets::instance->Avisar();
}
