/*
 * Runs one row of a mission list, from showing progress to paying the reward. UpdateDisplay finds
 * the mission by the row's place among its siblings and gives the row its locked, claimed,
 * in-progress or ready look. ClaimReward writes the claim into the save record first, then starts
 * the coin animation and the countdown of the amount. UpdateMissionAsClaimed closes the claim, at
 * once or through a delayed routine, and switches the UI hide back on. SetScreen has to come
 * before Start, which copies the animation settings from the screen.
 */
#include "game/ui/screens/mission.h"

#include <algorithm>
#include <string>

#include "engine/core/time.h"
#include "engine/format/number_format.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tween.h"
#include "engine/ui/ui_tween.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_asset.h"
#include "game/progression/mission_controller.h"
#include "game/progression/mission_data.h"
#include "game/services/asset_controller.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/sprite_asset.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_mission.h"

namespace game {

namespace {

// The third claim of a save and every later one count as "multiple".
constexpr int kMultipleClaims = 2;
// The incomplete flash: out at once, in, then out again.
constexpr float kFlashStartSeconds = 0.01f;
constexpr float kFlashInSeconds = 0.2f;
constexpr float kFlashOutSeconds = 0.3f;
// The slide's coins shrink a little slower than they fly, so they arrive still visible.
constexpr float kSlideShrinkFactor = 1.2f;
constexpr float kRiseVanishSeconds = 0.1f;
// Rewards up to this many coins count down quickly; larger ones take longer, slowly.
constexpr int kSmallReward = 20;

// Points into the live save data, so ClaimReward's writes land in the record itself; nullptr
// without a save controller.
SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

int ClaimedCount(const SaveGameData& record) {
  return static_cast<int>(
      std::count(record.MissionClaimedCounterArray.begin(), record.MissionClaimedCounterArray.end(), 1));
}

}  // namespace

// Both formulas give 0.8 seconds at 20 coins, so the length does not jump at the border. Up to
// there a coin adds 0.01 seconds, beyond it 0.0025: 10 coins take 0.7 seconds, 100 take 1.0.
float Mission::CountDownDuration(int rewardAmount) {
  const auto amount = static_cast<float>(rewardAmount);
  if (rewardAmount <= kSmallReward) return amount / 100.0f + 0.6f;
  return (amount - static_cast<float>(kSmallReward)) / 400.0f + 0.8f;
}

void Mission::SetScreen(UIMission& screen) { _uiMission = &screen; }

void Mission::Awake() {
  _rectTransform = gameObject().rectTransform();
  // Data casts this index to a MissionType, so moving a row among its siblings changes the mission
  // it shows.
  _index = transform().GetSiblingIndex();
  SetActive(_lockedBackgroundGameObject, false);
  if (engine::Label* incomplete = _incompleteText.Get()) {
    engine::Color clear = incomplete->GetColor();
    clear.a = 0;
    incomplete->SetColor(clear);
  }
}

void Mission::Start() {
  UIMission* screen = _uiMission.Get();
  // Without a screen the coin prefab, animation type and duration keep their initial values.
  if (screen == nullptr) return;
  _coinRewardParentRectTransform = screen->gameObject().rectTransform();
  _coinPrefab = screen->CoinPrefab();
  _coinAnimationType = screen->CoinAnimationType();
  _animationDuration = screen->AnimationDuration();
}

// Looked up anew on each call, and a pointer into the asset's dictionary, not a copy. On nullptr
// (no asset, or no mission for this index) UpdateDisplay leaves the row as it is and ClaimReward
// does nothing.
const MissionData* Mission::Data() const {
  if (AssetController::Instance == nullptr || !AssetController::Instance->MissionAsset()) return nullptr;
  const auto& missions = AssetController::Instance->MissionAsset()->MissionDictionary;
  const auto found = missions.find(static_cast<MissionController::MissionType>(_index));
  return found != missions.end() ? &found->second : nullptr;
}

void Mission::UpdateDisplay(bool isLocked, bool isClaimed) {
  const MissionData* data = Data();
  if (data == nullptr) return;
  SetContent(data->Text());
  // A counter of 3 out of 4 fills 0.75 of the bar; a maximum of 0 gives an empty bar instead of a
  // division by zero.
  engine::Image* fill = _counterSliderImage.Get();
  if (fill != nullptr)
    fill->SetFillAmount(
        data->MaxCounter > 0 ? static_cast<float>(data->CurrentCounter) / static_cast<float>(data->MaxCounter) : 0.0f);
  engine::Button* button = _missionButton.Get();
  if (isLocked) {
    _rowState = RowStateType::Locked;
    SetActive(_lockedBackgroundGameObject, true);
    SetActive(_lockedImageGameObject, true);
    // Only the row right after the current mission gets the hint: with current type 4, row 5 shows
    // it and row 6 does not.
    const bool nextInChain = MissionController::Instance != nullptr &&
                             _index == static_cast<int>(MissionController::Instance->CurrentMissionType()) + 1;
    SetActive(_lockedInfoTextGameObject, nextInChain);
    if (button != nullptr) button->SetInteractable(false);
    SetActive(_rewardContainerGameObject, true);
    SetActive(_tapToClaimTextGameObject, false);
    // The reward shows on a locked row too: what finishing the chain up to here will pay.
    ShowReward(*data);
    return;
  }
  SetActive(_lockedBackgroundGameObject, false);
  if (isClaimed) {
    _rowState = RowStateType::Claimed;
    if (button != nullptr) button->SetInteractable(false);
    SetActive(_rewardContainerGameObject, false);
    if (fill != nullptr) fill->SetFillAmount(0);
    SetContent(kClaimed);
    return;
  }
  // An unfinished row stays tappable too, because ClaimReward answers it with the incomplete
  // flash.
  if (button != nullptr) button->SetInteractable(true);
  if (data->CurrentCounter < data->MaxCounter) {
    _rowState = RowStateType::InProgress;
    // AssetController::Instance needs no check here: Data returns a mission only when the
    // controller exists.
    if (fill != nullptr && AssetController::Instance->SpriteAsset())
      fill->SetColor(AssetController::Instance->SpriteAsset()->MissionCounterColor);
  } else {
    _rowState = RowStateType::Ready;
    if (fill != nullptr && GameController::Instance != nullptr)
      fill->SetColor(GameController::Instance->CurrencyColor());
    SetContent(kTapToClaim);
  }
  SetActive(_rewardContainerGameObject, true);
  ShowReward(*data);
}

void Mission::ShowReward(const MissionData& data) {
  if (engine::Label* reward = _coinRewardText.Get();
      reward != nullptr && data.RewardType == MissionController::MissionRewardType::Coin)
    reward->SetText(std::to_string(data.RewardAmount));
}

// Both ends count as inside, and so does a row with a missing boundary, which can therefore still
// be claimed.
bool Mission::WithinBoundaries() const {
  const engine::RectTransform* row = _rectTransform.Get();
  const engine::RectTransform* top = _topBoundary.Get();
  const engine::RectTransform* bottom = _bottomBoundary.Get();
  if (row == nullptr || top == nullptr || bottom == nullptr) return true;
  const float y = row->Position().y;
  return y <= top->Position().y && y >= bottom->Position().y;
}

// The record is paid before any animation and saved at the end of the call, so the reward does not
// depend on the animation playing through. Refused claims do nothing, except that an unfinished
// mission flashes.
void Mission::ClaimReward() {
  SaveGameData* record = Record();
  const MissionData* data = Data();
  if (record == nullptr || data == nullptr || UIController::Instance == nullptr) return;
  const auto index = static_cast<std::size_t>(_index);
  const engine::GameObject* locked = _lockedBackgroundGameObject.Get();
  // The 1 in the claimed array prevents a second payment; the hide check turns claims away while
  // another one is still being animated.
  if ((locked != nullptr && locked->ActiveSelf()) || record->MissionClaimedCounterArray[index] == 1 ||
      !UIController::Instance->UIHideEnabled())
    return;
  // A mission beyond the current one is refused even if its overlay is off: current type 2 rejects
  // row 3.
  if (!WithinBoundaries() || record->CurrentMissionType < _index) return;
  if (data->CurrentCounter < data->MaxCounter) {
    AnimateIncompleteText();
    return;
  }
  // From here on the claim has to reach UpdateMissionAsClaimed, or the hide stays off and further
  // claims are refused.
  UIController::Instance->DisableUIHide();
  _rowState = RowStateType::Claiming;
  record->MissionClaimedCounterArray[index] = 1;
  // This claim is already marked and so counted: the second gives 2 > 2, still the plain event,
  // the third 3 > 2.
  if (AnalyticsController::Instance != nullptr)
    AnalyticsController::Instance->CustomEvent(ClaimedCount(*record) > kMultipleClaims ? "UIMissionMultipleClaimed"
                                                                                       : "UIMissionClaimed");
  if (data->RewardType == MissionController::MissionRewardType::Coin) {
    const int reward = data->RewardAmount;
    record->Coin += reward;
    AnimateCoinReward(reward, _animationDuration);
    if (GameController::Instance != nullptr) {
      // The record already holds the reward, so the amount passed is 0.
      GameController::Instance->AddCoin(0, _animationDuration);
      GameController::Instance->ShowCoinGain(reward);
    }
    // These two types launch no coins, so AnimateCoinReward has not scheduled the end of the
    // claim. It is timed to the countdown here, whose length follows the reward.
    if (_coinAnimationType == CoinAnimationType::OnlyText || _coinAnimationType == CoinAnimationType::Slider) {
      const float duration = CountDownDuration(reward);
      _animationDuration = duration;
      if (_coinAnimationType == CoinAnimationType::Slider)
        if (engine::Image* fill = _counterSliderImage.Get())
          _sliderTween = engine::UiTween::FillAmount(*fill, 0, duration);
      _countRoutine = StartRoutine(CoinCountToTarget(reward, duration));
      FinishClaimAfter(duration);
    } else {
      _countRoutine = StartRoutine(CoinCountToTarget(reward, _animationDuration));
    }
  } else {
    // A reward the game does not define has nothing to show: the claim ends here.
    UpdateMissionAsClaimed();
  }
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
}

void Mission::AnimateIncompleteText() {
  engine::Image* image = _remainingAmountImage.Get();
  // A call during a running flash is dropped, so the flash plays its 0.51 seconds through.
  if (image == nullptr || !WithinBoundaries() || _incompleteTextAnimationSequence.IsActive()) return;
  _incompleteTextAnimationSequence = engine::Sequence::Create()
                                         .Append(engine::UiTween::Fade(*image, 0, kFlashStartSeconds))
                                         .Append(engine::UiTween::Fade(*image, 1, kFlashInSeconds))
                                         .Append(engine::UiTween::Fade(*image, 0, kFlashOutSeconds))
                                         .AsTween();
}

void Mission::AnimateCoinReward(int rewardAmount, float duration) {
  if (_coinAnimationType == CoinAnimationType::RisingCoin)
    CoinRiseAnimation(rewardAmount, duration);
  else if (_coinAnimationType == CoinAnimationType::SlideToCoinIcon)
    CoinSlideAnimation(rewardAmount, duration);
}

// A pooled coin may come back shrunk and moved by its last flight, so scale and position are set
// anew. On nullptr the callers stop launching coins.
engine::GameObject* Mission::TakeRewardCoin() {
  engine::RectTransform* parent = _coinRewardParentRectTransform.Get();
  engine::RectTransform* icon = _coinRectTransform.Get();
  if (PoolController::Instance == nullptr || parent == nullptr || icon == nullptr) return nullptr;
  engine::GameObject* coin = PoolController::Instance->GetPooledObject(_coinPrefab);
  if (coin == nullptr) return nullptr;
  coin->SetActive(true);
  coin->transform().SetParent(parent);
  coin->transform().SetLocalScale({1, 1, 1});
  coin->transform().SetPosition(icon->Position());
  return coin;
}

void Mission::CoinSlideAnimation(int rewardAmount, float duration) {
  // The cap limits the coins shown, not the amount paid, and keeps the slot index into
  // _coinSequences below kMaxFlyingCoins.
  const int count = std::min(rewardAmount, kMaxFlyingCoins);
  if (count <= 0) {
    UpdateMissionAsClaimed();
    return;
  }
  // Coins start at least kMinCoinStep apart, even if that stretches the launch. The sounds use the
  // plain share and all start within the duration: 5 coins in 1 second sound at 0, 0.2, 0.4, 0.6
  // and 0.8.
  const float step = std::max(duration / static_cast<float>(count), kMinCoinStep);
  const float soundStep = duration / static_cast<float>(count);
  UIMission* screen = _uiMission.Get();
  const engine::RectTransform* target = screen != nullptr ? screen->CoinRectTransform() : nullptr;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = TakeRewardCoin();
    if (coin == nullptr) break;
    const engine::Vector3 destination = target != nullptr ? target->Position() : coin->transform().Position();
    _coinSequences[static_cast<std::size_t>(i)] =
        engine::Sequence::Create()
            .AppendInterval(step * static_cast<float>(i))
            .Append(engine::TransformTween::Move(coin->transform(), destination, duration))
            .Join(engine::TransformTween::Scale(coin->transform(), 0.0f, duration * kSlideShrinkFactor))
            .InsertCallback(soundStep * static_cast<float>(i),
                            [self = engine::Handle<Mission>(this)] {
                              // The callback holds a handle, so a sound that falls due after the
                              // row is gone is skipped.
                              if (Mission* row = self.Get()) row->PlayCoinSoundEffect();
                            })
            .AsTween();
  }
  // The moment the last coin arrives: 5 coins, step 0.2 and duration 1 give 0.8 + 1 = 1.8 seconds.
  // Its shrink, 1.2 times as long, is cut off there.
  FinishClaimAfter(step * static_cast<float>(count - 1) + duration);
}

