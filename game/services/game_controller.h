// The game-wide controller: every change of the player's coins and score goes
// through it (the save record holds them; the coin and score labels count to
// the new value; the score missions follow the score). It also keeps the two
// counters of this run, the presentation values dialogs share (currency name
// and colours, reward and warning colours, the default icon), the build type,
// the store pages of the rate link, and sets the frame rate and multi-touch at
// start; it pauses the game clock, vibrates and shakes the camera.
//
// The presentation values come from the data asset GameControllerAsset, the
// build type and store pages from the settings file, both read when it is
// created. Survives scene changes; a second instance removes itself. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace game {

struct GameControllerAsset;
class UIViewCoin;
class UIViewScore;

class GameController : public engine::Component {
 public:
  enum class BuildType : std::int32_t { DebugBuild = 0, QABuild = 1, PublishBuild = 2 };
  friend constexpr auto EnumNameTable(BuildType) {
    using enum BuildType;
    return std::to_array<engine::EnumName<BuildType>>(
        {{DebugBuild, "DebugBuild"}, {QABuild, "QABuild"}, {PublishBuild, "PublishBuild"}});
  }
  enum class TargetFrameRateType : std::int32_t { Uncapped = 0, ThirtyFramesPerSecond = 1, SixtyFramesPerSecond = 2 };
  friend constexpr auto EnumNameTable(TargetFrameRateType) {
    using enum TargetFrameRateType;
    return std::to_array<engine::EnumName<TargetFrameRateType>>({{Uncapped, "Uncapped"},
                                                                 {ThirtyFramesPerSecond, "ThirtyFramesPerSecond"},
                                                                 {SixtyFramesPerSecond, "SixtyFramesPerSecond"}});
  }
  enum class CurrencyColorType : std::int32_t { MatchCurrencyTextColor = 0, SetToColor = 1 };
  friend constexpr auto EnumNameTable(CurrencyColorType) {
    using enum CurrencyColorType;
    return std::to_array<engine::EnumName<CurrencyColorType>>(
        {{MatchCurrencyTextColor, "MatchCurrencyTextColor"}, {SetToColor, "SetToColor"}});
  }
  enum class CurrencyRewardVideoAdRewardAmountType : std::int32_t { MatchShopItemTypePrice = 0, SetToAmount = 1 };
  friend constexpr auto EnumNameTable(CurrencyRewardVideoAdRewardAmountType) {
    using enum CurrencyRewardVideoAdRewardAmountType;
    return std::to_array<engine::EnumName<CurrencyRewardVideoAdRewardAmountType>>(
        {{MatchShopItemTypePrice, "MatchShopItemTypePrice"}, {SetToAmount, "SetToAmount"}});
  }

  static constexpr const char* kAndroidUrlMissing =
      "Build Error - Android store page URL not setup properly.\nWill fail android publish build.";
  static constexpr const char* kIOSUrlMissing =
      "Build Error - iOS store page URL not setup properly.\nWill fail iOS publish build.";

  static GameController* Instance;

  // Scene data, set before the object is created.
  engine::Handle<engine::GameObject> _debugControllerGameObject;
  engine::Handle<engine::GameObject> _uiGameGameOverButtonGameObject;
  engine::Handle<UIViewCoin> _uiViewCoin;
  engine::Handle<UIViewScore> _uiViewScore;
  engine::Handle<engine::Image> _currencySprite;
  engine::Handle<engine::Label> _currencyColorText;
  engine::SpriteRef _defaultIconSprite;

  // Plays the button click of the rate link; the audio controller sets it when
  // it is created (empty: no sound).
  static inline std::function<void()> playButtonClickHook;

