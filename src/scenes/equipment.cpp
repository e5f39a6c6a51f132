#include "scenes/equipment.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "scenes/ui_kit.h"
#include "scenes/world_kit.h"
#include "assets/palette.h"
#include "assets/sprites.h"
#include "core/animator.h"
#include "core/ui.h"
#include "equipment/Change_Items.h"
#include "equipment/ICON_SCRIPT.h"
#include "equipment/Select_Item.h"
#include "equipment/ShopFigure.h"
#include "equipment/Shop_Controller.h"
#include "equipment/Shop_hat_info.h"
#include "equipment/Shop_items_info.h"
#include "equipment/img_items.h"
#include "equipment/shop_arma_info.h"
#include "hero/New_Player_Controller.h"
#include "rewards/Ruleta_Controller.h"
#include "screens/Botones.h"
#include "screens/UIANIMATION.h"

namespace scenes {

using assets::EquipKind;
using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

constexpr int kItems = assets::kEquipCount;

// ---- the hero's parts

enum Slot { kNone = -1, kHatSlot, kSuitSlot, kWeaponSlot };

struct PartDef {
  const char* name;
  const char* sprite;  // empty for a joint or a slot
  int parent;          // index of an earlier part, -1 for the root
  Vec2 local;          // world units, y up
  float rot;           // degrees, counter-clockwise
  int order;           // drawing order, back to front
  Slot slot;
};

enum { kBody = 2, kArm = 8 };

// The one list both figures are built from. Drawing order: arm.back, legs, torso, suit, head,
// hat, arm, weapon, hand.
std::vector<PartDef> hero_parts() {
  assets::HeroLayout L = assets::hero_layout();
  Vec2 hip{0, L.leg_front.y};
  return {
      {"LegBack", "hero.leg", -1, L.leg_back, 0, 1, kNone},
      {"LegFront", "hero.leg", -1, L.leg_front, 0, 2, kNone},
      {"BODY_R", "", -1, hip, 0, 0, kNone},
      {"ArmBack", "hero.arm.back", kBody, L.shoulder_back - hip, L.arm_back_rest_deg, 0, kNone},
      {"Torso", "hero.torso", kBody, L.torso - hip, 0, 3, kNone},
      {"Suit", "", kBody, L.torso - hip, 0, 4, kSuitSlot},
      {"Head", "hero.head", kBody, L.head - hip, 0, 5, kNone},
      {"Hat", "", kBody, L.hat - hip, 0, 6, kHatSlot},
      {"arma_r", "hero.arm", kBody, L.shoulder_front - hip, 0, 7, kNone},
      {"Weapon", "", kArm, L.hand, 0, 8, kWeaponSlot},
      {"Hand", "hero.hand", kArm, L.hand, 0, 9, kNone},
  };
}

EquipKind kind_of(Slot s) { return s == kHatSlot ? EquipKind::Hat : s == kSuitSlot ? EquipKind::Suit : EquipKind::Weapon; }

std::vector<GameObject*>& slot_list(FigureParts& f, Slot s) {
  return s == kHatSlot ? f.hats : s == kSuitSlot ? f.suits : f.weapons;
}

Vec2 rotated(Vec2 v, float deg) {
  float r = deg * 3.14159265f / 180.0f, c = std::cos(r), si = std::sin(r);
  return {v.x * c - v.y * si, v.x * si + v.y * c};
}

core::UiRect& rect_of(GameObject& o) { return *o.get_component<core::UiRect>(); }
core::UiText& text_of(GameObject& o) { return *o.get_component<core::UiText>(); }
core::UiImage& image_of(GameObject& o) { return *o.get_component<core::UiImage>(); }

}  // namespace

FigureParts build_world_figure(Scene& s, GameObject& root) {
  FigureParts f;
  std::vector<GameObject*> made;
  for (const PartDef& p : hero_parts()) {
    GameObject& parent = p.parent < 0 ? root : *made[size_t(p.parent)];
    GameObject& o = world::child(s, p.name, parent, p.local, p.sprite, p.order);
    o.set_local_rotation(p.rot);
    made.push_back(&o);
    if (p.slot == kNone) continue;
    for (int n = 0; n < kItems; ++n) {
      GameObject& item = world::child(s, std::string(p.name) + "." + std::to_string(n), o, {0, 0},
                                      assets::equip_sprite_name(kind_of(p.slot), n), p.order);
      item.set_active(n == 0);
      slot_list(f, p.slot).push_back(&item);
    }
  }
  f.body = made[kBody];
  f.arm = made[kArm];
  f.weapon = made[kArm + 1];
  return f;
}

