#include "scenes/save.h"

#include "scenes/record_data.h"
#include "equipment/shop_data.h"
#include "levelmap/LevelController.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "save/Reset_game.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

namespace scenes {

namespace {
template <class T>
T& manager(core::Scene& s, const char* name) {
  return s.create(name).add_component<T>();
}
}  // namespace

void register_save_templates(core::Engine&) {}

void build_save(core::Scene& s, GameContext& ctx) {
  // Written-down order. Components start in creation order, and Skills_set_info registers its
  // instance only when it starts, so it is created before ManagerSave, whose start reads the
  // records into every owner. ManagerSave comes last: every owner exists when it starts.
  auto& lc = manager<lc_data>(s, "lc_data");
  lc.Ya_Lo_Pase = ctx.levels.lc_data.Ya_Lo_Pase;
  lc.barra_scaler = ctx.levels.lc_data.barra_scaler;
  lc.starts = ctx.levels.lc_data.starts;
  manager<LevelController>(s, "LevelController");
  manager<ruleta_data>(s, "ruleta_data");
  auto& skills = manager<Skills_set_info>(s, "Skills_set_info");
  auto& slots = manager<SkillActiveInScene>(s, "SkillActiveInScene");
  auto& missions = manager<MisionController>(s, "MisionController");
  manager<ManagerSave>(s, "ManagerSave");
  // Starts after the records are read: it dresses the hero in the stored equipped items.
  auto& shop = manager<shop_data>(s, "shop_data");
  load_record_starts(data_dir(), {&lc, &shop, &skills, &slots, &missions});
  manager<Reset_game>(s, "Reset_game");
}

}  // namespace scenes
