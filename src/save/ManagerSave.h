#pragma once
// The save store's keeper: three integer keys ("first", "level", "coins") and eight JSON records
// of the managers' public fields, and the start-up that reads them back. A record reaches the
// store only when the operation that changed it stores it; there is no periodic save.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/object.h"

class lc_data;
class Avances_data;
class ruleta_data;
class shop_data;
class Skills_set_info;
class GENERAL_INFO;
class MisionController;
class SkillActiveInScene;

class ManagerSave : public core::Component {
 public:
  std::string_view type_name() const override { return "ManagerSave"; }
  static ManagerSave* instance;

  int FirstTime = 0;  // the value of "first"

  // The record keys in the order the start-up reads them.
  static constexpr std::array<std::string_view, 8> kRecordKeys = {
      "levelcontroller", "avances", "ruleta", "shopdata", "skillsetinfo", "generalinfo", "misiondata",
      "skillactivescene"};
  static bool is_record_key(std::string_view key);

  void awake() override;
  void start() override;
  void update() override;
  ~ManagerSave() override;

  // Stores the record of `datos` under `cual` when `cual` is one of the eight record keys.
  static void Guardar(const std::string& cual, lc_data* datos);
  static void Guardar(const std::string& cual, Avances_data* datos);
  static void Guardar(const std::string& cual, ruleta_data* datos);
  static void Guardar(const std::string& cual, shop_data* datos);
  static void Guardar(const std::string& cual, Skills_set_info* datos);
  static void Guardar(const std::string& cual, GENERAL_INFO* datos);
  static void Guardar(const std::string& cual, MisionController* datos);
  static void Guardar(const std::string& cual, SkillActiveInScene* datos);
  // Overwrites the fields of `datos` that the record stored under `cual` holds.
  static void Cargar(const std::string& cual, lc_data* datos);
  static void Cargar(const std::string& cual, Avances_data* datos);
  static void Cargar(const std::string& cual, ruleta_data* datos);
  static void Cargar(const std::string& cual, shop_data* datos);
  static void Cargar(const std::string& cual, Skills_set_info* datos);
  static void Cargar(const std::string& cual, GENERAL_INFO* datos);
  static void Cargar(const std::string& cual, MisionController* datos);
  static void Cargar(const std::string& cual, SkillActiveInScene* datos);

  // "firsttime", "level" or "coins"; anything else does nothing.
  void SaveData(const std::string& data);
  void InitializedGenerales();
  void resetgame();

  // Writes since the journal was last folded into the file.
  int unfolded_writes() const { return unfolded_writes_; }

 private:
  template <class T>
  static void store_record(const std::string& cual, T& datos);
  template <class T>
  static void load_record(const std::string& cual, T& datos);
  void wrote();
  void checkpoint_when_calm();

  std::vector<std::string> reported_;  // records found damaged in this start-up, said once
  int unfolded_writes_ = 0;
  int quiet_frames_ = 0;  // calm frames since the last write
};