FigureParts build_ui_figure(Scene& s, GameObject& root, float scale) {
  FigureParts f;
  const std::vector<PartDef> parts = hero_parts();
  // Where each part's pivot is in the figure, and its turn: the weapon arm raised for the pose.
  std::vector<Vec2> at;
  std::vector<float> turn;
  for (const PartDef& p : parts) {
    float rot = p.rot + (std::string_view(p.name) == "arma_r" ? 15.0f : 0.0f);
    if (p.parent < 0) {
      at.push_back(p.local);
      turn.push_back(rot);
    } else {
      at.push_back(at[size_t(p.parent)] + rotated(p.local, turn[size_t(p.parent)]));
      turn.push_back(turn[size_t(p.parent)] + rot);
    }
  }
  // A UI image turns about its centre: place the centre where the sprite's pivot puts it.
  auto place = [&](const std::string& name, const std::string& sprite, size_t i) -> GameObject& {
    core::SpriteId id = ui::sprite(s.engine(), sprite);
    Vec2 size{1, 1}, from_pivot{0, 0};
    if (id != core::kNoSprite) {
      const core::Sprite& sp = s.engine().sprites().get(id);
      size = sp.size_units();
      from_pivot = {(0.5f - sp.pivot.x) * size.x, (sp.pivot.y - 0.5f) * size.y};
    }
    Vec2 centre = at[i] + rotated(from_pivot, turn[i]);
    GameObject& o = ui::image(s, name, root, sprite, {0.5f, 0}, centre * scale, size * scale);
    image_of(o).rotation = turn[i];
    return o;
  };
  std::vector<size_t> by_order(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) by_order[i] = i;
  std::stable_sort(by_order.begin(), by_order.end(), [&](size_t a, size_t b) { return parts[a].order < parts[b].order; });
  for (size_t i : by_order) {
    const PartDef& p = parts[i];
    if (p.slot == kNone) {
      if (*p.sprite) place(p.name, p.sprite, i);
      continue;
    }
    for (int n = 0; n < kItems; ++n) {
      GameObject& item = place(std::string(p.name) + "." + std::to_string(n), assets::equip_sprite_name(kind_of(p.slot), n), i);
      item.set_active(n == 0);
      slot_list(f, p.slot).push_back(&item);
    }
  }
  return f;
}

