#pragma once
// The player's progress flags: music and sound switches, pending tutorial steps and per-level
// flags (index = level number, 0..160). Stored as the record "avances".
#include <vector>

#include "core/object.h"

class Avances_data : public core::Component {
 public:
  static constexpr int kLevels = 161;

  Avances_data();
  std::string_view type_name() const override { return "Avances_data"; }
  static Avances_data* instance;

  bool musica = false;  // music switched off
  bool sounds = false;  // sound effects switched off
  bool bloqued_ads = false;
  bool TUTORIAL_LEVEL = true;
  bool TUTORIAL_RULETA = true;
  bool TUTORIAL_ROPA = true;
  bool TUTORIAL_SKILLS = true;
  bool TUTORIAL_GIRO = true;
  bool TUTORIAL_MOVEUP = true;
  bool TUTORIAL_RATE = true;  // not rated yet
  std::vector<bool> GetGifSkill = std::vector<bool>(kLevels, false);    // skill gift still to offer
  std::vector<bool> GETADS = std::vector<bool>(kLevels, false);
  std::vector<bool> GETCOIN_LEVEL = std::vector<bool>(kLevels, false);  // advert coin bonus taken
  std::vector<bool> GETRATEGAME = std::vector<bool>(kLevels, false);    // rating may be offered

  void awake() override;
  ~Avances_data() override;

  // Filled in when the rewards land.

  template <class V>
  void fields(V& v) {
    v("musica", musica);
    v("sounds", sounds);
    v("bloqued_ads", bloqued_ads);
    v("TUTORIAL_LEVEL", TUTORIAL_LEVEL);
    v("TUTORIAL_RULETA", TUTORIAL_RULETA);
    v("TUTORIAL_ROPA", TUTORIAL_ROPA);
    v("TUTORIAL_SKILLS", TUTORIAL_SKILLS);
    v("TUTORIAL_GIRO", TUTORIAL_GIRO);
    v("TUTORIAL_MOVEUP", TUTORIAL_MOVEUP);
    v("TUTORIAL_RATE", TUTORIAL_RATE);
    v("GetGifSkill", GetGifSkill, kLevels);
    v("GETADS", GETADS, kLevels);
    v("GETCOIN_LEVEL", GETCOIN_LEVEL, kLevels);
    v("GETRATEGAME", GETRATEGAME, kLevels);
  }
};
