#pragma once
// Keeps the tutorial's pointing hand on the anchor it points at, over every screen, and while a
// menu step is pointed at, dims the screen around its target. Drawn only while a player can see
// the target (on screen and not covered), so a hand never floats over another screen. A picture
// only: nothing here takes a touch.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/math.h"
#include "core/object.h"

class TutorialSpotlight : public core::Component {
 public:
  std::string_view type_name() const override { return "TutorialSpotlight"; }
  std::array<core::GameObject*, 4> dim{};  // above, below, left and right of the lit target
  core::GameObject* ring = nullptr;        // a glow around the target
  float margin = 14;                       // canvas units the lit hole leaves around its target
  // The shop's hands and what each points at.
  std::vector<std::pair<core::GameObject*, core::GameObject*>> hands;
  // Anchors the hand points at from their left, lying on its side: buttons whose label (or the
  // purse above them) a hand from above would hide.
  std::vector<core::GameObject*> from_left;

  void update() override;

 private:
  struct Sight {
    bool seen = false, menu = false;
    core::Vec2 point{};
    core::Rect target{};
    bool from_left = false;
    std::string name;  // the touchable thing under the fingertip
  };
  Sight look_at(core::GameObject* anchor);
  static void follow(core::GameObject* hand, const Sight& sight);
  void show_dim(bool on, core::Rect hole);
};
