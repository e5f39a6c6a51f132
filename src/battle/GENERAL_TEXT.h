#pragma once
// The battle screen's texts for the enemy statistics.
#include "core/object.h"
#include "core/ui.h"

class GENERAL_TEXT : public core::Component {
 public:
  std::string_view type_name() const override { return "GENERAL_TEXT"; }
  static GENERAL_TEXT* instance;

  core::UiText* txt_enemy_life = nullptr;
  core::UiText* txt_enemy_magia = nullptr;
  // Wired in the scene; no operation writes them.
  core::UiText* txt_headshot = nullptr;
  core::UiText* txt_kills = nullptr;
  core::UiText* txt_coins = nullptr;
  core::UiText* txt_collect_coins = nullptr;
  core::UiText* txt_revivecoins = nullptr;

  void awake() override;
  ~GENERAL_TEXT() override;
};
