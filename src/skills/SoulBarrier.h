#pragma once
// The soul barrier before the hero: raised by its battle button, it takes exactly one enemy hit,
// bursts, and its button cools down.
#include <string>

#include "core/object.h"
#include "core/physics.h"

class Skills_set_info;
class SkillButton_info;

class SoulBarrier : public core::Component {
 public:
  std::string_view type_name() const override { return "SoulBarrier"; }

  Skills_set_info* skillset0 = nullptr;
  core::Collider* col = nullptr;  // off while breaking
  SkillButton_info* skillbuton = nullptr;
  std::string exp_barrier;  // the burst

  void on_enable() override;
  void on_trigger_enter(core::Collider& other) override;

  void Active();
  void desapear();
  void Desaparecer();
};
