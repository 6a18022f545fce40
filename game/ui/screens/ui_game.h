// The game screen: the overlay of a song (the current mission's text and its
// progress bar, the pause button). Displaying it starts the song: it counts
// the game, may open the tutorial, starts the play loop, makes a new continue
// offer possible, shows the banner and hides the cross-promotion. It also
// manages the reward-video button of this configuration, which is shown while
// no song is played: coins for a video, or an hour without ads for a video,
// whose suspension its per-frame step lifts after 60 whole minutes.
//
// A full screen of the stack with type Game; its pause button is bound to
// UIController::DisplayUIPause. The mission controller calls UpdateMissionInfo
// and FlairMissionInfo after every counted report. Main thread only; a song's
// mission updates reuse one text buffer and allocate nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/format/date_time.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

struct MissionData;

class UIGame : public UIScreen {
 public:
  enum class DisplayRewardVasedVideoAdType : std::int32_t { Currency = 0, AdsTemporarilyDisabled = 1 };
  friend constexpr auto EnumNameTable(DisplayRewardVasedVideoAdType) {
    using enum DisplayRewardVasedVideoAdType;
    return std::to_array<engine::EnumName<DisplayRewardVasedVideoAdType>>(
        {{Currency, "Currency"}, {AdsTemporarilyDisabled, "AdsTemporarilyDisabled"}});
  }

  static constexpr std::string_view _dateFormat = engine::DateTime::kTextFormat;
  static constexpr const char* kMissionsComplete = "Missions Complete!";
  // Whole minutes an ad suspension lasts.
  static constexpr std::int64_t kSuspensionMinutes = 60;
  // Seconds of the progress bar's fill and colour tweens.
  static constexpr float kCounterTweenSeconds = 0.3f;

  UIGame() : UIScreen(UIType::Game) {}

  // Scene data, set before the object wakes.
  DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::Currency;
  engine::Handle<engine::GameObject> _rewardBasedVideoAdCurrencyButtonGameObject;
  engine::Handle<engine::GameObject> _rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject;
  engine::Handle<engine::Label> _missionContentText;
  engine::Handle<engine::Label> _missionCurrentCounterText;
  engine::Handle<engine::Label> _missionMaxCounterText;
  engine::Handle<engine::Label> _missionCompleteText;
  engine::Handle<engine::Image> _progressImage;

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Seconds a mission just completed stays on the mission line, full, under the
  // "Mission Complete!" label, before the line goes on to the current mission.
  static constexpr float kCompletedMissionSeconds = 2.5f;

  // The mission line and bar, with its two counters: a mission completed by
  // the latest report for kCompletedMissionSeconds, then the current mission
  // with its progress, or the end of the chain.
  void UpdateMissionInfo();
  // A flash of the counter, or, as a completed mission is announced, a punch and
  // flash of the completed-mission label.
  void FlairMissionInfo();

  // Whole minutes from `start` (the shared date-time text) to `now` taken to
  // whole seconds, rounded half to even; an unreadable start counts as long ago.
  static std::int64_t RoundedMinutesSince(std::string_view start, engine::DateTime now);

 protected:
  void Awake() override;
  void Update() override;

 private:
  using RewardType = DisplayRewardVasedVideoAdType;

  void ShowRewardButtons();
  void LiftEndedAdSuspension();
  engine::GameObject* AdsButton() const { return _rewardBasedVideoAdAdsTemporarilyDisabledButtonGameObject.Get(); }
  // `content` with every "#" replaced by `target`, into the label, through the reused buffer.
  void SetMissionText(std::string_view content, std::int32_t target);
  void ShowCompletedMission(const MissionData& completed);
  // The current mission with its progress, or the end of the chain.
  void ShowCurrentMission();
  void ShowMissionProgress(const MissionData& current);
  void SetCounters(std::int32_t current, std::int32_t target);
  static void SetNumber(engine::Label& label, std::int32_t number);
  void ShowChainComplete();
  void SetMissionCompleteShown(bool shown);

  engine::Color _missionCurrentCounterTextSourceColor = engine::Color::White();
  engine::Color _missionCompleteTextSourceColor = engine::Color::White();
  engine::Handle<engine::RectTransform> _missionCompleteTextRectTransform;
  // The label's scale at creation, and its running punch: a punch started while
  // the last one still runs starts from the creation scale, so that punches on
  // hit after hit never add up.
  engine::Vector3 _missionCompleteTextSourceScale{1, 1, 1};
  engine::TweenHandle _missionCompletePunch;
  engine::TweenHandle _counterFlash;
  engine::TweenHandle _completeFlash;
  engine::TweenHandle _updateCounterTween;
  // Ends the announcement of a completed mission.
  engine::TweenHandle _completedMissionTimer;
  // Completions of this song already announced, and whether the latest report began one.
  int _announcedCompletions = 0;
  bool _announcementBegun = false;
  std::string _missionTextBuffer;
};

}  // namespace game
