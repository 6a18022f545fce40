/*
 * Plays the game by polling it: each Feed first moves one touch after the bot's aim, then, once
 * the tap gap has run out, takes a single step on whichever screen is active. A step ends as soon
 * as it has done one thing, so a longer errand, such as buying a song, equipping it and going
 * back, is spread over several calls that read the game's state afresh. Flags carry what was
 * already tried or decided from step to step. ActOnMenu is the hub: it sends the player to the
 * missions and the shop, and clears the flags that last one song before it starts the next.
 */
#include "tools/balance/profile_player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/input_field.h"
#include "game/gameplay/player_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/progression/mission_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/asset_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/mission.h"
#include "game/ui/screens/ui_confirm.h"
#include "game/ui/screens/ui_game_continue.h"
#include "game/ui/screens/ui_main_menu.h"
#include "game/ui/screens/ui_mission.h"
#include "game/ui/screens/ui_shop.h"

namespace balance {

namespace {

using engine::TouchPhase;
using game::UIController;
using game::WorldController;
using UIType = UIController::UIType;
using State = WorldController::GameStateType;

constexpr double kFrameSeconds = 1.0 / 60.0;

// Activates the field before the text goes in and deactivates it after, as a person's edit would.
// A null field is skipped, so the caller passes its handles unchecked.
void Type(engine::InputField* field, const char* text) {
  if (field == nullptr) return;
  field->ActivateInputField();
  field->SetText(text);
  field->DeactivateInputField();
}

// Moves the list so that `row` sits halfway between its edges; false when it is there already.
bool ScrolledTo(const game::UIMission& list, game::Mission& row) {
  engine::RectTransform* container = list._missionContainerRectTransform.Get();
  const engine::RectTransform* top = row._topBoundary.Get();
  const engine::RectTransform* bottom = row._bottomBoundary.Get();
  if (container == nullptr || top == nullptr || bottom == nullptr) return false;
  const float y = row.transform().Position().y;
  const float high = top->Position().y;
  const float low = bottom->Position().y;
  // Any place between the edges will do, so a visible row off centre is left alone.
  if (y <= high && y >= low) return false;
  const engine::Vector3 at = container->Position();
  // The shift assumes that the row moves with its container. With edges at 10 and 2 and the row at
  // -4, the container rises by 6 + 4 = 10 and the row lands at 6, the middle.
  container->SetPosition({at.x, at.y + 0.5f * (high + low) - y, at.z});
  return true;
}

// Every state but these two counts, the start animation and the continue offer included.
bool SongUnderWay(const WorldController& world) {
  return world.GameState() != State::GameNotPlaying && world.GameState() != State::GameOver;
}

}  // namespace

ProfilePlayer::ProfilePlayer(const PlayerProfile& profile) : _profile(profile) {
  _bot.SetMissShare(profile.missShare);
  _bot.SetLetGo(profile.letGo);
  // A reaction of 0.1 s at 60 frames a second gives a lag of 6 frames. The cap of 63 is needed
  // because a lag of 64 would wrap round the trail to the frame just written, which is no lag at
  // all.
  const auto lag = static_cast<std::size_t>(std::lround(profile.reactionSeconds / kFrameSeconds));
  _lagFrames = std::min(lag, kMostLagFrames - 1);
}

// Moves the front entry behind the others and shortens the count, so the rest keep their order:
// from 3, 5 it returns 3 and leaves 5 in front.
int ProfilePlayer::TakePurchase() {
  if (_purchaseCount == 0) return -1;
  const int first = _purchases[0];
  std::rotate(_purchases.begin(), _purchases.begin() + 1, _purchases.end());
  --_purchaseCount;
  return first;
}

// Steer runs in the frames between taps too, since the trail needs one sample a frame for the lag
// to hold. Act sets the gap to 12, the next twelve calls count it down and the thirteenth acts
// again.
void ProfilePlayer::Feed() {
  ++_frame;
  Steer();
  if (_cooldown > 0) {
    --_cooldown;
    return;
  }
  Act();
}

// The bot's finger of _lagFrames ago: what the eyes saw then is what the thumb does now.
void ProfilePlayer::Steer() {
  const WorldController* world = WorldController::Instance;
  const game::PlayerController* player = game::PlayerController::Instance;
  const engine::Camera* camera = engine::Camera::Main();
  std::optional<engine::Vector2> point;
  if (world != nullptr && player != nullptr && camera != nullptr)
    point = _bot.FingerScreenPoint(*world, *player, *camera);
  const std::size_t now = _frame % kMostLagFrames;
  _fingerTrail[now] = point.value_or(engine::Vector2{});
  _downTrail[now] = point.has_value();
  // At frame 70 with a lag of 6 the sample goes to slot 6 and slot 0 is read, the one written at
  // frame 64. At frame 1 slot 59 is read, still marked as up, so no touch starts before the lag
  // has passed.
  const std::size_t then = (_frame + kMostLagFrames - _lagFrames) % kMostLagFrames;
  // A press comes late but a release does not: when the bot has no point now, the touch ends at
  // once. Ended is sent only while holding, so it closes a touch that Began had opened.
  if (!_downTrail[then] || !point) {
    if (_holding) engine::Input::FeedTouch(kFinger, TouchPhase::Ended, _at);
    _holding = false;
    return;
  }
  _at = _fingerTrail[then];
  engine::Input::FeedTouch(kFinger, _holding ? TouchPhase::Moved : TouchPhase::Began, _at);
  _holding = true;
}

void ProfilePlayer::Act() {
  UIController* screens = UIController::Instance;
  const WorldController* world = WorldController::Instance;
  if (screens == nullptr || world == nullptr) return;
  // Set after the null check, so a scene that is not ready is tried again in the next frame.
  _cooldown = kTapGapFrames;
  // Only ActOnMenu sets this again, so Idle speaks for the latest step and stays true through the
  // tap gap.
  _idle = false;
  switch (screens->ActiveUI()) {
    case UIType::Privacy:
      return AnswerAgeGate();
    case UIType::Tutorial:
    case UIType::RateGame:
    case UIType::Info:
      return screens->UIHide();
    case UIType::Confirm:
      // The flag tells the video question this player opened from any other confirmation. It is
      // cleared before the answer, so the next question is closed instead.
      if (_videoAsked) {
        _videoAsked = false;
        if (game::UIConfirm* confirm = screens->UIConfirm()) return confirm->Yes();
      }
      // The mission-complete question: the badge on the menu leads there too.
      return screens->UIHide();
    case UIType::GameContinue:
      return ActOnContinue();
    case UIType::GameOver:
      if (world->GameState() == State::GameOver) screens->DisplayUIMainMenu();
      return;
    case UIType::Mission:
      return ActOnMissions();
    case UIType::Shop:
      return ActOnShop();
    case UIType::MainMenu:
      if (!SongUnderWay(*world)) ActOnMenu();
      return;
    default:
      return;
  }
}

// Tries the errands in order of use: claims come before the shop so that their coins can count
// towards the next song, and play comes last. Each errand returns, and the following visit to the
// menu goes on from there.
void ProfilePlayer::ActOnMenu() {
  UIController& screens = *UIController::Instance;
  const game::MissionController* missions = game::MissionController::Instance;
  // The badge says a reward waits; a look after each song is enough (a mission the chain
  // passed without completing keeps the badge up with nothing to claim).
  if (_shops && !_missionsLooked && missions != nullptr && missions->IsMissionUnclaimed()) {
    _missionsLooked = true;
    // A new visit allows each row one tap again.
    _tried.reset();
    return screens.DisplayUIMission();
  }
  if (_shops && AffordableSong()) return screens.DisplayUIShop();
  if (_shops && !_videoDecided) {
    // Set before the roll, so a lost roll is final for this object's life.
    _videoDecided = true;
    if (Roll(_profile.coinVideoShare) && screens.UIConfirm() != nullptr) {
      _videoAsked = true;
      return screens.UIConfirm()->RewardBasedVideoAdCurrency();
    }
  }
  if (!_wantsSongs) {
    _idle = true;
    return;
  }
  // The flags of one song are cleared here. The taken continue is not: it stays set until the
  // caller asks for it to be forgotten.
  _continueDecided = false;
  _missionsLooked = false;
  _bot.Reset();
  screens.DisplayUIGame();
}

// Makes at most one drag or claim a call, then walks the rows from the start next time. The screen
// closes only when the walk finds nothing to wait for, drag or tap.
void ProfilePlayer::ActOnMissions() {
  UIController& screens = *UIController::Instance;
  const auto* list = screens.Screen<game::UIMission>(UIType::Mission);
  if (list == nullptr) return screens.UIHide();
  for (const auto& handle : list->Missions()) {
    game::Mission* row = handle.Get();
    if (row == nullptr || !row->gameObject().ActiveInHierarchy()) continue;
    // A claim under way: its coins are still flying.
    if (row->RowState() == game::Mission::RowStateType::Claiming) return;
    if (row->RowState() != game::Mission::RowStateType::Ready) continue;
    // A row outside the list's window takes no tap: the thumb drags the list to it first.
    if (ScrolledTo(*list, *row)) return;
    // A row that takes the tap and stays as it was cannot be claimed (yet): tapped once a visit.
    const auto index = static_cast<std::size_t>(row->Index());
    // The bound also stops a negative index, which the cast has turned into a huge one.
    if (index >= _tried.size() || _tried[index]) continue;
    _tried[index] = true;
    return row->ClaimReward();
  }
  screens.UIHide();
}

void ProfilePlayer::ActOnShop() {
  UIController& screens = *UIController::Instance;
  auto* shop = screens.Screen<game::UIShop>(UIType::Shop);
  const game::SaveGameController* save = game::SaveGameController::Instance;
  if (shop == nullptr || save == nullptr) return screens.UIHide();
  if (const std::optional<int> song = AffordableSong()) {
    shop->InteractItem(*song);
    // Ownership is read back after the tap, so only a purchase that went through is noted. The
    // song stays owned even when the queue of four has no room to note it.
    if (save->SaveGameData().OwnShopItemArray[static_cast<std::size_t>(*song)] && _purchaseCount < _purchases.size())
      _purchases[_purchaseCount++] = *song;
    return;
  }
  // The newest song owned is the one to play: equip it (a tap on its row) unless it is.
  const auto& owned = save->SaveGameData().OwnShopItemArray;
  // The highest owned index wins: with 0, 1 and 3 owned it is 3, and with none it stays 0.
  int newest = 0;
  for (std::size_t i = 0; i < owned.size(); ++i)
    if (owned[i]) newest = static_cast<int>(i);
  if (save->SaveGameData().CurrentEquippedShopItem != newest) return shop->InteractItem(newest);
  screens.UIHide();
}

void ProfilePlayer::ActOnContinue() {
  UIController& screens = *UIController::Instance;
  // While the answered offer is still on screen, later steps neither roll nor tap again.
  if (_continueDecided) return;
  _continueDecided = true;
  auto* offer = screens.Screen<game::UIGameContinue>(UIType::GameContinue);
  if (offer != nullptr && Roll(_profile.continueVideoShare)) {
    _tookContinue = true;
    return offer->Yes();
  }
  screens.UIHide();
}

void ProfilePlayer::AnswerAgeGate() {
  game::UIPrivacyController* gate = game::UIPrivacyController::Instance;
  if (gate == nullptr) return;
  if (auto* month = gate->_portraitMonthDropdown.Get()) month->Pick(0);
  Type(gate->_portraitDayInputField.Get(), "1");
  Type(gate->_portraitYearInputField.Get(), "1990");
  gate->SubmitPrivacy();
}

// Skips owned songs and stops at the first one missing. With 500 coins, a missing song at 600
// followed by one at 400 gives nothing, while a price of exactly 500 is affordable.
std::optional<int> ProfilePlayer::AffordableSong() const {
  const game::SaveGameController* save = game::SaveGameController::Instance;
  const game::AssetController* assets = game::AssetController::Instance;
  if (save == nullptr || assets == nullptr || !assets->ShopItemAsset()) return std::nullopt;
  const auto& record = save->SaveGameData();
  for (const auto& [type, item] : assets->ShopItemAsset()->ShopItemDictionary) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= record.OwnShopItemArray.size() || record.OwnShopItemArray[index]) continue;
    if (record.Coin >= item.Price) return static_cast<int>(index);
    return std::nullopt;  // the next song in the shop's order is the one saved for
  }
  return std::nullopt;
}

bool ProfilePlayer::Roll(float share) const {
  // A share of zero returns before the draw and so leaves the random sequence where it was.
  if (share <= 0.0f) return false;
  return engine::Random::Value() < share;
}

}  // namespace balance
