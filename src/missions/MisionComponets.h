#pragma once
// The mission screen and its three tabs, the kill counting, the claim buttons, the badge on the
// title's mission button and the notice that slides in after a victory.
#include <string>
#include <vector>

#include "core/object.h"
#include "core/ui.h"

class MisionComponets : public core::Component {
 public:
  std::string_view type_name() const override { return "MisionComponets"; }
  static MisionComponets* instance;

  core::GameObject* PanelMisiones = nullptr;
  core::UiText* Tittle = nullptr;
  std::vector<core::GameObject*> list_close_basic, list_claim_basic;  // 4 each
  std::vector<core::GameObject*> list_close_mini, list_claim_mini;    // 8 each
  std::vector<core::GameObject*> list_close_boss, list_claim_boss;    // 8 each
  std::vector<core::GameObject*> list_complete_mini, list_complete_boss;
  core::UiText* enemy = nullptr;
  core::UiText* ara = nullptr;
  core::UiText* tank = nullptr;
  core::UiText* bird = nullptr;
  core::GameObject* Chest1 = nullptr;
  core::GameObject* Chest2 = nullptr;
  core::GameObject* Chest3 = nullptr;
  core::UiImage* basic_des = nullptr;
  core::UiImage* middle_des = nullptr;
  core::UiImage* pro_des = nullptr;
  core::UiImage* basic_act = nullptr;
  core::UiImage* middle_act = nullptr;
  core::UiImage* pro_act = nullptr;
  bool OpenMision = false;
  core::GameObject* basic_conjunto = nullptr;
  core::GameObject* middle_conjunto = nullptr;
  core::GameObject* pro_conjunto = nullptr;
  core::GameObject* ALERTA = nullptr;
  core::GameObject* panelmision = nullptr;
  core::GameObject* padreaviso = nullptr;
  core::GameObject* Aviso = nullptr;

  // The rows' progress bars (basic missions, then the mini-boss and boss missions) and the texts
  // of the mini-boss and boss rows.
  std::vector<core::UiSlider*> bar_basic, bar_mini, bar_boss;
  std::vector<core::UiText*> text_mini, text_boss;
  // What the screen covers: its buttons are held while the screen is open.
  core::GameObject* covered = nullptr;

  static constexpr const char* kCaptions[4] = {"DEFEAT ENEMYS  ", "DEFEAT ARACNIDES  ", "DEFEAT TANKS  ",
                                               "DEFEAT BIRDS  "};
  static constexpr const char* kTitles[3] = {"BASIC MISSIONS", "STRONG MISSIONS", "PRO MISSIONS"};

  void awake() override;
  void start() override;
  ~MisionComponets() override;

  // Counting, one call per kill of that kind.
  void set_kill_enemy();
  void set_kill_aracnide();
  void set_kill_tank();
  void set_kill_bird();

  // The screen.
  void Open_basic();
  void Open_Middle();
  void Open_pro();
  void CloseMisions();
  void CancelMisions();
  // The four progress texts, and the rows' bars and level texts.
  void SetTexts();

  // Claims, bound to the claim buttons with the mission's index.
  void ChestMisionCoins(int cual);
  void OpenChestMision(int cual);
  void ChestMisionDORADOBASICO(int cual);
  void OpenChestMisionMIddleBasic(int cual);
  void OpenChestMisionMiddleDorado(int cual);
  void OpenChestMisionMiddleMorado(int cual);
  void OpenChestMisionProDorado(int cual);
  void OpenChestMisionPRO(int cual);

  // The notice after a victory.
  void Avisar();
  void DesAvisar();
  void Dissapear();

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("OpenMision", OpenMision);
  }

 private:
  void select_tab(int tab);
  void claim_basic(int cual, void (*gift)());
  void claim_level(int cual, bool boss, void (*gift)());
};
