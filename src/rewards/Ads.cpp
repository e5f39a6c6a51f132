/*
 * Requests adverts by placement name and pays the reward once the service reports one watched to
 * the end. The Show methods pass a placement and a reward number to show. The answer comes back
 * through on_ad_finished, which works out the reward from the placement again, so cual plays no
 * part in the payment. Without an ad service, a request shows nothing.
 */
#include "rewards/Ads.h"

#include "battle/GameController.h"
#include "core/engine.h"
#include "core/log.h"
#include "rewards/Ruleta_Controller.h"
#include "rewards/ads_basic.h"
#include "rewards/freecoins.h"
#include "screens/Botones.h"

Ads* Ads::instance = nullptr;

namespace {
constexpr int kNoReward = -1;  // "PlayLevels" grants nothing
}

void Ads::awake() {
  instance = this;
  if (core::AdService* ads = engine().ads()) {
    // Registered before initialize, so that events raised during set-up already reach this
    // listener.
    ads->add_listener(this);
    ads->initialize(gameId, testMode);
  }
}

Ads::~Ads() {
  // The service must not keep a pointer to a destroyed listener.
  if (core::AdService* ads = game_object().scene().engine().ads()) ads->remove_listener(this);
  if (instance == this) instance = nullptr;
}

void Ads::show(std::string_view placement, int reward) {
  if (reward != kNoReward) cual = reward;
  if (core::AdService* ads = engine().ads()) ads->show(placement);
}

void Ads::ShowRewardedVideo() {
  // An advert watched for a spin that would be refused would be watched for nothing.
  if (Ruleta_Controller::instance->busy()) {
    Ruleta_Controller::instance->refuse_spin();
    return;
  }
  show(myRuleta, 0);
}
void Ads::ShowRewardedCofre() { show("FreeChest0", 1); }
void Ads::ShowRewardedCoins() { show("FreeCoins0", 2); }
void Ads::ShowRewardedRevive() { show("FreeRevive", 3); }
void Ads::ShowFreeCoinsBtn() { show("FreeCoinButton", 4); }
void Ads::ShowPlayLevelsAds() { show("PlayLevels", kNoReward); }

int Ads::reward_of(std::string_view placement) const {
  // Compared with the field, so it matches the name ShowRewardedVideo asks for even if that is
  // changed.
  if (placement == myRuleta) return 0;
  if (placement == "FreeChest0") return 1;
  if (placement == "FreeCoins0") return 2;
  if (placement == "FreeRevive") return 3;
  if (placement == "FreeCoinButton") return 4;
  return kNoReward;
}

void Ads::on_ad_ready(std::string_view) {}
void Ads::on_ad_started(std::string_view) {}
void Ads::on_ad_error(std::string_view) {}

void Ads::on_ad_finished(std::string_view placement, core::AdResult result) {
  if (result == core::AdResult::Failed) {
    core::log_warning("The ad did not finish due to an error.");
    return;
  }
  // An advert that ended without being watched through pays nothing and is not logged as an error.
  if (result != core::AdResult::Finished) return;
  // The reward of the placement whose advert finished, whatever was asked for last.
  switch (reward_of(placement)) {
    case 0: Ruleta_Controller::instance->Ads_Activar_Ruleta(); break;
    case 1: Ruleta_Controller::instance->WacthAdRandomSkill(); break;
    case 2: GameController::instance->ad->GetCoinsAds(); break;
    case 3: Botones::instance->AdsContinue(); break;
    case 4: freecoins::instance->getCoins(); break;
    default: break;
  }
}