  engine::GameObject* DebugControllerGameObject() const { return _debugControllerGameObject.Get(); }
  engine::GameObject* UIGameGameOverButtonGameObject() const { return _uiGameGameOverButtonGameObject.Get(); }
  int GamePlayCounter() const { return _gamePlayCounter; }
  int GameOverCounter() const { return _gameOverCounter; }
  engine::Image* CurrencySprite() const { return _currencySprite.Get(); }
  const std::string& CurrencyName() const { return _currencyName; }
  CurrencyColorType CurrentCurrencyColorType() const { return _currencyColorType; }
  engine::Label* CurrencyColorText() const { return _currencyColorText.Get(); }
  engine::Color CurrencyColor() const { return _currencyColor; }
  CurrencyRewardVideoAdRewardAmountType CurrentCurrencyRewardVideoAdRewardAmountType() const {
    return _currencyRewardVideoAdRewardAmountType;
  }
  // A UIShop::ShopItemType value (the shop's songs are numbered from 0).
  std::int32_t CurrencyRewardVideoAdShopItemType() const { return _currencyRewardVideoAdShopItemType; }
  int CurrencyRewardVideoAdRewardAmount() const { return _currencyRewardVideoAdRewardAmount; }
  engine::Color RewardColor() const { return _rewardColor; }
  engine::Color WarningColor() const { return _warningColor; }
  const engine::SpriteRef& DefaultIconSprite() const { return _defaultIconSprite; }
  std::int32_t AppleID() const { return _appleID; }
  BuildType Build() const { return _buildType; }
  void SetBuild(BuildType build) { _buildType = build; }
  const std::string& AndroidURL() const { return _androidURL; }
  void SetAndroidURL(std::string url) { _androidURL = std::move(url); }
  const std::string& IOSURL() const { return _iOSURL; }
  void SetIOSURL(std::string url) { _iOSURL = std::move(url); }
  bool ShakingCamera() const { return _shakingCamera; }

  // Coins: saved at every change; the coin label counts to the new total over `duration` seconds.
  void AddCoin(int amount, float duration);
  // Never below 0.
  void RemoveCoin(int amount, float duration);
  void SetCoin(int amount, float duration);
  // "+amount" where the coins of a reward or a claim land: beside the coin label.
  void ShowCoinGain(int amount);
  // Score: not saved here (the next save takes it); the score missions follow it.
  void AddScore(int amount, float duration);
  // Never below 0; no mission update.
  void SetScore(int amount, float duration);

  void IncrementGamePlayCounter() { ++_gamePlayCounter; }
  void IncrementGameOverCounter() { ++_gameOverCounter; }
  void ResetGameCounters();

  // The game clock's time scale to 0 / 1.
  void PauseGame();
  void ResumeGame();
  bool CheckInternetAvailability();
  // Only while the save record allows it.
  void Vibrate();
  // Shakes the main camera, fading out; a request during a running shake is ignored.
  void ShakeCamera(float duration, float strength, int vibrato, float randomness);
  // Opens the store page to write a review (Android and the editor: the Android
  // page; iOS: the iOS page with the review query; elsewhere nothing).
  void RateGame();
  static std::string NumberToStringCommaNumber(long long number);
  void SetDefaultIcon(engine::SpriteRef defaultIconSprite) { _defaultIconSprite = std::move(defaultIconSprite); }

  // The editor's check of the configuration: a non-negative Apple id and both
  // store pages made from the project folder's name (the second-to-last piece of
  // `dataPath`), the hosts and the package prefix of the settings file; the ad
  // controller's reward-video coins follow the reward configuration.
  void OnValidate(std::string_view dataPath);
  // Editor checks: log the build error when the page is empty, else open it.
  void TestAndroidURL();
  void TestIOSURL();

  // Takes the presentation values of the data asset.
  void Configure(const GameControllerAsset& asset);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ReadSettings();
  void RegisterDumpFields();
  // The ad controller's reward-video coins: the set amount, or the price of the configured song.
  void ApplyRewardVideoAmount();
  void DoneShaking() { _shakingCamera = false; }
  void RefreshCoinLabel(float duration);
  void RefreshScoreLabel(float duration);

  TargetFrameRateType _targetFrameRate = TargetFrameRateType::SixtyFramesPerSecond;
  bool _multiTouchEnabled = true;
  int _gamePlayCounter = 0;
  int _gameOverCounter = 0;
  std::string _currencyName;
  CurrencyColorType _currencyColorType = CurrencyColorType::MatchCurrencyTextColor;
  engine::Color _currencyColor = engine::Color::White();
  CurrencyRewardVideoAdRewardAmountType _currencyRewardVideoAdRewardAmountType =
      CurrencyRewardVideoAdRewardAmountType::MatchShopItemTypePrice;
  // ShopItem2.
  std::int32_t _currencyRewardVideoAdShopItemType = 1;
  int _currencyRewardVideoAdRewardAmount = 25;
  engine::Color _rewardColor = engine::Color::White();
  engine::Color _warningColor = engine::Color::White();
  BuildType _buildType = BuildType::DebugBuild;
  std::int32_t _appleID = 0;
  std::string _androidURL;
  std::string _iOSURL;
  bool _shakingCamera = false;
};

}  // namespace game
