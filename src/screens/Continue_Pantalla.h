#pragma once
// The continue screen: a ten-second count after the hero's death, with revive and give-up.
#include <vector>

#include "core/object.h"
#include "core/sequence.h"
#include "core/ui.h"

class Continue_Pantalla : public core::Component {
 public:
  std::string_view type_name() const override { return "Continue_Pantalla"; }
  static Continue_Pantalla* instance;

  core::GameObject* pantalla_continuar = nullptr;
  std::vector<core::UiText*> textitos;  // 4: the count, then three captions
  int time_to_continue = 0;
  std::vector<core::UiImage*> buttons;  // 5: backdrop, coin revive, ad revive, picture, give up

  void awake() override;
  ~Continue_Pantalla() override;

  core::Sequence ActivateContinuePantalla();
  core::Sequence CancelContinue();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("time_to_continue", time_to_continue);
  }

 private:
  void Tick();
};