void Mission::CoinRiseAnimation(int rewardAmount, float duration) {
  if (rewardAmount <= 0) {
    UpdateMissionAsClaimed();
    return;
  }
  const int count = std::min(rewardAmount, kMaxFlyingCoins);
  const float step = duration / static_cast<float>(count);
  const engine::Camera* camera = engine::Camera::Main();
  // A twentieth of the camera's pixel height, 54 at 1080. Without a camera it is 0 and the coins
  // fade on the spot.
  const int rise = (camera != nullptr ? camera->PixelHeight() : 0) / 20;
  for (int i = 0; i < count; ++i) {
    engine::GameObject* coin = TakeRewardCoin();
    if (coin == nullptr) break;
    auto* image = coin->GetComponent<engine::Image>();
    if (image != nullptr) {
      // An earlier rise leaves a pooled coin at alpha 0, so it would stay invisible without this.
      engine::Color opaque = image->GetColor();
      opaque.a = 1;
      image->SetColor(opaque);
    }
    engine::Transform& moved = coin->transform();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.AppendInterval(step * static_cast<float>(i))
        .Append(engine::TransformTween::MoveY(moved, moved.Position().y + static_cast<float>(rise), duration / 5));
    // Starts together with the rise, but lasts a third of the duration against the rise's fifth.
    if (image != nullptr) sequence.Join(engine::UiTween::Fade(*image, 0, duration / 3));
    sequence.AppendInterval(duration)
        .Append(engine::TransformTween::Scale(moved, 0.0f, kRiseVanishSeconds))
        .InsertCallback(step * static_cast<float>(i), [self = engine::Handle<Mission>(this)] {
          if (Mission* row = self.Get()) row->PlayCoinSoundEffect();
        });
    _coinSequences[static_cast<std::size_t>(i)] = sequence.AsTween();
  }
  // The end of the last coin's fade: 5 coins in 1 second give 0.33 + 0.8 = 1.13 seconds.
  // UpdateMissionAsClaimed then kills the sequences, which are still in their closing interval.
  FinishClaimAfter(duration / 3 + step * static_cast<float>(count - 1));
}

