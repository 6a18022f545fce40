/*
 * Drives the mission line, its progress bar and the reward-video button around a song. Display
 * starts the song and resets the mission announcements; Hide takes the banner down and brings the
 * button back. Between them, each counted mission step arrives through the listener set in Awake,
 * which first refreshes the line and then adds a flash or punch. A completed mission holds the
 * line until a delayed call hands it back to the current mission. Separately, Update watches the
 * saved ad suspension and ends it once its time is up. Controllers, labels and images may be
 * absent, and the steps that need them are then skipped.
 */
#include "game/ui/screens/ui_game.h"

#include <charconv>
#include <string_view>

#include "engine/format/clock.h"
#include "engine/format/rounding.h"
#include "engine/format/time_span.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tween.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tween.h"
#include "game/ads/ad_controller.h"
#include "game/ads/ui_marketing_controller.h"
#include "game/gameplay/world_controller.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_asset.h"
#include "game/progression/mission_controller.h"
#include "game/progression/mission_data.h"
#include "game/services/asset_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/sprite_asset.h"
#include "game/ui/screens/ui_game_continue.h"
#include "game/ui/screens/ui_tutorial.h"
#include "game/util/color_extension.h"

namespace game {

namespace {

using MissionType = MissionController::MissionType;

// "#57FF6DFF": the flash of a counted mission.
constexpr engine::Color kFlashColor = detail::Rgb255(0x57, 0xFF, 0x6D);
// Short enough to read as a jump to the flash colour. With the hold and the way back, a counter
// flash lasts 0.01 + 0.1 + 0.4 = 0.51 s and a completion flash 0.01 + 1.0 + 1.5 = 2.51 s, about as
// long as the punch and the announcement itself.
constexpr float kFlashInSeconds = 0.01f;
constexpr float kCounterHoldSeconds = 0.1f;
constexpr float kCounterBackSeconds = 0.4f;
constexpr float kCompleteHoldSeconds = 1.0f;
constexpr float kCompleteBackSeconds = 1.5f;
constexpr engine::Vector3 kCompletePunch{0.1f, 0.1f, 0.1f};
constexpr float kCompletePunchSeconds = 2.5f;
constexpr int kCompletePunchVibrato = 10;
// Room for the longest mission text with its targets written in.
constexpr std::size_t kMissionTextCapacity = 256;
// Room for any counter's digits.
constexpr std::size_t kCounterTextCapacity = 16;

void SetShown(engine::GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

// Points at the controller's own record, so a change made through it is what SaveGame later
// writes. It is nullptr while there is no save controller.
SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

// Without a save record ads count as not suspended. A true result therefore also proves that
// Record() is not nullptr, which LiftEndedAdSuspension relies on.
bool AdsSuspended() {
  const SaveGameData* record = Record();
  return record != nullptr && record->AdsTemporarilyDisabled;
}

// The result points into the mission asset's dictionary and is not a copy. It is nullptr when the
// asset is absent or has no entry for the type.
const MissionData* MissionRecord(MissionType type) {
  if (AssetController::Instance == nullptr || !AssetController::Instance->MissionAsset()) return nullptr;
  const auto& missions = AssetController::Instance->MissionAsset()->MissionDictionary;
  auto found = missions.find(type);
  return found != missions.end() ? &found->second : nullptr;
}

constexpr std::string_view kDigits = "-0123456789";

// Every mission line the content label can show during a song, with any target written in.
void ReserveMissionGlyphs(engine::Label& content) {
  // The mission texts hold "#" where the target goes, so the digits written in its place have to
  // be reserved separately.
  content.ReserveGlyphs(kDigits);
  content.ReserveGlyphs(UIGame::kMissionsComplete);
  if (AssetController::Instance == nullptr || !AssetController::Instance->MissionAsset()) return;
  for (const auto& [type, mission] : AssetController::Instance->MissionAsset()->MissionDictionary)
    content.ReserveGlyphs(mission.Content);
}

// A flash replaces the label's last one, which it would otherwise fight over the colour.
void FlashLabel(engine::TweenHandle& flash, engine::Label& label, engine::Color back, float hold, float backSeconds) {
  // `back` is the label's resting colour, handed in by the caller. Reading the label's present
  // colour instead would pick up a half-faded one whenever a flash is cut short, and the label
  // would drift from its own colour.
  flash.Kill();
  flash = engine::Sequence::Create()
              .Append(engine::UiTween::ColorTo(label, kFlashColor, kFlashInSeconds))
              .AppendInterval(hold)
              .Append(engine::UiTween::ColorTo(label, back, backSeconds))
              .AsTween();
}

}  // namespace

void UIGame::Awake() {
  UIScreen::Awake();
  _missionTextBuffer.reserve(kMissionTextCapacity);
  if (engine::Label* content = _missionContentText.Get()) {
    content->ReserveText(kMissionTextCapacity);
    ReserveMissionGlyphs(*content);
  }
  if (engine::Label* complete = _missionCompleteText.Get()) {
    _missionCompleteTextRectTransform = complete->gameObject().rectTransform();
    // Colour and scale are taken here, before the first flash or punch can change them, since
    // later effects return to these values.
    _missionCompleteTextSourceColor = complete->GetColor();
    _missionCompleteTextSourceScale = complete->transform().LocalScale();
  }
  if (engine::Label* counter = _missionCurrentCounterText.Get()) {
    _missionCurrentCounterTextSourceColor = counter->GetColor();
    counter->ReserveText(kCounterTextCapacity);
    counter->ReserveGlyphs(kDigits);
  }
  if (engine::Label* target = _missionMaxCounterText.Get()) {
    target->ReserveText(kCounterTextCapacity);
    target->ReserveGlyphs(kDigits);
  }
  if (_displayRewardVasedVideoAdType == RewardType::Currency) {
    SetShown(_rewardBasedVideoAdCurrencyButtonGameObject.Get(), true);
    SetShown(AdsButton(), false);
  } else {
    SetShown(_rewardBasedVideoAdCurrencyButtonGameObject.Get(), false);
    SetShown(AdsButton(), !AdsSuspended());
  }
  // The mission controller reports each counted step here; it was created before the screens.
  if (MissionController::Instance != nullptr) {
    // The listener holds a handle and not `this`, so a report that comes after the screen is gone
    // finds nullptr and does nothing.
    engine::Handle<UIGame> self(this);
    MissionController::Instance->SetMissionCountedListener([self] {
      if (UIGame* game = self.Get()) {
        // The order matters: UpdateMissionInfo sets _announcementBegun, and FlairMissionInfo reads
        // it to choose between the counter's flash and the completion's punch.
        game->UpdateMissionInfo();
        game->FlairMissionInfo();
      }
    });
  }
}

void UIGame::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  if (GameController::Instance != nullptr) GameController::Instance->IncrementGamePlayCounter();
  if (UIController* controller = UIController::Instance) {
    if (auto* tutorial = controller->Screen<UITutorial>(UIType::Tutorial)) tutorial->DisplayTutorial();
  }
  if (WorldController::Instance != nullptr) WorldController::Instance->StartGame();
  // One continue offer per song.
  if (UIController* controller = UIController::Instance) {
    if (auto* offer = controller->Screen<UIGameContinue>(UIType::GameContinue)) offer->GameContinueReset();
  }
  SetShown(_displayRewardVasedVideoAdType == RewardType::Currency ? _rewardBasedVideoAdCurrencyButtonGameObject.Get()
                                                                  : AdsButton(),
           false);
  if (MissionController::Instance != nullptr) MissionController::Instance->ResetMissionCompleteDuringGameplay();
  // Must restart together with the controller's count. Left at 2 from the last song, it would keep
  // this song's first two completions from being announced, as neither 1 nor 2 is greater than 2.
  _announcedCompletions = 0;
  // An announcement still running from the last song would make UpdateMissionInfo return early and
  // leave the old mission on the line.
  _completedMissionTimer.Kill();
  UpdateMissionInfo();
  if (AdController::Instance != nullptr) AdController::Instance->DisplayBanner();
  // Every song brings a new promoted game to the menu's button.
  if (UIMarketingController::Instance != nullptr) {
    UIMarketingController::Instance->UpdateCrossPromotionGame();
    UIMarketingController::Instance->HideCrossPromotion();
  }
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UIGame");
}

void UIGame::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (AdController::Instance != nullptr) AdController::Instance->HideBanner();
  ShowRewardButtons();
}

