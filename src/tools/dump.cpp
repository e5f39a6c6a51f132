#include "tools/dump.h"

#include "battle/GENERAL_INFO.h"
#include "battle/GameController.h"
#include "core/draw.h"
#include "core/record.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Avances_data.h"
#include "core/ui.h"
#include "equipment/Change_Items.h"
#include "equipment/Select_Item.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "levelmap/lc_data.h"
#include "missions/MisionController.h"
#include "rewards/ruleta_data.h"
#include "skills/SkillActiveInScene.h"
#include "skills/Skills_set_info.h"

namespace tools {

using nlohmann::ordered_json;

std::vector<LiveEntry>& live_registry() {
  static std::vector<LiveEntry> r;
  return r;
}

std::vector<DumpButton> touchable_buttons(core::Engine& engine) {
  std::vector<DumpButton> out;
  if (core::AdService* ads = engine.ads(); ads && ads->showing()) {
    for (auto& [name, rect] : ads->buttons()) out.push_back({name, rect});
    return out;  // the advert covers everything
  }
  if (!engine.has_scene()) return out;
  std::vector<core::UiElement> els;
  core::collect_ui(engine.scene(), els);
  for (auto& el : els) {
    auto* b = el.object->get_component<core::UiButton>();
    auto* img = el.object->get_component<core::UiImage>();
    if (!b || !b->enabled() || !b->interactable || !img || !img->enabled() || !img->raycast_target) continue;
    out.push_back({el.object->name(), el.rect});
  }
  return out;
}

namespace {
double r3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

ordered_json make_dump(core::Engine& engine) {
  ordered_json d;
  ordered_json store = ordered_json::object();
  if (engine.has_store()) {
    for (auto& [key, value] : engine.store().all()) {
      if (auto* i = std::get_if<int>(&value)) {
        store[key] = *i;
      } else {
        const std::string& s = std::get<std::string>(value);
        ordered_json parsed = ordered_json::parse(s, nullptr, false);
        store[key] = parsed.is_discarded() ? ordered_json(s) : parsed;
      }
    }
  }
  d["store"] = store;
  ordered_json live = ordered_json::object();
  // Stored records, then the two battle managers.
  // Stored records in the order of their keys (levelcontroller ... skillactivescene).
  if (lc_data::instance) live["lc_data"] = core::record_json(*lc_data::instance);
  if (Avances_data::instance) live["Avances_data"] = core::record_json(*Avances_data::instance);
  if (ruleta_data::instance) live["ruleta_data"] = core::record_json(*ruleta_data::instance);
  if (shop_data::instance) live["shop_data"] = core::record_json(*shop_data::instance);
  if (Skills_set_info::instance) live["Skills_set_info"] = core::record_json(*Skills_set_info::instance);
  if (GENERAL_INFO::instance) live["GENERAL_INFO"] = core::record_json(*GENERAL_INFO::instance);
  if (MisionController::instance) live["MisionController"] = core::record_json(*MisionController::instance);
  if (SkillActiveInScene::instance) live["SkillActiveInScene"] = core::record_json(*SkillActiveInScene::instance);
  for (auto& e : live_registry()) live[e.name] = e.fields();
  if (Shop_Controller::instance) {
    live["Shop_Controller"] = core::record_json(*Shop_Controller::instance);
    if (Shop_Controller::instance->select_item) live["Select_Item"] = core::record_json(*Shop_Controller::instance->select_item);
  }
  if (Change_Items::instance) live["Change_Items"] = core::record_json(*Change_Items::instance);
  if (GameController::instance) live["GameController"] = core::record_json(*GameController::instance);
  if (New_Player_Controller::instance) live["New_Player_Controller"] = core::record_json(*New_Player_Controller::instance);
  d["live"] = live;

  ordered_json objects = ordered_json::array();
  ordered_json invokes = ordered_json::array();
  if (engine.has_scene()) {
    core::Scene& s = engine.scene();
    d["scene"] = s.name();
    for (auto& o : s.objects()) {
      if (o->destroyed() || !o->active_in_hierarchy() || o->get_component<core::UiRect>()) continue;
      core::Vec2 p = o->position();
      objects.push_back({{"name", o->name()}, {"tag", o->tag}, {"x", r3(p.x)}, {"y", r3(p.y)}});
    }
  }
  d["objects"] = objects;
  ordered_json buttons = ordered_json::array();
  for (auto& b : touchable_buttons(engine))
    buttons.push_back({{"name", b.name}, {"x", r3(b.rect.x)}, {"y", r3(b.rect.y)}, {"w", r3(b.rect.w)}, {"h", r3(b.rect.h)}});
  d["buttons"] = buttons;
  ordered_json sounds = ordered_json::array();
  for (auto& r : engine.audio().recorded())
    sounds.push_back({{"name", r.name}, {"channel", r.channel}, {"volume", r3(r.volume)}, {"pitch", r3(r.pitch)},
                      {"time", r3(r.time)}});
  d["sounds"] = sounds;
  for (auto& c : engine.scheduler().delayed_calls()) {
    if (c.cancelled || c.owner_token.expired() || c.owner_token.lock()->destroyed) continue;
    invokes.push_back({{"object", c.owner->game_object().name()}, {"name", c.name}, {"due", r3(core::ns_to_seconds(c.due_ns))}});
  }
  d["invokes"] = invokes;
  d["time"] = r3(engine.clock().now());
  d["time_scale"] = engine.clock().time_scale;
  d["frame"] = engine.clock().frame();
  return d;
}

}  // namespace tools
