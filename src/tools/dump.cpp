/*
 * Collects the game's state into one JSON object and works out which buttons a tap can reach.
 * live_managers holds a list of closures that look up each manager's instance when called, and
 * make_dump joins their fields with the store, the scene, the sounds and the pending calls.
 * touchable_buttons serves both the dump and the script driver's tap, so a script sees the same
 * buttons that a dump lists.
 */
#include "tools/dump.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/CamaraController.h"
#include "battle/GENERAL_INFO.h"
#include "battle/GENERATOR_COINS.h"
#include "battle/GameController.h"
#include "bosses/AttackBoss_Controller.h"
#include "bosses/BOSSCONTROL_2020.h"
#include "bosses/ui_miniboss.h"
#include "core/draw.h"
#include "core/record.h"
#include "core/ui.h"
#include "enemies/Fade_Head.h"
#include "enemies/Intanciate_grid.h"
#include "enemies/NewEnemysController.h"
#include "equipment/Change_Items.h"
#include "equipment/Select_Item.h"
#include "equipment/Shop_Controller.h"
#include "equipment/shop_data.h"
#include "hero/New_Player_Controller.h"
#include "levelmap/lc_data.h"
#include "minigame/MiniGameController.h"
#include "missions/MisionComponets.h"
#include "screens/EndingScreen.h"
#include "missions/MisionController.h"
#include "rewards/Ads.h"
#include "rewards/Avances_data.h"
#include "rewards/freecoins.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/ruleta_data.h"
#include "save/ManagerSave.h"
#include "screens/Botones.h"
#include "screens/Continue_Pantalla.h"
#include "screens/TUTORIAL_CONTROLLER.h"
#include "screens/UIANIMATION.h"
#include "skills/SkillActiveInScene.h"
#include "skills/SkillButton_info.h"
#include "skills/Skills_Controller.h"
#include "skills/Skills_set_info.h"
#include "skills/skill_lists.h"

