#pragma once
// The prize wheel of the shop, its chests and coin prizes, the skill gift at a level's start and
// the mission chests. Every prize goes through the same prize operations.
#include <vector>

#include "core/animator.h"
#include "core/audio.h"
#include "core/object.h"
#include "core/render.h"
#include "core/ui.h"

class SectorTrigger;

class Ruleta_Controller : public core::Component {
 public:
  static constexpr int kSectors = 8;
  static constexpr int kChests = 7;      // chest displays 0..6 (3 is unused)
  static constexpr int kCoinTable = 9;   // entries of each coin prize table
  static constexpr int kSpinPrice = 100;
  static constexpr int kTopItem = 14;    // the last item number the prizes give
  static constexpr float kSpinSpeed = 314.5f;

  std::string_view type_name() const override { return "Ruleta_Controller"; }
  static Ruleta_Controller* instance;  // set when it starts

  // The wheel.
  core::GameObject* CENTRO_RULETE = nullptr;
  float girando = 0;
  bool work_rulete = false;
  bool velocity = false;
  int Number_chosse = 0;
  std::vector<SectorTrigger*> col;  // one per sector; only the drawn one is switched on
  core::GameObject* RULETEPOS = nullptr;
  std::vector<int> FreeCoinBasic = std::vector<int>(kCoinTable, 0);
  std::vector<int> FreeCoinPro = std::vector<int>(kCoinTable, 0);
  int random_coin = 0;
  core::GameObject* TextCoins = nullptr;
  core::UiText* TxtCoins = nullptr;

  // Prize pictures and the chest displays (parallel, by display number).
  std::vector<core::SpriteId> spr_traje, spr_hat, spr_arma, spr_skills;
  std::vector<core::UiImage*> img;
  std::vector<core::GameObject*> CofreAnim;
  std::vector<core::Animator*> Anim;
  int cofre_anim_number = 0;
  int Decide = 0;
  int save_number = 0;
  bool real_random = false;

  // The hero figure of the shop, and its "SHOP" trigger fired at most once a second.
  core::Animator* WIN_PLAYER_UI = nullptr;
  bool dontrepeatani = false;

  // The skill gift.
  int random_skill = 0;
  core::GameObject* pos_life = nullptr;
  core::GameObject* pos_magic = nullptr;
  core::GameObject* pos_escudo = nullptr;

  // The free-spin button: hidden while a spin runs or a chest waits, as a spin would be refused.
  core::GameObject* free_spin = nullptr;
  // The gift's two ways out: untouchable once one of them has acted.
  std::vector<core::UiButton*> gift_buttons;
  // A gift on offer whose level has not begun yet.
  bool gift_pending = false;
  // The tick of a pin passing the pointer.
  core::AudioChannel* tick_au = nullptr;
  core::ClipId tick_clip = core::kNoClip;

  void start() override;
  void update() override;
  ~Ruleta_Controller() override;

  // The wheel.
  void Activar_ruelta();
  void Ads_Activar_Ruleta();
  void activate_col();
  void bajar_velocidad();
  void End_rulete();
  void Reclamo();
  void RepeatAnimator();
  void resetcoins();
  void RESETEO_ANIM_PLAYER_UI();
  void restartanitienda();
  void init_anim_tienda();
  void reset_anim_tienda();

  // Prize operations.
  void Random_Ropa(int min, int max, int imagen);
  void Random_arma(int min, int max, int imagen);
  void Random_Hat(int min, int max, int imagen);
  void Random_Skill(int min, int max, int imagen);
  void CoinsRandom(int pro);
  void Dorado_Random_Hat();
  void Dorado_Random_Ropa();
  void Dorado_Random_arma();
  void actualizarBoolRealRandom(int cual);

  // The skill gift.
  void SetRandomSkill();
  void WacthAdRandomSkill();
  void ReclamoGiftSkill();
  void DesactivarGift();
  // Leaving the battle: the gift goes, and nothing it had scheduled starts the level later.
  void CerrarGift();

  // Mission chests.
  void SET_GIF_MISION_BASIC();
  void SET_GIF_MISION_MIDDLE();
  void SET_GIF_MISION_MIDDLE_MORADO();
  void SET_GIF_MISION_PRO();
  void MISION_BASIC_Reclamo();
  void MISION_MIDDLE_RECLAMO();
  void MISION_PRO_RECLAMO();
  void MISION_BASIC_RepeatAnimator();
  void MISION_MIDDLE_RepeatAnimator();
  void MISION_PRO_RepeatAnimator();
  void MISION_Random_Ropa(int min, int max, int imagen);
  void MISION_Random_arma(int min, int max, int imagen);
  void MISION_Random_Hat(int min, int max, int imagen);
  void MISION_Random_Skill(int min, int max, int imagen);
  void Dorado_MIDDLE_Hat(int imagen);
  void Dorado_MIDDLE_Ropa(int imagen);
  void Dorado_MIDDLE_arma(int imagen);
  void MORADO_PRO_Hat(int imagen);
  void MORADO_PRO_Ropa(int imagen);
  void MORADO_PRO_arma(int imagen);

  // A spin runs or a chest waits for its claim: no spin may start, paid or free.
  bool busy() const;
  void refuse_spin();

  // The wheel's turn (degrees, counter-clockwise) at which sector k sits under the pointer.
  static float sector_turn(int k);
  // Seconds from a spin's start to the start of its slowing, so that the wheel comes to the drawn
  // sector at its slowest pace after its trigger is on: from the wheel's turn at the start.
  static double brake_delay(float turn_now, int sector);

  // Its live state and the prize tables (the tables come from the data file).
  template <class V>
  void fields(V& v) {
    v("girando", girando);
    v("work_rulete", work_rulete);
    v("velocity", velocity);
    v("Number_chosse", Number_chosse);
    v("FreeCoinBasic", FreeCoinBasic, kCoinTable);
    v("FreeCoinPro", FreeCoinPro, kCoinTable);
    v("random_coin", random_coin);
    v("cofre_anim_number", cofre_anim_number);
    v("Decide", Decide);
    v("save_number", save_number);
    v("real_random", real_random);
    v("dontrepeatani", dontrepeatani);
    v("random_skill", random_skill);
    v("gift_pending", gift_pending);
  }

 private:
  enum class Kind { Hat, Ropa, Arma };
  void start_spin(bool paid);
  void show_free_spin();
  void give_item(Kind k, int number, int imagen);
  void give_random(Kind k, int min, int max, int imagen);
  void give_skill(int min, int max, int imagen);
  void next_golden(Kind k, int imagen);
  void next_purple(Kind k, int imagen);
  void show_chest(int k);
  void open_chest(int k);
  void close_chest(int k);
  void claim_mission(int k, const char* repeat);
  void tick();
  int first_weapon_not_owned() const;
  float last_pin_ = 0;  // the wheel's turn at the last pin it passed
};
