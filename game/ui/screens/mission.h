// One row of the mission list: the mission of its sibling index (a
// MissionController::MissionType value), drawn locked, in progress, ready to
// claim or claimed. A tap on a finished row claims its coins: they are saved
// at once and an animation (the screen's choice) shows them flying, rising or
// counting down; until it ends, hiding screens is blocked, so the player stays
// on the list and no other row can be claimed. A tap on an unfinished row
// flashes the remaining-amount image.
//
// Placed by the scene under the mission screen's row container, every handle
// set before the object wakes; the screen hands itself over when it wakes and
// the row copies the screen's animation settings at start. Taps count only
// while the row lies between the two boundaries (the visible part of the list).
// The animations run on game time. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/services/pool_controller.h"

namespace game {

class UIMission;
struct MissionData;

class Mission : public engine::Component {
 public:
  enum class CoinAnimationType : std::int32_t { SlideToCoinIcon = 0, RisingCoin = 1, OnlyText = 2, Slider = 3 };
  friend constexpr auto EnumNameTable(CoinAnimationType) {
    using enum CoinAnimationType;
    return std::to_array<engine::EnumName<CoinAnimationType>>(
        {{SlideToCoinIcon, "SlideToCoinIcon"}, {RisingCoin, "RisingCoin"}, {OnlyText, "OnlyText"}, {Slider, "Slider"}});
  }
  // What the row shows now; Claiming lasts from the claim to the end of its animation.
  enum class RowStateType : std::int32_t { Locked = 0, InProgress = 1, Ready = 2, Claiming = 3, Claimed = 4 };
  friend constexpr auto EnumNameTable(RowStateType) {
    using enum RowStateType;
    return std::to_array<engine::EnumName<RowStateType>>({{Locked, "Locked"},
                                                          {InProgress, "InProgress"},
                                                          {Ready, "Ready"},
                                                          {Claiming, "Claiming"},
                                                          {Claimed, "Claimed"}});
  }

  static constexpr const char* kTapToClaim = "Tap to claim!";
  static constexpr const char* kClaimed = "Claimed";
  static constexpr int kMaxFlyingCoins = 20;
  // The slide's coins leave no closer together than this, in seconds.
  static constexpr float kMinCoinStep = 0.025f;

  // Scene data, set before the object wakes.
  engine::Handle<engine::Label> _contentText;
  engine::Handle<engine::Image> _counterSliderImage;
  engine::Handle<engine::Image> _remainingAmountImage;
  engine::Handle<engine::GameObject> _lockedBackgroundGameObject;
  engine::Handle<engine::GameObject> _lockedImageGameObject;
  engine::Handle<engine::GameObject> _lockedInfoTextGameObject;
  engine::Handle<engine::Button> _missionButton;
  engine::Handle<engine::GameObject> _rewardContainerGameObject;
  engine::Handle<engine::GameObject> _tapToClaimTextGameObject;
  engine::Handle<engine::Label> _incompleteText;
  engine::Handle<engine::Label> _coinRewardText;
  engine::Handle<engine::RectTransform> _coinRectTransform;
  engine::Handle<engine::RectTransform> _topBoundary;
  engine::Handle<engine::RectTransform> _bottomBoundary;

  // The screen wakes before its rows start and hands itself over.
  void SetScreen(UIMission& screen);

  int Index() const { return _index; }
  RowStateType RowState() const { return _rowState; }
  float AnimationDuration() const { return _animationDuration; }
  CoinAnimationType AnimationType() const { return _coinAnimationType; }

  void UpdateDisplay(bool isLocked, bool isClaimed);
  // The button's handler.
  void ClaimReward();
  void AnimateIncompleteText();
  void AnimateCoinReward(int rewardAmount, float duration);
  void CoinSlideAnimation(int rewardAmount, float duration);
  void CoinRiseAnimation(int rewardAmount, float duration);
  engine::Routine CoinCountToTarget(int missionValue, float duration);
  void PlayCoinSoundEffect();
  void UpdateMissionAsClaimed();

  // The count-down time of the text-only animations for a reward of `rewardAmount` coins.
  static float CountDownDuration(int rewardAmount);

 protected:
  void Awake() override;
  void Start() override;

 private:
  const MissionData* Data() const;
  bool WithinBoundaries() const;
  // A coin from the pool, switched on under the screen at the row's coin icon; nullptr when none is free.
  engine::GameObject* TakeRewardCoin();
  void FinishClaimAfter(float seconds);
  engine::Routine FinishClaimRoutine(float seconds);
  void SetActive(const engine::Handle<engine::GameObject>& object, bool active);
  void SetContent(std::string_view text);
  void ShowReward(const MissionData& data);
  void StopCoinSequences();

  engine::Handle<UIMission> _uiMission;
  engine::Handle<engine::RectTransform> _coinRewardParentRectTransform;
  engine::Handle<engine::RectTransform> _rectTransform;
  PoolController::PoolType _coinPrefab = PoolController::PoolType::Coin;
  CoinAnimationType _coinAnimationType = CoinAnimationType::SlideToCoinIcon;
  float _animationDuration = 0.4f;
  int _index = 0;
  RowStateType _rowState = RowStateType::Locked;
  engine::TweenHandle _incompleteTextAnimationSequence;
  engine::TweenHandle _sliderTween;
  std::array<engine::TweenHandle, kMaxFlyingCoins> _coinSequences;
  engine::RoutineHandle _countRoutine;
  engine::RoutineHandle _finishRoutine;
};

}  // namespace game