// While ads are suspended nothing is shown here; Update brings the button back on the main menu
// after the suspension has ended.
void UIGame::ShowRewardButtons() {
  if (_displayRewardVasedVideoAdType == RewardType::Currency) {
    SetShown(_rewardBasedVideoAdCurrencyButtonGameObject.Get(), true);
  } else if (!AdsSuspended()) {
    SetShown(AdsButton(), true);
  }
}

// --- the ad suspension ---

std::int64_t UIGame::RoundedMinutesSince(std::string_view start, engine::DateTime now) {
  // The stored moment has whole seconds; now is taken the same way, as its text would keep it.
  const std::int64_t wholeSeconds = now.Ticks() - now.Ticks() % engine::TimeSpan::kTicksPerSecond;
  const engine::DateTime began = engine::DateTime::Parse(start).value_or(engine::DateTime::MinValue());
  const auto minutes = static_cast<float>((engine::DateTime::FromTicks(wholeSeconds).value() - began).TotalMinutes());
  // Rounding makes the count reach 60 half a minute early: 59 min 29 s is about 59.48 and gives
  // 59, while 59 min 30 s is 59.5, a tie that goes to the even 60.
  return engine::Rounding::RoundHalfToEvenToInt(minutes);
}

void UIGame::Update() {
  if (_displayRewardVasedVideoAdType != RewardType::AdsTemporarilyDisabled) return;
  if (AdsSuspended()) return LiftEndedAdSuspension();
  engine::GameObject* button = AdsButton();
  if (button != nullptr && !button->ActiveSelf() && UIController::Instance != nullptr &&
      UIController::Instance->ActiveUI() == UIType::MainMenu)
    button->SetActive(true);
}

