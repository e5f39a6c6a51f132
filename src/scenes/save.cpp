#include "scenes/save.h"

#include "scenes/record_data.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/Ruleta_Controller.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

namespace scenes {

namespace {
// A manager by its object's name: some register their instance only when they start.
template <class T>
T* owner(core::Scene& s, const char* name) {
  return s.find_any(name)->get_component<T>();
}
}  // namespace

void register_save_templates(core::Engine&) {}

void build_save(core::Scene& s, GameContext& ctx) {
  // The records' starting values, given to their owners (created with the other managers, in the
  // start order) before the first frame.
  lc_data& lc = *owner<lc_data>(s, "lc_data");
  lc.Ya_Lo_Pase = ctx.levels.lc_data.Ya_Lo_Pase;
  lc.barra_scaler = ctx.levels.lc_data.barra_scaler;
  lc.starts = ctx.levels.lc_data.starts;
  load_record_starts(data_dir(), {&lc, owner<shop_data>(s, "shop_data"), owner<Skills_set_info>(s, "Skills_set_info"),
                                  owner<SkillActiveInScene>(s, "SkillActiveInScene"),
                                  owner<MisionController>(s, "MisionController"),
                                  owner<Ruleta_Controller>(s, "Ruleta_Controller")});
}

}  // namespace scenes
