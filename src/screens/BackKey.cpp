/*
 * Turns Escape or AcBack into a click on a button that a tap could reach at that moment. Back
 * collects the scene's UI, tries the listed names in order, and opens the quit question if just
 * the title's button is reachable. ConfirmQuit and CancelQuit are the two answers to that
 * question.
 */
#include "screens/BackKey.h"

#include <vector>

#include "audio/SOUND_CONTROLLER.h"
#include "core/draw.h"
#include "core/engine.h"
#include "core/ui.h"

BackKey* BackKey::instance = nullptr;

BackKey::~BackKey() {
  if (instance == this) instance = nullptr;
}

namespace {

// The button of that name that a tap at its centre would reach, or null.
core::UiButton* uncovered(const core::Scene& scene, const std::vector<core::UiElement>& els, std::string_view name) {
  for (const auto& el : els) {
    if (el.object->name() != name) continue;
    auto* b = el.object->get_component<core::UiButton>();
    if (!b || !b->enabled() || !b->interactable) continue;
    // The hit test at the centre settles whether something lies on top: a covered button resolves
    // to another object, and the search moves on to the next element of that name.
    if (core::ui_event_target(core::ui_hit(scene, el.rect.center())) == el.object) return b;
  }
  return nullptr;
}

}  // namespace

void BackKey::update() {
  auto& in = engine().input();
  if (in.key_down(core::Key::Escape) || in.key_down(core::Key::AcBack)) Back();
}

bool BackKey::Back() {
  if (core::AdService* ads = engine().ads(); ads && ads->showing()) return false;  // the advert has the screen
  const core::Scene& scene = game_object().scene();
  std::vector<core::UiElement> els;
  core::collect_ui(scene, els);
  for (std::string_view name : kBackButtons) {
    if (core::UiButton* b = uncovered(scene, els, name)) {
      b->click();
      return true;
    }
  }
  // An open question is not opened again; its own cancel button comes first in the list above, so
  // another press closes it.
  if (quit_question && !quit_question->active_self() && uncovered(scene, els, kTitleButton)) {
    if (SOUND_CONTROLLER::instance) SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
    quit_question->set_active(true);
    return true;
  }
  return false;
}

void BackKey::ConfirmQuit() {
  if (core::Shell* sh = engine().shell()) sh->quit();
}

void BackKey::CancelQuit() {
  if (SOUND_CONTROLLER::instance) SOUND_CONTROLLER::instance->ActivateSonido("back", 0.5f);
  if (quit_question) quit_question->set_active(false);
}
