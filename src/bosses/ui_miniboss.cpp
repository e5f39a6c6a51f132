/*
 * Drives a dialogue panel through opening, advancing and closing. Mini_intro_ani stores the
 * speaker in MC, shows the level's portrait and slides the panel in; Next hands the text field to
 * that speaker for its next line; Mini_Close_ani slides it out and leaves the hiding to a delayed
 * Desactivar. open_ and shown_level_ carry the state between these calls.
 */
#include "bosses/ui_miniboss.h"

#include "audio/SOUND_CONTROLLER.h"
#include "battle/GameController.h"
#include "bosses/MiniBoss_control.h"
#include "core/tween.h"
#include "rewards/Avances_data.h"

ui_miniboss* ui_miniboss::instance = nullptr;

void ui_miniboss::awake() { instance = this; }

ui_miniboss::~ui_miniboss() {
  if (instance == this) instance = nullptr;
}

namespace {
template <class T>
T* at(const std::vector<T*>& v, int i) {
  return i >= 0 && size_t(i) < v.size() ? v[size_t(i)] : nullptr;
}
}  // namespace

void ui_miniboss::touchable(bool on) {
  if (next_button) next_button->raycast_target = on;
}

void ui_miniboss::Mini_intro_ani(MiniBoss_control* mini) {
  const int level = GameController::instance->level;
  // A close less than 1 s ago still has its Desactivar pending, which would hide the panel just
  // reopened.
  cancel_invoke("Desactivar");
  if (MiniDialogo) {
    MiniDialogo->game_object().set_active(true);
    core::tween::kill(MiniDialogo->game_object());
  }
  // The old portrait is found through shown_level_, so it must be hidden before that is
  // overwritten; at yields null for -1.
  if (auto* p = at(list_img_boss, shown_level_)) p->set_active(false);
  if (auto* p = at(list_img_boss, level)) p->set_active(true);
  shown_level_ = level;
  if (speaker) speaker->text = level >= 0 && size_t(level) < speaker_names.size() ? speaker_names[size_t(level)] : "";
  if (Dialogo) Dialogo->text.clear();
  MC = mini ? core::Ref<MiniBoss_control>(mini, mini->game_object().token()) : core::Ref<MiniBoss_control>();
  open_ = true;
  touchable(true);
  if (MiniDialogo) core::tween::anchor_pos(MiniDialogo->game_object(), {0, 0}, kSlide);
}

void ui_miniboss::Mini_Close_ani() {
  // Untouchable from the moment it closes: a second tap must not start the lines again.
  open_ = false;
  touchable(false);
  if (MiniDialogo) core::tween::anchor_pos(MiniDialogo->game_object(), {0, kHiddenY}, kSlide);
  // The slide takes 0.5 s and the hiding comes at 1 s, so the panel is not switched off in
  // mid-slide.
  invoke("Desactivar", kHideAfter, [this] { Desactivar(); });
}

void ui_miniboss::Desactivar() {
  if (auto* p = at(list_img_boss, shown_level_)) p->set_active(false);
  shown_level_ = -1;
  if (MiniDialogo) MiniDialogo->game_object().set_active(false);
}

void ui_miniboss::Next() {
  MiniBoss_control* mc = MC.get();
  if (!open_ || !mc || mc->finished()) return;
  SOUND_CONTROLLER::instance->ActivateSonido("click", 1.0f);
  mc->Dialogando(Dialogo);
}

void ui_miniboss::Blip(int index) {
  if (!voz || blip == core::kNoClip || index % 2) return;
  const int level = GameController::instance->level;
  voz->pitch = level >= 0 && size_t(level) < voice_pitch.size() ? voice_pitch[size_t(level)] : 1.0f;
  voz->clip = blip;
  voz->set_volume(Avances_data::instance->sounds ? 0.0f : 0.6f);
  voz->play("voice");
}

void ui_miniboss::Speaker_gone(MiniBoss_control* mini) {
  // A mini-boss that is no longer the one in MC must not close the panel of its successor.
  if (MC.get() != mini || !open_) return;
  GameController::instance->textMini = false;
  Mini_Close_ani();
}