void UIGame::LiftEndedAdSuspension() {
  engine::GameObject* button = AdsButton();
  if (button != nullptr && button->ActiveSelf()) button->SetActive(false);
  // Needs no null check because Update, the one caller, comes here only when AdsSuspended() has
  // found a record. The same holds for the save controller below.
  SaveGameData& record = *Record();
  if (RoundedMinutesSince(record.AdsTemporarilyDisabledTimeLeft, engine::Clock::Now()) < kSuspensionMinutes) return;
  // Once the flag is cleared and saved, Update stops coming here and takes its other branch, which
  // shows the button when the main menu is active.
  record.AdsTemporarilyDisabled = false;
  SaveGameController::Instance->SaveGame();
}

// --- the mission line ---

void UIGame::UpdateMissionInfo() {
  // Cleared before the early returns, so a report that announces nothing gets the plain counter
  // flash.
  _announcementBegun = false;
  const MissionController* missions = MissionController::Instance;
  if (missions == nullptr) return;
  // Comparing counts announces each completion once: with 1 completed and 0 announced it is shown,
  // and the next report, with 1 and 1, passes on. If the count rises by more than one between
  // reports, only the last completed mission is shown.
  if (missions->MissionsCompletedDuringGameplay() > _announcedCompletions) {
    _announcedCompletions = missions->MissionsCompletedDuringGameplay();
    if (const MissionData* completed = MissionRecord(missions->LastCompletedMissionType())) {
      ShowCompletedMission(*completed);
      _announcementBegun = true;
      engine::Handle<UIGame> self(this);
      // A second completion restarts the full time. With completions at 10 s and 11 s the line is
      // held until 13.5 s; the first timer, left running, would end it at 12.5 s.
      _completedMissionTimer.Kill();
      _completedMissionTimer = engine::Tween::DelayedCall(kCompletedMissionSeconds, [self] {
        if (UIGame* game = self.Get()) game->ShowCurrentMission();
      });
      return;
    }
  }
  // Reports while a completion is announced show once it is over.
  if (_completedMissionTimer.IsActive()) return;
  ShowCurrentMission();
}

void UIGame::ShowCurrentMission() {
  const MissionController* missions = MissionController::Instance;
  if (missions == nullptr) return;
  const MissionData* currentData = missions->CurrentMissionData();
  // The chain has ended when the current type lies past the last one, when it has no data, or when
  // its counter has reached the target. The strict comparison also keeps a target of 0 with a
  // counter of 0 away from the division in ShowMissionProgress.
  if (missions->LastMissionType() >= missions->CurrentMissionType() && currentData != nullptr &&
      currentData->CurrentCounter < currentData->MaxCounter) {
    ShowMissionProgress(*currentData);
    return;
  }
  ShowChainComplete();
}