namespace {

// ---- the shop's screens

ui::ButtonStyle style(const char* colour, const char* icon, const char* label, float font = 26, bool round = false) {
  ui::ButtonStyle st;
  st.colour = colour;
  st.icon = icon;
  st.label = label;
  st.font_size = font;
  st.round = round;
  return st;
}

// Laid out on the shop panel (1040 x 560, y up from its centre): the figure and the statistics
// on the left, the list in the middle, the item panel on the right, all over the tab's inset
// (960 x 336, its centre at the shop's (0, -50)).
constexpr float kInsetY = -50;
constexpr Vec2 kFigureFeet{-360, -92};
constexpr float kFigureScale = 0.9f;
constexpr float kEntry = 76, kEntryGap = 6;
constexpr float kGridLeft = -230;  // on the inset
constexpr Vec2 kPanelAt{299, kInsetY};
constexpr Vec2 kPanelSize{342, 326};

struct Entry {
  GameObject* button;
  GameObject* lock;
  GameObject* worn;
};

// One list entry: the picture, a lock with the price while it is not owned, the worn mark.
Entry list_entry(Scene& s, GameObject& inset, const std::string& handler, EquipKind k, int n, int price,
                 std::function<void()> click) {
  int col = n % 4, row = n / 4;
  const float top = 1.5f * (kEntry + kEntryGap);  // the first row's centre: four rows on the inset
  Vec2 at{kGridLeft + kEntry / 2 + float(col) * (kEntry + kEntryGap), top - float(row) * (kEntry + kEntryGap)};
  GameObject& b = ui::button(s, handler, inset, {0.5f, 0.5f}, at, {kEntry, kEntry}, style("blue", "", ""), std::move(click));
  ui::image(s, "Picture", b, assets::equip_icon_name(k, n), {0.5f, 0.5f}, {0, 4}, {60, 60});
  GameObject& lock = ui::image(s, "Lock", b, "", {0.5f, 0.5f}, {0, 3}, {kEntry - 10, kEntry - 14});
  image_of(lock).color = core::Color(30, 24, 46, 80);
  ui::image(s, "Padlock", lock, "ui.icon.lock", {0, 1}, {16, -16}, {30, 30});
  GameObject& price_txt = ui::text(s, "Price", lock, std::to_string(price), 18, {0.5f, 0}, {0, 12}, {kEntry - 8, 22});
  text_of(price_txt).color = assets::pal::gold_light;
  GameObject& worn = ui::image(s, "Worn", b, "ui.icon.check", {1, 1}, {-14, -14}, {30, 30});
  worn.set_active(false);
  return {&b, &lock, &worn};
}

GameObject& item_panel(Scene& s, GameObject& shop, Select_Item*& out, Shop_Controller& sc) {
  GameObject& p = ui::panel(s, "Selected_Item_Screen", shop, {0.5f, 0.5f}, kPanelAt, kPanelSize);
  Select_Item& si = p.add_component<Select_Item>();
  out = &si;
  ui::button(s, "Select_Item.Desactivate_screen_me", p, {1, 1}, {-38, -38}, {64, 64},
             style("red", "ui.icon.close", "", 26, true), [&si] { si.Desactivate_screen_me(); });
  si.txt_name_traje = &text_of(ui::text(s, "txt_name_traje", p, "", 26, {0, 1}, {140, -38}, {240, 40}));
  GameObject& pic = ui::image(s, "select_traje_img", p, "ui.panel.inset", {0, 1}, {70, -112}, {96, 96});
  image_of(pic).preserve_aspect = true;
  si.select_traje_img = &image_of(pic);
  auto row = [&](const char* icon, float y, core::UiText*& value, core::UiText*& diff) {
    ui::image(s, std::string(icon) + "Icon", p, icon, {0, 1}, {146, y}, {32, 32});
    value = &text_of(ui::text(s, "Value", p, "+ 0", 24, {0, 1}, {218, y}, {96, 32}, core::Align::Start));
    diff = &text_of(ui::text(s, "Difference", p, "=", 20, {0, 1}, {296, y}, {64, 30}, core::Align::Start));
  };
  row("ui.icon.heart", -88, si.Life, si.diferencia_life);
  row("ui.icon.magic", -134, si.Magic, si.diferencia_magic);
  GameObject& desc = ui::text(s, "txt_description_traje", p, "", 20, {0.5f, 1}, {0, -196}, {306, 76});
  text_of(desc).wrap = true;
  text_of(desc).v_align = core::Align::Start;
  si.txt_description_traje = &text_of(desc);

  GameObject& buy = ui::rect(s, "Comprar", p, {0.5f, 0}, {0, 48}, {310, 80});
  ui::image(s, "CoinIcon", buy, "ui.icon.coin", {0, 0.5f}, {22, 0}, {40, 40});
  si.Precio = &text_of(ui::text(s, "Precio", buy, "0", 28, {0, 0.5f}, {92, 0}, {96, 40}, core::Align::Start));
  ui::button(s, "Select_Item.Comprar_And_Equipar", buy, {1, 0.5f}, {-76, 0}, {152, 74}, style("green", "", "BUY", 28),
             [&si] { si.Comprar_And_Equipar(); });
  si.boton_comprar = &buy;
  GameObject& have = ui::rect(s, "Ya_lo_tengo", p, {0.5f, 0}, {0, 48}, {310, 80});
  ui::image(s, "Check", have, "ui.icon.check", {0.5f, 0.5f}, {-70, 0}, {48, 48});
  GameObject& owned = ui::text(s, "Owned", have, "OWNED", 28, {0.5f, 0.5f}, {30, 0}, {150, 40});
  text_of(owned).color = core::Color(150, 235, 120);
  have.set_active(false);
  sc.Ya_lo_tengo = &have;
  p.set_active(false);
  return p;
}

void figure_and_stats(Scene& s, GameObject& shop_panel, Shop_Controller& sc) {
  // One holder over the whole panel, so the skills list (which needs the full width) can hide them.
  GameObject& shop = ui::rect(s, "FigureAndStats", shop_panel, {0.5f, 0.5f}, {0, 0}, rect_of(shop_panel).size_delta);
  Botones::instance->shop_figure = &shop;
  GameObject& plank = ui::image(s, "FigureFloor", shop, "world.tower.floor", {0.5f, 0.5f},
                                {kFigureFeet.x, kFigureFeet.y - 11}, {180, 36});
  image_of(plank).preserve_aspect = true;
  GameObject& root = ui::rect(s, "WIN_PLAYER_UI", shop, {0.5f, 0.5f}, kFigureFeet, {200, 250});
  rect_of(root).pivot = {0.5f, 0};
  FigureParts fig = build_ui_figure(s, root, kFigureScale);
  Change_Items& ci = *Change_Items::instance;
  ci.t_casco = fig.hats;
  ci.t_cuerpo = fig.suits;
  ci.t_arma = fig.weapons;
  auto& anim = root.add_component<core::Animator>();
  auto& hop = root.add_component<ShopFigure>();
  hop.anim = &anim;
  hop.rect = &rect_of(root);
  s.find_any("Ruleta_Controller")->get_component<Ruleta_Controller>()->WIN_PLAYER_UI = &anim;

  auto stat = [&](const char* name, const char* icon, float y) -> core::UiText* {
    ui::image(s, std::string(name) + "Icon", shop, icon, {0.5f, 0.5f}, {-420, y}, {36, 36});
    return &text_of(ui::text(s, name, shop, "0", 26, {0.5f, 0.5f}, {-320, y}, {140, 34}, core::Align::Start));
  };
  sc._b_life = stat("_b_life", "ui.icon.heart", -126);
  sc._b_magia = stat("_b_magia", "ui.icon.magic", -160);
  sc._b_Evasion = stat("_b_Evasion", "ui.icon.shield", -194);
}

// A kind's list: `attach` puts the entry's component on its button and returns its click.
void list(Scene& s, GameObject& inset, const std::string& handler, EquipKind k, const Shop_Controller& sc,
          Shop_Controller::Kind kind, const std::function<std::function<void()>(GameObject&, int)>& attach,
          std::vector<GameObject*>& locks, std::vector<GameObject*>& worn) {
  // Where the item panel opens; seen while it is closed.
  GameObject& hint = ui::text(s, "Hint", inset, "Tap an item to see it and try it on.", 24, {0.5f, 0.5f},
                              {kPanelAt.x, 0}, {280, 120});
  text_of(hint).wrap = true;
  for (int n = 0; n < sc.items_of(kind); ++n) {
    Entry e = list_entry(s, inset, handler + ":" + std::to_string(n), k, n, sc.price_of(kind, n), nullptr);
    e.button->get_component<core::UiButton>()->on_click = attach(*e.button, n);
    locks.push_back(e.lock);
    worn.push_back(e.worn);
  }
}

void catalogue(Shop_Controller& sc, Select_Item& si, Scene& s, const ItemCatalogue& items) {
  for (int n = 0; n < int(items.hats.size()); ++n) {
    const ItemEntry& e = items.hats[size_t(n)];
    sc.sshat.push_back({n, e.life, 0, e.magic, e.price, 0});
    si.name_hat.push_back(e.name);
    si.Description_hat.push_back(e.description);
    si.hat_sprite.push_back(ui::sprite(s.engine(), assets::equip_icon_name(EquipKind::Hat, n)));
  }
  for (int n = 0; n < int(items.suits.size()); ++n) {
    const ItemEntry& e = items.suits[size_t(n)];
    sc.ssropa.push_back({0, false, n, e.price, e.life, 0, e.magic});
    si.name_traje.push_back(e.name);
    si.Description_traje.push_back(e.description);
    si.traje_sprite.push_back(ui::sprite(s.engine(), assets::equip_icon_name(EquipKind::Suit, n)));
  }
  for (int n = 0; n < int(items.weapons.size()); ++n) {
    const ItemEntry& e = items.weapons[size_t(n)];
    sc.ssarma.push_back({n, e.life, 0, e.magic, e.price, 0, e.shots});
    si.name_stick.push_back(e.name);
    si.Description_stick.push_back(e.description);
    si.stick_sprite.push_back(ui::sprite(s.engine(), assets::equip_icon_name(EquipKind::Weapon, n)));
  }
}

}  // namespace

