#pragma once
// An enemy's own barrier: on the levels that allow it, one enemy in nine comes with it raised;
// the hero's first shot that reaches it bursts it.
#include <string>

#include "core/object.h"
#include "core/physics.h"

class ActivateSkillBarrier : public core::Component {
 public:
  std::string_view type_name() const override { return "ActivateSkillBarrier"; }

  core::GameObject* barrier = nullptr;  // hidden at first
  std::string explosion_barrier;
  core::Collider* col = nullptr;  // the barrier's contact area, off once it has burst

  void start() override;
  void on_trigger_enter(core::Collider& other) override;
};
