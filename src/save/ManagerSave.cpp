#include "save/ManagerSave.h"

#include <algorithm>

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/engine.h"
#include "core/log.h"
#include "core/record.h"
#include "equipment/shop_data.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Avances_data.h"
#include "rewards/ruleta_data.h"
#include "save/StoredValues.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

ManagerSave* ManagerSave::instance = nullptr;

namespace {

constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 160;
// Frames without a write, outside a battle's play, before the journal is folded into the file:
// a burst of menu writes is folded once, and a battle's frames never pay for it.
constexpr int kQuietFramesBeforeCheckpoint = 30;

// "first", "level" and "coins" as the game can use them.
int stored_level(core::KeyValueStore& store) {
  return StoredValues::read_int(store, "level", "GameController.level", kFirstLevel, kLastLevel, kFirstLevel,
                                StoredValues::OutOfRange::fallback);
}

int stored_coins(core::KeyValueStore& store) {
  return StoredValues::read_int(store, "coins", "GameController.Coins", 0, GameController::kMaxCoins, 0,
                                StoredValues::OutOfRange::clamp);
}

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (auto& k : keys) out += (out.empty() ? "" : ", ") + k;
  return out;
}

}  // namespace

bool ManagerSave::is_record_key(std::string_view key) {
  return std::find(kRecordKeys.begin(), kRecordKeys.end(), key) != kRecordKeys.end();
}

void ManagerSave::awake() {
  instance = this;
  engine().clock().target_frame_rate = 60;
}

ManagerSave::~ManagerSave() {
  if (instance == this) instance = nullptr;
  // An open batch never reached its commit: what it holds is not stored.
  if (batch_) batch_->owner_ = nullptr;
}

void ManagerSave::start() {
  core::KeyValueStore& store = engine().store();
  GameController& gc = *GameController::instance;
  std::optional<int> first = store.get_int("first");
  FirstTime = first && *first > 0 ? *first : 0;
  gc.level = stored_level(store);

  if (FirstTime <= 0) {
    // Only a store with no game records is a first run: a lost "first" must not wipe a game.
    std::vector<std::string> found = StoredValues::game_keys(store);
    if (found.empty()) {
      if (store.has_key("first"))
        core::log_warning("store: key first (ManagerSave.FirstTime) " + StoredValues::describe_int(store, "first") +
                          " and no game record is stored; starting a first run");
      // The scene's values become the first records; nothing is read.
      gc.FreeCoinsInit();
      TUTORIAL_CONTROLLER::instance->TutoStart();
      Guardar("levelcontroller", lc_data::instance);
      FirstTime = 1;
      SaveData("firsttime");
      return;
    }
    core::log_warning("store: key first (ManagerSave.FirstTime) " + StoredValues::describe_int(store, "first") +
                      " but the store holds " + joined(found) + "; kept every key, set first to 1");
    FirstTime = 1;
    SaveData("firsttime");
  }

  gc.Coins = stored_coins(store);
  Cargar("levelcontroller", lc_data::instance);
  Cargar("avances", Avances_data::instance);
  Cargar("ruleta", ruleta_data::instance);
  Cargar("shopdata", shop_data::instance);
  Cargar("skillsetinfo", Skills_set_info::instance);
  invoke("InitializedGenerales", 0.2, [this] { InitializedGenerales(); });
  Cargar("generalinfo", GENERAL_INFO::instance);
  Cargar("misiondata", MisionController::instance);
}

void ManagerSave::InitializedGenerales() {
  Skills_set_info::instance->SetSkillsBuys();
  Cargar("skillactivescene", SkillActiveInScene::instance);
  SkillActiveInScene::instance->SetSkillActives();
  lc_data::instance->InitializedMap();
  LevelController::instance->DesbloquearLevelInit();
  GameController::instance->InitCoins();
  // Whatever changed the statistics since the first read is undone.
  Cargar("generalinfo", GENERAL_INFO::instance);
  TUTORIAL_CONTROLLER::instance->TutoStart();
}

void ManagerSave::update() {
  if (engine().input().key_down('c')) SaveData("level");
  checkpoint_when_calm();
}

void ManagerSave::SaveData(const std::string& data) {
  if (data == "firsttime") {
    write("first", FirstTime);
  } else if (data == "level") {
    write("level", GameController::instance->level);
  } else if (data == "coins") {
    write("coins", GameController::instance->Coins);
  }
}

void ManagerSave::resetgame() {
  held_.clear();  // an open batch would otherwise bring back part of what is erased
  engine().store().delete_all();
  wrote();
}

// ---- records

core::KeyValueStore& ManagerSave::store() { return instance->engine().store(); }

bool ManagerSave::first_report(const std::string& cual) const {
  return std::find(reported_.begin(), reported_.end(), cual) == reported_.end();
}

void ManagerSave::load(const std::string& cual, SkillActiveInScene& datos) {
  core::KeyValueStore& store = ManagerSave::store();
  const bool report = instance->first_report(cual);
  std::vector<int> before = datos.Save_Positions_skill;
  bool whole = StoredValues::read_record(store, cual, datos, report);
  if (!datos.slots_name_skills()) {
    if (report) core::log_warning("record " + cual + ": field Save_Positions_skill skipped (names no skill)");
    datos.Save_Positions_skill = std::move(before);
    StoredValues::keep_aside(store, cual);
    whole = false;
  }
  if (!whole && report) instance->reported_.push_back(cual);
}

void ManagerSave::write(const std::string& key, core::StoreValue value) {
  if (batch_) {
    auto same = std::find_if(held_.begin(), held_.end(), [&](const auto& w) { return w.first == key; });
    if (same != held_.end()) same->second = std::move(value);
    else held_.emplace_back(key, std::move(value));
    return;
  }
  core::KeyValueStore& store = engine().store();
  if (const int* i = std::get_if<int>(&value)) store.set_int(key, *i);
  else store.set_string(key, std::get<std::string>(value));
  wrote();
}

// ---- batches

ManagerSave::Batch::Batch() {
  ManagerSave* keeper = ManagerSave::instance;
  if (keeper && !keeper->batch_) {
    keeper->batch_ = this;
    owner_ = keeper;
  }
}

ManagerSave::Batch::~Batch() {
  if (!owner_) return;
  owner_->held_.clear();
  owner_->batch_ = nullptr;
}

void ManagerSave::Batch::commit() {
  if (!owner_) return;
  ManagerSave& keeper = *owner_;
  keeper.batch_ = nullptr;
  owner_ = nullptr;
  if (keeper.held_.empty()) return;
  keeper.engine().store().set_all(keeper.held_);
  keeper.held_.clear();
  keeper.wrote();
}

// ---- checkpoints

void ManagerSave::wrote() {
  ++unfolded_writes_;
  quiet_frames_ = 0;
}

// The journal is folded into the file only at calm moments: on the title and the menus, at the
// end of a level (its victory or the battle's end) and while the clock stands still (pause, an
// advert). Going to the background checkpoints too, in the app.
void ManagerSave::checkpoint_when_calm() {
  if (unfolded_writes_ == 0) return;
  const GameController& gc = *GameController::instance;
  bool calm = !gc.GAMESTART || gc.BOSSDEATH_ENDGAME || engine().clock().time_scale == 0.0f;
  if (!calm) {
    quiet_frames_ = 0;
    return;
  }
  if (++quiet_frames_ < kQuietFramesBeforeCheckpoint) return;
  engine().store().checkpoint();
  unfolded_writes_ = 0;
  quiet_frames_ = 0;
}