namespace tools {

using nlohmann::ordered_json;

namespace {

// A manager's fields through its field list, while its instance is alive.
template <class T>
LiveEntry live() {
  // The instance is looked up at each call, not when the list is built, so one entry stays valid
  // while managers come and go between scenes. T needs a static `instance`, a type_name() and
  // whatever record_json reads.
  return {[]() -> std::optional<std::pair<std::string, nlohmann::ordered_json>> {
    if (!T::instance) return std::nullopt;
    return std::pair{std::string(T::instance->type_name()), core::record_json(*T::instance)};
  }};
}

// The shop's item panel has no instance of its own: it is reached through the shop.
LiveEntry shop_item_panel() {
  // Both the shop and its panel pointer are tested before the panel is dereferenced; with either
  // missing, the dump has no entry for it.
  return {[]() -> std::optional<std::pair<std::string, nlohmann::ordered_json>> {
    if (!Shop_Controller::instance || !Shop_Controller::instance->select_item) return std::nullopt;
    Select_Item& panel = *Shop_Controller::instance->select_item;
    return std::pair{std::string(panel.type_name()), core::record_json(panel)};
  }};
}

}  // namespace

// Built once, on the first call. The order here becomes the order of keys under "live", because
// ordered_json keeps insertion order.
const std::vector<LiveEntry>& live_managers() {
  // The stored records in the order of their keys, then the managers with a live state. A
  // manager that lands joins with one line here (and a field list of its own).
  static const std::vector<LiveEntry> list = {
      live<lc_data>(),
      live<Avances_data>(),
      live<ruleta_data>(),
      live<shop_data>(),
      live<Skills_set_info>(),
      live<GENERAL_INFO>(),
      live<MisionController>(),
      live<SkillActiveInScene>(),
      live<GameController>(),
      live<New_Player_Controller>(),
      live<ManagerSave>(),
      live<SOUND_CONTROLLER>(),
      live<Botones>(),
      live<UIANIMATION>(),
      live<Continue_Pantalla>(),
      live<Intanciate_grid>(),
      live<NewEnemysController>(),
      live<BOSSCONTROL_2020>(),
      live<AttackBoss_Controller>(),
      live<ui_miniboss>(),
      live<Skills_Controller>(),
      // The battle buttons' running flags, by skill index.
      LiveEntry{[]() -> std::optional<std::pair<std::string, nlohmann::ordered_json>> {
        if (!skill_lists::instance) return std::nullopt;
        ordered_json buttons = ordered_json::object();
        // Empty slots are skipped. The key is the skill index the button carries, not its place in
        // the list, so two buttons with one index would leave just the later one.
        for (SkillButton_info* b : skill_lists::instance->skillbuttons)
          if (b) buttons[std::to_string(b->whats_power_its_me)] = core::record_json(*b);
        return std::pair{std::string("SkillButton_info"), buttons};
      }},
      live<Shop_Controller>(),
      shop_item_panel(),
      live<Change_Items>(),
      live<GENERATOR_COINS>(),
      live<CamaraController>(),
      live<Fade_Head>(),
      live<Ads>(),
      live<freecoins>(),
      live<Ruleta_Controller>(),
      live<MiniGameController>(),
      live<TUTORIAL_CONTROLLER>(),
      live<MisionComponets>(),
      live<EndingScreen>(),
  };
  return list;
}

// Lists what could take a tap, without testing whether something lies on top: a covered button is
// still returned, and ScriptRunner::tap does the hit test itself.
std::vector<DumpButton> touchable_buttons(core::Engine& engine, std::optional<std::string_view> named) {
  std::vector<DumpButton> out;
  if (core::AdService* ads = engine.ads(); ads && ads->showing()) {
    for (auto& [name, rect] : ads->buttons())
      if (!named || name == *named) out.push_back({name, rect});
    return out;  // the advert covers everything
  }
  if (!engine.has_scene()) return out;
  std::vector<core::UiElement> els;
  if (named)
    core::collect_ui_buttons_named(engine.scene(), *named, els);
  else
    core::collect_ui(engine.scene(), els);
  for (auto& el : els) {
    auto* b = el.object->get_component<core::UiButton>();
    auto* img = el.object->get_component<core::UiImage>();
    // A button counts when its button component is enabled and interactable and its own image is
    // enabled and takes raycasts. Missing either component rules the object out.
    if (!b || !b->enabled() || !b->interactable || !img || !img->enabled() || !img->raycast_target) continue;
    out.push_back({el.object->name(), el.rect});
  }
  return out;
}

namespace {
// Three decimals hide the noise of widening a float: 0.1f becomes 0.10000000149 as a double and is
// written as 0.1.
double r3(double v) { return std::round(v * 1000.0) / 1000.0; }
}  // namespace

// The "scene" key is left out when no scene runs. The other keys are still written then, with
// "objects" and "invokes" as arrays even if they hold nothing.
ordered_json make_dump(core::Engine& engine) {
  ordered_json d;
  ordered_json store = ordered_json::object();
  if (engine.has_store()) {
    for (auto& [key, value] : engine.store().all()) {
      if (auto* i = std::get_if<int>(&value)) {
        store[key] = *i;
      } else {
        const std::string& s = std::get<std::string>(value);
        // Parsing without exceptions: a stored string that holds JSON is nested as real JSON, and
        // one that does not parse is kept as text. A string "12" therefore shows as the number 12,
        // just like a stored int.
        ordered_json parsed = ordered_json::parse(s, nullptr, false);
        store[key] = parsed.is_discarded() ? ordered_json(s) : parsed;
      }
    }
  }
  d["store"] = store;
  // A manager without an instance gets no key at all, rather than a null.
  ordered_json live = ordered_json::object();
  for (const LiveEntry& e : live_managers())
    if (auto named = e.fields()) live[named->first] = std::move(named->second);
  d["live"] = live;

  ordered_json objects = ordered_json::array();
  ordered_json invokes = ordered_json::array();
  if (engine.has_scene()) {
    core::Scene& s = engine.scene();
    d["scene"] = s.name();
    for (auto& o : s.objects()) {
      // Destroyed objects can still be in the scene's list, so they are filtered here. Objects
      // with a UiRect are left out too; the touchable ones among them appear under "buttons".
      if (o->destroyed() || !o->active_in_hierarchy() || o->get_component<core::UiRect>()) continue;
      core::Vec2 p = o->position();
      objects.push_back({{"name", o->name()}, {"tag", o->tag}, {"x", r3(p.x)}, {"y", r3(p.y)}});
    }
  }
  d["objects"] = objects;
  // With an advert on screen these are the advert's buttons alone, although "objects" above still
  // describes the scene behind it.
  ordered_json buttons = ordered_json::array();
  for (auto& b : touchable_buttons(engine))
    buttons.push_back({{"name", b.name}, {"x", r3(b.rect.x)}, {"y", r3(b.rect.y)}, {"w", r3(b.rect.w)}, {"h", r3(b.rect.h)}});
  d["buttons"] = buttons;
  ordered_json sounds = ordered_json::array();
  // "name" is the effect when there is one and the clip otherwise; both raw values follow, so a
  // reader can tell which case applied.
  for (auto& r : engine.audio().recorded())
    sounds.push_back({{"name", r.effect.empty() ? r.name : r.effect},
                      {"effect", r.effect},
                      {"clip", r.name},
                      {"channel", r.channel},
                      {"volume", r3(r.volume)},
                      {"pitch", r3(r.pitch)},
                      {"time", r3(r.time)}});
  d["sounds"] = sounds;
  for (auto& c : engine.scheduler().delayed_calls()) {
    // The token must be checked before the next line follows c.owner, which may point to a
    // component that is gone. Testing expired() first also keeps lock() from yielding a null
    // pointer that would be dereferenced.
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
