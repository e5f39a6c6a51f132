#pragma once
// The save store's keeper: three integer keys ("first", "level", "coins") and eight JSON records
// of the managers' public fields, and the start-up that reads them back. A record reaches the
// store only when the operation that changed it stores it; there is no periodic save.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/object.h"
#include "core/record.h"
#include "core/store.h"
#include "save/StoredValues.h"

class lc_data;
class Avances_data;
class ruleta_data;
class shop_data;
class Skills_set_info;
class GENERAL_INFO;
class MisionController;
class SkillActiveInScene;

// The owners of the eight records, in the order of their keys.
using StoredRecords = std::tuple<lc_data, Avances_data, ruleta_data, shop_data, Skills_set_info, GENERAL_INFO,
                                 MisionController, SkillActiveInScene>;

template <class T, class List>
inline constexpr bool kListedIn = false;
template <class T, class... Listed>
inline constexpr bool kListedIn<T, std::tuple<Listed...>> = (std::is_same_v<T, Listed> || ...);
template <class T>
concept StoredRecord = kListedIn<T, StoredRecords>;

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
  template <StoredRecord T>
  static void Guardar(const std::string& cual, T* datos) {
    if (is_record_key(cual)) instance->write(cual, core::write_record(*datos));
  }
  // Overwrites the fields of `datos` that the record stored under `cual` holds.
  template <StoredRecord T>
  static void Cargar(const std::string& cual, T* datos) {
    if (is_record_key(cual)) load(cual, *datos);
  }

  // While a Batch lives, every write waits in it, and its commit stores them all in one
  // transaction: after a crash the store holds all of them or none. A batch that ends without
  // its commit (the game closed half way through) stores nothing. A batch opened inside another
  // joins the outer one.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    void commit();

   private:
    friend class ManagerSave;
    ManagerSave* owner_ = nullptr;  // set while this batch holds the writes
  };

  // "firsttime", "level" or "coins"; anything else does nothing.
  void SaveData(const std::string& data);
  void InitializedGenerales();
  void resetgame();

  // Writes since the journal was last folded into the file.
  int unfolded_writes() const { return unfolded_writes_; }

  // Its live state, for the dump.
  template <class V>
  void fields(V& v) {
    v("FirstTime", FirstTime);
  }

 private:
  // Reads the record through the range checks; a damaged record is said once a start-up.
  template <class T>
  static void load(const std::string& cual, T& datos) {
    const bool report = instance->first_report(cual);
    if (!StoredValues::read_record(store(), cual, datos, report) && report)
      instance->reported_.push_back(cual);
  }
  // A slot must name a skill: the battle buttons are found by it.
  static void load(const std::string& cual, SkillActiveInScene& datos);
  bool first_report(const std::string& cual) const;
  static core::KeyValueStore& store();
  void write(const std::string& key, core::StoreValue value);
  void wrote();
  void checkpoint_when_calm();

  std::vector<std::string> reported_;  // records found damaged in this start-up, said once
  int unfolded_writes_ = 0;
  int quiet_frames_ = 0;  // calm frames since the last write
  Batch* batch_ = nullptr;  // the open batch, the outermost one
  core::StoreWrites held_;  // its writes, each key once, in the order first written
};