void build_equipment(Scene& s, GameContext& ctx) {
  // The shop's manager exists already (in the start order, after the save manager: its start
  // hides the locks of what the records own); here it gets its catalogue and screens.
  Shop_Controller& sc = *Shop_Controller::instance;
  Botones& b = *Botones::instance;
  GameObject& shop = *s.find_any("SHOP");
  Change_Items* ci = Change_Items::instance;

  // Everything over the tabs' insets: the figure and statistics, the lists, the panel, the notice.
  figure_and_stats(s, shop, sc);
  sc.Selected_Item_Screen = &item_panel(s, shop, sc.select_item, sc);
  catalogue(sc, *sc.select_item, s, ctx.items);
  using K = Shop_Controller::Kind;
  list(s, *b.shop_panel[1], "Shop_hat_info.ClickItemHat", EquipKind::Hat, sc, K::Hat,
       [&](GameObject& o, int n) -> std::function<void()> {
         auto* e = &o.add_component<Shop_hat_info>();
         e->SSH = sc.sshat[size_t(n)];
         e->Citems = ci;
         return [e] { e->ClickItemHat(); };
       },
       sc.bloqueado_hat, sc.puesto_hat);
  list(s, *b.shop_panel[2], "shop_arma_info.ClickItemArma", EquipKind::Weapon, sc, K::Arma,
       [&](GameObject& o, int n) -> std::function<void()> {
         auto* e = &o.add_component<shop_arma_info>();
         e->SSA = sc.ssarma[size_t(n)];
         e->Citems = ci;
         return [e] { e->ClickItemArma(); };
       },
       sc.bloqueado_arma, sc.puesto_arma);
  list(s, *b.shop_panel[4], "Shop_items_info.ClickItemRopa", EquipKind::Suit, sc, K::Ropa,
       [&](GameObject& o, int n) -> std::function<void()> {
         auto* e = &o.add_component<Shop_items_info>();
         e->SSP = sc.ssropa[size_t(n)];
         e->Citems = ci;
         return [e] { e->ClickItemRopa(); };
       },
       sc.bloqueado_ropa, sc.puesto_ropa);
  // Over the item panel, where the eye is after a tap on buy, clear of every button.
  GameObject& notice = ui::image(s, "not_enought", shop, "ui.button.red", {0.5f, 0.5f}, {kPanelAt.x, kPanelAt.y + 40},
                                 {330, 80});
  auto& nt = notice.add_component<core::UiText>("Not enough coins!", 28);
  nt.outline_width = 4;
  sc.not_enought = &nt;
  core::set_ui_alpha(notice, 0.0f);
  // The wheel and the skills list fill the panel: on their tabs it flashes above the shop, at
  // the left of the top strip, beside the tab's hint and clear of the purse.
  b.notice_at = {Vec2{kPanelAt.x, kPanelAt.y + 40}, Vec2{-459, 348}};

  // The title's items button cycles through a hat, a suit and a weapon.
  UIANIMATION& ua = *s.find_any("UIANIMATION")->get_component<UIANIMATION>();
  if (GameObject* icon = ua.ITEMS ? ua.ITEMS->find_child("Botones.ITEMBUTTONS/icon") : nullptr) {
    auto& cycle = icon->add_component<img_items>();
    cycle.icon = &image_of(*icon);
    cycle.items = {ui::sprite(s.engine(), "icon.hat.14"), ui::sprite(s.engine(), "icon.suit.13"),
                   ui::sprite(s.engine(), "icon.weapon.14")};
    icon->add_component<core::Animator>();
    icon->add_component<ICON_SCRIPT>();
  }

  // The hero's projectile and hit burst follow the equipped weapon's.
  New_Player_Controller& npc = *New_Player_Controller::instance;
  for (size_t n = 0; n < ctx.items.weapons.size() && n < npc.Shoots.size(); ++n) {
    npc.Shoots[n] = "HeroShot." + std::to_string(ctx.items.weapons[n].projectile);
    npc.Explosion[n] = "Impact." + std::to_string(ctx.items.weapons[n].projectile);
  }
}

}  // namespace scenes
