/*
 * Builds the prize wheel, the chest displays and the skill gift, and gives Ruleta_Controller
 * pointers to their parts. One slot number ties a display together: img, CofreAnim and Anim at the
 * same index belong to the same chest, with 0 and 1 for the roulette, 2 for the gift and 4 to 6
 * for the missions. build_rewards sizes those arrays first, because the builders then write into
 * them by index. Whole displays start hidden, and button taps lead back into the controller or
 * Ads.
 */
#include "scenes/rewards.h"

#include <string>

#include "scenes/ui_kit.h"
#include "assets/sprites.h"
#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "core/animator.h"
#include "core/ui.h"
#include "rewards/Ads.h"
#include "rewards/ChestLook.h"
#include "rewards/Collider_roulette.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/SectorTrigger.h"
#include "screens/Botones.h"
#include "skills/skills_variables.h"

namespace scenes {

using core::GameObject;
using core::Scene;
using core::Vec2;

namespace {

// The component must exist: the pointer is dereferenced without a test, so call this only on
// objects made as texts.
core::UiText& text_of(GameObject& o) { return *o.get_component<core::UiText>(); }
core::UiImage& image_of(GameObject& o) { return *o.get_component<core::UiImage>(); }

ui::ButtonStyle style(const char* colour, const char* icon, const char* label, float font = 26) {
  ui::ButtonStyle st;
  st.colour = colour;
  st.icon = icon;
  st.label = label;
  st.font_size = font;
  return st;
}

// One chest display: a panel that takes the touches under it, the rays, the chest, the prize
// over it, a title and the claim buttons (under `buttons`).
struct ChestDisplay {
  GameObject* root = nullptr;
  // The same object goes into ChestLook::claim, so whatever hangs under it belongs to the claim
  // group, while children of root do not.
  GameObject* buttons = nullptr;
};

// k is the slot in the controller's arrays and tier picks the picture, so the two may differ: the
// gift uses slot 2 with tier 1. The closed and open sprites are found by name, for tier 1
// "rewards.chest.1" and "rewards.chest.1.open".
ChestDisplay chest_display(Scene& s, Ruleta_Controller& rc, int k, GameObject& parent, Vec2 at, Vec2 size, int tier,
                           const char* title, Vec2 chest_at) {
  const std::string name = "CofreAnim." + std::to_string(k);
  GameObject& root = ui::panel(s, name, parent, {0.5f, 0.5f}, at, size, true);
  GameObject& rays = ui::image(s, "Rays", root, "rewards.rays", {0.5f, 0.5f}, chest_at + Vec2{0, 30}, {300, 300});
  image_of(rays).color = core::Color(255, 255, 255, 200);
  const std::string chest_name = "rewards.chest." + std::to_string(tier);
  GameObject& chest = ui::image(s, "Chest", root, chest_name, {0.5f, 0.5f}, chest_at + Vec2{0, -34}, {176, 154});
  GameObject& prize = ui::image(s, "Prize", root, "", {0.5f, 0.5f}, chest_at + Vec2{0, 84}, {104, 104});
  image_of(prize).preserve_aspect = true;
  // With the chest left of centre the title moves to the right half: for a width of 720 it is
  // centred at x 720 / 4 - 10 = 170 and is 720 / 2 - 60 = 300 wide.
  ui::text(s, "Title", root, title, 30, {0.5f, 1}, {chest_at.x < 0 ? size.x / 4 - 10 : 0, -48}, {size.x / 2 - 60, 50});
  // As large as the panel and centred on it, so button positions under it are measured from the
  // panel's centre.
  GameObject& buttons = ui::rect(s, "Claim", root, {0.5f, 0.5f}, {0, 0}, size);
  auto& anim = root.add_component<core::Animator>();
  auto& look = root.add_component<ChestLook>();
  look.anim = &anim;
  look.chest = &image_of(chest);
  look.closed = ui::sprite(s.engine(), chest_name);
  look.opened = ui::sprite(s.engine(), chest_name + ".open");
  look.claim = &buttons;
  look.prize = &prize;
  rc.img[size_t(k)] = &image_of(prize);
  rc.CofreAnim[size_t(k)] = &root;
  rc.Anim[size_t(k)] = &anim;
  root.set_active(false);
  return {&root, &buttons};
}

// A screen over the whole canvas, darkened, taking the touches under it.
GameObject& dimmed(Scene& s, const std::string& name, GameObject& parent) {
  GameObject& screen = ui::rect(s, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0});
  screen.get_component<core::UiRect>()->stretch();
  GameObject& dim = ui::image(s, "Dim", screen, "", {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
  dim.get_component<core::UiRect>()->stretch();
  image_of(dim).color = core::Color(20, 16, 36, 140);
  return screen;
}

// A chest display on a darkened screen of its own: the screen is what shows and hides.
ChestDisplay dimmed_chest(Scene& s, Ruleta_Controller& rc, int k, GameObject& parent, const std::string& name, int tier,
                          const char* title) {
  GameObject& screen = dimmed(s, name, parent);
  // Clear of the battle's top bars and its skill slots.
  ChestDisplay d = chest_display(s, rc, k, screen, {0, -14}, {720, 420}, tier, title, {-170, 0});
  // chest_display hid the panel and stored it as the thing to show. Both are turned round here:
  // the panel stays active inside its screen, and the screen takes its slot in CofreAnim.
  // Otherwise showing the slot would leave the dimming behind. Anim still points at the panel's
  // animator.
  d.root->set_active(true);
  rc.CofreAnim[size_t(k)] = &screen;
  screen.set_active(false);
  return d;
}

// The handler's name is also the button's object name; the action itself is fn.
void claim_button(Scene& s, ChestDisplay d, const std::string& handler, Vec2 at, std::function<void()> fn) {
  ui::button(s, handler, *d.buttons, {0.5f, 0.5f}, at, {250, 90}, style("green", "ui.icon.check", "CLAIM", 30),
             std::move(fn));
}

// ---- the wheel on the shop's roulette panel

void build_wheel(Scene& s, Ruleta_Controller& rc, GameObject& panel) {
  constexpr Vec2 kWheelAt{-20, -4};
  constexpr float kWheel = 300;
  GameObject& wheel = ui::image(s, "CENTRO_RULETE", panel, "rewards.wheel", {0.5f, 0.5f}, kWheelAt, {kWheel, kWheel});
  rc.CENTRO_RULETE = &wheel;
  // The pointer's centre is 16 above the wheel's rim: -4 + 150 + 16 = 162.
  GameObject& pointer = ui::image(s, "Pointer", panel, "rewards.pointer", {0.5f, 0.5f},
                                  kWheelAt + Vec2{0, kWheel / 2 + 16}, {46, 58});
  pointer.tag = "number/0";
  for (int k = 0; k < Ruleta_Controller::kSectors; ++k) {
    GameObject& o = s.create("col." + std::to_string(k));
    auto& t = o.add_component<SectorTrigger>();
    t.wheel = &wheel;
    t.pointer = &pointer;
    t.sector = k;
    o.add_component<Collider_roulette>();
    // Appended in sector order, so col[k] is sector k only if the list was empty before.
    rc.col.push_back(&t);
  }

  // The coin prize over the wheel.
  GameObject& coins = ui::panel(s, "TextCoins", panel, {0.5f, 0.5f}, kWheelAt, {250, 100}, true);
  ui::image(s, "Coin", coins, "ui.icon.coin", {0.5f, 0.5f}, {-70, 0}, {64, 64});
  GameObject& amount = ui::text(s, "TxtCoins", coins, "+0", 46, {0.5f, 0.5f}, {30, 0}, {150, 60});
  text_of(amount).color = core::Color(255, 226, 120);
  rc.TextCoins = &coins;
  rc.TxtCoins = &text_of(amount);
  coins.set_active(false);

  // The tap handlers run long after this function returns and hold this address, so the controller
  // must live as long as the buttons.
  Ruleta_Controller* r = &rc;
  GameObject& spin = ui::button(s, "Ruleta_Controller.Activar_ruelta", panel, {0.5f, 0.5f}, {320, 54}, {290, 96},
                                style("green", "ui.icon.coin", "SPIN 100", 28), [r] { r->Activar_ruelta(); });
  rc.RULETEPOS = &spin;
  rc.free_spin = &ui::button(s, "Ads.ShowRewardedVideo", panel, {0.5f, 0.5f}, {320, -62}, {290, 96},
                             style("orange", "ui.icon.play", "FREE SPIN", 26), [] { Ads::instance->ShowRewardedVideo(); });

  // The roulette's chests, over the wheel and its buttons; the hero figure stays in view.
  for (int k = 0; k < 2; ++k) {
    // Here k is both slot and tier. At x 128 with a width of 690 the display spans -217 to 473,
    // which leaves the panel's left side uncovered.
    ChestDisplay d = chest_display(s, rc, k, panel, {128, 0}, {690, 320}, k, k ? "GOLDEN CHEST!" : "CHEST!", {-170, 0});
    claim_button(s, d, "Ruleta_Controller.Reclamo", {172, -60}, [r] { r->Reclamo(); });
  }

  rc.tick_au = &SOUND_CONTROLLER::instance->channel("wheel");
  rc.tick_clip = s.engine().clips().find("click");
}

// ---- the skill gift at a level's start, under the battle's top bars

void build_gift(Scene& s, Ruleta_Controller& rc) {
  GameObject& c = ui::canvas(s, "GiftCanvas", 9);
  ChestDisplay d = dimmed_chest(s, rc, 2, c, "GiftSkill", 1, "SKILL GIFT");
  // Read after dimmed_chest, so this is the whole darkened screen and not just the panel in it.
  GameController::instance->GiftSkill = rc.CofreAnim[2];
  GameObject& line = ui::text(s, "texto_cofre_skill", *d.root, "Increase your life + 10", 26, {0.5f, 0.5f},
                              {180, 50}, {320, 80});
  text_of(line).wrap = true;
  // skills_variables must have been created by now, since its instance is written to here.
  skills_variables::instance->texto_cofre_skill = &text_of(line);
  Ruleta_Controller* r = &rc;
  GameObject& ad = ui::button(s, "Ads.ShowRewardedCofre", *d.buttons, {0.5f, 0.5f}, {180, -50}, {280, 90},
                              style("orange", "ui.icon.play", "WATCH AD", 28), [] { Ads::instance->ShowRewardedCofre(); });
  GameObject& no = ui::button(s, "Ruleta_Controller.DesactivarGift", *d.buttons, {0.5f, 0.5f}, {180, -152}, {280, 76},
                              style("red", "ui.icon.close", "NO THANKS", 24), [r] { r->DesactivarGift(); });
  rc.gift_buttons = {ad.get_component<core::UiButton>(), no.get_component<core::UiButton>()};
  // Found by the name chest_display gives the chest picture; renaming it there would break this
  // lookup. All three positions are the same object.
  rc.pos_life = rc.pos_magic = rc.pos_escudo = d.root->find_child("Chest");
}

// ---- the mission chests, over the mission screen

void build_mission_chests(Scene& s, Ruleta_Controller& rc) {
  GameObject& c = ui::canvas(s, "MissionChestCanvas", 35);
  struct Tier {
    int k, tier;
    const char* title;
    const char* handler;
    void (Ruleta_Controller::*claim)();
  } tiers[3] = {{4, 0, "MISSION CHEST", "Ruleta_Controller.MISION_BASIC_Reclamo", &Ruleta_Controller::MISION_BASIC_Reclamo},
                {5, 1, "GOLDEN CHEST", "Ruleta_Controller.MISION_MIDDLE_RECLAMO", &Ruleta_Controller::MISION_MIDDLE_RECLAMO},
                {6, 2, "PURPLE CHEST", "Ruleta_Controller.MISION_PRO_RECLAMO", &Ruleta_Controller::MISION_PRO_RECLAMO}};
  for (const Tier& t : tiers) {
    ChestDisplay d = dimmed_chest(s, rc, t.k, c, "MissionChest." + std::to_string(t.k), t.tier, t.title);
    Ruleta_Controller* r = &rc;
    // Copied out of the table because tiers is local: a handler holding a reference to t would
    // outlive it.
    auto op = t.claim;
    claim_button(s, d, t.handler, {180, -60}, [r, op] { (r->*op)(); });
  }
}

}  // namespace

// Needs the menus built first: the wheel goes on the first shop panel, which is the roulette
// tab's, and the gift writes to skills_variables.
void build_rewards(Scene& s, GameContext&) {
  // The controller exists already (in the start order); here it gets its wheel, chests and gift.
  Ruleta_Controller& rc = *s.find_any("Ruleta_Controller")->get_component<Ruleta_Controller>();
  // The highest slot written is 6, so kChests must be at least 7. Slot 3 gets no display here and
  // stays null.
  rc.img.assign(Ruleta_Controller::kChests, nullptr);
  rc.CofreAnim.assign(Ruleta_Controller::kChests, nullptr);
  rc.Anim.assign(Ruleta_Controller::kChests, nullptr);
  // The three lists grow together, so index n in each is the picture of item n of that kind.
  for (int n = 0; n < assets::kEquipCount; ++n) {
    rc.spr_hat.push_back(ui::sprite(s.engine(), assets::equip_icon_name(assets::EquipKind::Hat, n)));
    rc.spr_traje.push_back(ui::sprite(s.engine(), assets::equip_icon_name(assets::EquipKind::Suit, n)));
    rc.spr_arma.push_back(ui::sprite(s.engine(), assets::equip_icon_name(assets::EquipKind::Weapon, n)));
  }
  // The order fixes the indices: 0 heart, 1 magic, 2 shield.
  for (const char* icon : {"ui.icon.heart", "ui.icon.magic", "ui.icon.shield"}) rc.spr_skills.push_back(ui::sprite(s.engine(), icon));
  build_wheel(s, rc, *Botones::instance->shop_panel[0]);
  build_gift(s, rc);
  build_mission_chests(s, rc);
}

}  // namespace scenes
