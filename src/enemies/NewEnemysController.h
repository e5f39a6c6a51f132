#pragma once
#include <vector>

#include "core/object.h"

// Filled in when wave director lands.
class NewEnemysController : public core::Component {
 public:
  std::string_view type_name() const override { return "NewEnemysController"; }
  static NewEnemysController* instance;
  std::vector<bool> ActiveSkills;  // per level: enemy shields may come up
  int NewActives = 0;
  int waves_releazed = 0;
  void awake() override;
  ~NewEnemysController() override;
  void InitializeAttacks();
  void bounceshoot(core::Vec2 colpos);
  void CancelAll();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("NewActives", NewActives);
    v("waves_releazed", waves_releazed);
  }
};