// Recomputes the amount from the elapsed time each frame: halfway, 50 shows as 25. A duration of 0
// skips the loop and with it the division.
engine::Routine Mission::CoinCountToTarget(int missionValue, float duration) {
  float elapsed = 0;
  engine::Label* label = _coinRewardText.Get();
  while (elapsed < duration) {
    const float shown = engine::Mathf::Lerp(static_cast<float>(missionValue), 0.0f, elapsed / duration);
    if (label != nullptr) label->SetText(engine::NumberFormat::WithThousands(static_cast<int>(shown)));
    co_await engine::NextFrame();
    elapsed += engine::Time::DeltaTime();
  }
  // The last frame inside the loop may still have shown a remainder, so the 0 is written
  // separately.
  if (label != nullptr) label->SetText(engine::NumberFormat::WithThousands(0));
}

void Mission::PlayCoinSoundEffect() {
  if (AudioController::Instance != nullptr)
    AudioController::Instance->PlaySoundEffect(AudioController::SoundEffectType::MissionClaim);
}

void Mission::FinishClaimAfter(float seconds) {
  // A newer finish replaces a pending one, so the row is closed once.
  StopRoutine(_finishRoutine);
  _finishRoutine = StartRoutine(FinishClaimRoutine(seconds));
}

engine::Routine Mission::FinishClaimRoutine(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  UpdateMissionAsClaimed();
}

void Mission::UpdateMissionAsClaimed() {
  _rowState = RowStateType::Claimed;
  if (engine::Button* button = _missionButton.Get()) button->SetInteractable(false);
  SetActive(_rewardContainerGameObject, false);
  SetContent(kClaimed);
  // The tweens stop before the coins return to the pool; otherwise they could go on moving coins
  // that are in use again.
  StopCoinSequences();
  if (PoolController::Instance != nullptr) PoolController::Instance->ReturnAllPooledObjects(_coinPrefab);
  if (UIController::Instance != nullptr) UIController::Instance->EnableUIHide();
}

void Mission::SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

void Mission::StopCoinSequences() {
  for (engine::TweenHandle& sequence : _coinSequences) sequence.Kill();
}

void Mission::SetContent(std::string_view text) {
  if (engine::Label* label = _contentText.Get()) label->SetText(text);
}

}  // namespace game