void UIGame::SetNumber(engine::Label& label, std::int32_t number) {
  char digits[16];
  // The longest value, -2147483648, takes 11 characters, so the conversion always fits. No
  // terminator is written; the length comes from the returned end pointer.
  const auto written = std::to_chars(digits, digits + sizeof digits, number);
  label.SetText(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void UIGame::SetCounters(std::int32_t current, std::int32_t target) {
  if (engine::Label* counter = _missionCurrentCounterText.Get()) SetNumber(*counter, current);
  if (engine::Label* max = _missionMaxCounterText.Get()) SetNumber(*max, target);
}

void UIGame::SetMissionText(std::string_view content, std::int32_t target) {
  engine::Label* label = _missionContentText.Get();
  if (label == nullptr) return;
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, target);
  const std::string_view targetText(digits, static_cast<std::size_t>(written.ptr - digits));
  // Clearing keeps the capacity reserved in Awake, so texts within it need no new memory. With
  // target 25, "Hit # times" becomes "Hit 25 times".
  _missionTextBuffer.clear();
  for (const char c : content) {
    if (c == '#') {
      _missionTextBuffer.append(targetText);
    } else {
      _missionTextBuffer.push_back(c);
    }
  }
  label->SetText(_missionTextBuffer);
}

void UIGame::ShowCompletedMission(const MissionData& completed) {
  SetMissionText(completed.Content, completed.MaxCounter);
  SetCounters(completed.MaxCounter, completed.MaxCounter);
  SetMissionCompleteShown(true);
  // A fill tween still running from the last step would pull the bar back from the full amount set
  // below.
  _updateCounterTween.Kill();
  engine::Image* bar = _progressImage.Get();
  if (bar == nullptr) return;
  bar->SetFillAmount(1.0f);
  // At 0.3 s this tween is over well before the 2.5 s announcement ends and ShowMissionProgress
  // gives the bar its usual colour again.
  engine::UiTween::ColorTo(*bar, engine::Color::White(), kCounterTweenSeconds);
}

void UIGame::ShowMissionProgress(const MissionData& current) {
  SetMissionText(current.Content, current.MaxCounter);
  SetCounters(current.CurrentCounter, current.MaxCounter);
  _updateCounterTween.Kill();
  if (engine::Image* bar = _progressImage.Get()) {
    if (AssetController::Instance != nullptr && AssetController::Instance->SpriteAsset())
      bar->SetColor(AssetController::Instance->SpriteAsset()->MissionCounterColor);
    // Both counts are cast first because integer division would give 0 for every unfinished
    // mission; 3 of 12 gives 0.25.
    const float progress = static_cast<float>(current.CurrentCounter) / static_cast<float>(current.MaxCounter);
    _updateCounterTween = engine::UiTween::FillAmount(*bar, progress, kCounterTweenSeconds);
  }
  SetMissionCompleteShown(false);
}

void UIGame::ShowChainComplete() {
  if (engine::Label* content = _missionContentText.Get()) content->SetText(kMissionsComplete);
  if (engine::Image* bar = _progressImage.Get()) bar->SetFillAmount(0.0f);
  // The end of the chain has no counts to show, so both counters are emptied; the next SetCounters
  // call fills them again.
  if (engine::Label* counter = _missionCurrentCounterText.Get()) counter->SetText("");
  if (engine::Label* target = _missionMaxCounterText.Get()) target->SetText("");
  SetMissionCompleteShown(false);
}

void UIGame::SetMissionCompleteShown(bool shown) {
  if (engine::Label* complete = _missionCompleteText.Get()) complete->gameObject().SetActive(shown);
}

// Relies on UpdateMissionInfo having run for the same report, since that call decides whether an
// announcement has just begun. A report during a running announcement flashes only the counter.
void UIGame::FlairMissionInfo() {
  if (!_announcementBegun) {
    if (engine::Label* counter = _missionCurrentCounterText.Get())
      FlashLabel(_counterFlash, *counter, _missionCurrentCounterTextSourceColor, kCounterHoldSeconds,
                 kCounterBackSeconds);
    return;
  }
  if (engine::RectTransform* rect = _missionCompleteTextRectTransform.Get()) {
    _missionCompletePunch.Kill();
    // The reset comes after the kill, which may stop the last punch in mid-swing, and before the
    // new punch, which takes its start from the scale it finds.
    rect->SetLocalScale(_missionCompleteTextSourceScale);
    _missionCompletePunch =
        engine::TransformTween::PunchScale(*rect, kCompletePunch, kCompletePunchSeconds, kCompletePunchVibrato, 0.0f);
  }
  if (engine::Label* complete = _missionCompleteText.Get())
    FlashLabel(_completeFlash, *complete, _missionCompleteTextSourceColor, kCompleteHoldSeconds, kCompleteBackSeconds);
}

}  // namespace game
