#pragma once
// A weapon's shatter: its fragments fly apart, spin and fall inside a container that outlives the
// weapon's owner and goes 5 s later.
#include <vector>

#include "core/object.h"
#include "core/physics.h"
#include "core/renderable.h"

class ArmaEnemy : public core::Component {
 public:
  std::string_view type_name() const override { return "ArmaEnemy"; }

  std::vector<core::Rigidbody*> rb;  // one per fragment, same index as piezas
  core::SpriteRenderer* spr = nullptr;
  core::GameObject* ENDCONTENEDOR = nullptr;
  std::vector<core::GameObject*> piezas;
  bool activame = false;  // shatter at once on start, showing the hero's equipped weapon

  void start() override;
  void Destruido();
};
