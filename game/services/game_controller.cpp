/*
 * Changes the player's coins and score in the record that SaveGameController holds, and refreshes
 * the labels after each change. Setup has two steps: Awake claims the singleton place and takes
 * values from the data asset and the settings, then Start hands the frame rate, multi-touch and
 * reward-video amount to the engine and the ad controller. No coin or score total is kept here, so
 * a change fetches the record, writes it and then refreshes the label; coin changes also save in
 * between. Most of the rest passes requests on to engine services.
 */
#include "game/services/game_controller.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/data_assets.h"
#include "engine/core/dump_registry.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/format/number_format.h"
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/platform/reachability.h"
#include "engine/platform/settings.h"
#include "engine/platform/vibration.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tween.h"
#include "game/ads/ad_controller.h"
#include "game/debug/debug.h"
#include "game/progression/mission_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/services/asset_controller.h"
#include "game/services/game_controller_asset.h"
#include "game/services/save/save_game_controller.h"
#include "game/services/store_addresses.h"
#include "game/ui/widgets/ui_view_coin.h"
#include "game/ui/widgets/ui_view_score.h"
#include "game/util/string_extension.h"

namespace game {

GameController* GameController::Instance = nullptr;

namespace {

// Built at compile time from the enum's own name table, which lists the types in value order, so
// index 2 holds the name of PublishBuild = 2. Keep that order when adding a type.
constexpr auto kBuildNames = [] {
  constexpr auto table = engine::EnumNames::Table<GameController::BuildType>();
  std::array<std::string_view, table.size()> names{};
  for (std::size_t i = 0; i < table.size(); ++i) names[i] = table[i].name;
  return names;
}();

// The match is exact and case-sensitive. Any other text, "QA" or an empty one included, gives
// PublishBuild, so a mistyped setting can't turn on a debug build.
GameController::BuildType BuildFromSetting(std::string_view text) {
  if (text == "debug") return GameController::BuildType::DebugBuild;
  if (text == "qa") return GameController::BuildType::QABuild;
  return GameController::BuildType::PublishBuild;
}

// Points into the live record, so writes through it change the saved data's source directly. It is
// null while there is no save controller, which callers must check.
SaveGameData* Record() {
  return SaveGameController::Instance != nullptr ? &SaveGameController::Instance->SaveGameData() : nullptr;
}

void Save() {
  if (SaveGameController::Instance != nullptr) SaveGameController::Instance->SaveGame();
}

}  // namespace

void GameController::Awake() {
  // A copy that loses the claim returns here, before it is kept across scenes or registers dump
  // fields.
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  // Without the asset the defaults in the header stay, for example 60 frames per second and a
  // reward of 25.
  if (auto asset = engine::Engine::Current().Service<engine::DataAssets>().Get<GameControllerAsset>())
    Configure(*asset);
  ReadSettings();
  RegisterDumpFields();
}

void GameController::Start() {
  switch (_targetFrameRate) {
    case TargetFrameRateType::SixtyFramesPerSecond:
      engine::Application::SetTargetFrameRate(60);
      engine::Application::SetVSyncCount(0);
      break;
    case TargetFrameRateType::ThirtyFramesPerSecond:
      engine::Application::SetTargetFrameRate(30);
      engine::Application::SetVSyncCount(2);
      break;
    // Leaves the engine's frame rate and vsync as they are rather than lifting a cap set earlier.
    case TargetFrameRateType::Uncapped:
      break;
  }
  engine::Input::SetMultiTouchEnabled(_multiTouchEnabled);
  ApplyRewardVideoAmount();
}

void GameController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

// Only copies the values. Frame rate, multi-touch and the reward amount take effect in Start, so a
// call after it changes those fields without applying them.
void GameController::Configure(const GameControllerAsset& asset) {
  _targetFrameRate = asset.TargetFrameRate;
  _multiTouchEnabled = asset.MultiTouchEnabled;
  _currencyName = asset.CurrencyName;
  _currencyColorType = asset.CurrencyColorType;
  _currencyColor = asset.CurrencyColor;
  _currencyRewardVideoAdRewardAmountType = asset.CurrencyRewardVideoAdRewardAmountType;
  _currencyRewardVideoAdShopItemType = asset.CurrencyRewardVideoAdShopItemType;
  _currencyRewardVideoAdRewardAmount = asset.CurrencyRewardVideoAdRewardAmount;
  _rewardColor = asset.RewardColor;
  _warningColor = asset.WarningColor;
}

void GameController::ReadSettings() {
  const engine::Settings& settings = engine::Settings::Current();
  _buildType = BuildFromSetting(settings.String("buildType"));
  // A negative id becomes 0: -5 is stored as 0.
  _appleID = std::max<std::int32_t>(0, static_cast<std::int32_t>(settings.Int("appleId")));
  _androidURL = StringExtension::RemoveWhiteSpaces(settings.String("androidStoreUrl"));
  _iOSURL = StringExtension::RemoveWhiteSpaces(settings.String("iOSStoreUrl"));
}

void GameController::RegisterDumpFields() {
  auto& fields = engine::DumpRegistry::Current();
  // The record is looked up at each read, not at registration, so the dump shows current values,
  // or an empty value without a save controller.
  fields.Add(*this, "coins", [] { return Record() ? engine::DumpValue(Record()->Coin) : engine::DumpValue(); });
  fields.Add(*this, "score", [] { return Record() ? engine::DumpValue(Record()->Score) : engine::DumpValue(); });
  fields.Add(*this, "highScore",
             [] { return Record() ? engine::DumpValue(Record()->HighScore) : engine::DumpValue(); });
  fields.Add(*this, "hacked",
             [] { return SaveGameController::Instance != nullptr && SaveGameController::Instance->Hacked(); });
  fields.Add(*this, "build", [this] { return engine::DumpValue::EnumName(_buildType, kBuildNames); });
  fields.Add(*this, "platform", [] { return engine::DumpValue(engine::Application::PlatformName()); });
}

// Only the duration is passed on, not the amount, so the record must already hold the new total.
void GameController::RefreshCoinLabel(float duration) {
  if (_uiViewCoin) _uiViewCoin->UpdateCoinText(duration);
}

void GameController::RefreshScoreLabel(float duration) {
  if (_uiViewScore) _uiViewScore->UpdateScoreText(duration);
}

// Without a record nothing is saved and the label does not move.
void GameController::AddCoin(int amount, float duration) {
  SaveGameData* record = Record();
  if (record == nullptr) return;
  record->Coin = SaveGameData::AddCount(record->Coin, amount);
  Save();
  RefreshCoinLabel(duration);
}

// Display only: the coins themselves change through AddCoin.
void GameController::ShowCoinGain(int amount) {
  if (_uiViewCoin) _uiViewCoin->ShowGain(amount);
}

void GameController::RemoveCoin(int amount, float duration) {
  SaveGameData* record = Record();
  if (record == nullptr) return;
  // Widened to 64 bits before negating, because the lowest int, -2147483648, has no positive
  // counterpart in 32 bits.
  record->Coin = SaveGameData::AddCount(record->Coin, -std::int64_t{amount});
  Save();
  RefreshCoinLabel(duration);
}

void GameController::SetCoin(int amount, float duration) {
  SaveGameData* record = Record();
  if (record == nullptr) return;
  // Adding to 0 replaces the old total while keeping whatever limits AddCount applies to the other
  // changes.
  record->Coin = SaveGameData::AddCount(0, amount);
  Save();
  RefreshCoinLabel(duration);
}

void GameController::AddScore(int amount, float duration) {
  SaveGameData* record = Record();
  if (record == nullptr) return;
  record->Score = SaveGameData::AddCount(record->Score, amount);
  RefreshScoreLabel(duration);
  if (MissionController* missions = MissionController::Instance)
    missions->UpdateMissionGroupCounter(missions->ScoreMissionTypeGroupList(), record->Score,
                                        MissionController::MissionCounterType::SetToCounter);
}

void GameController::SetScore(int amount, float duration) {
  SaveGameData* record = Record();
  if (record == nullptr) return;
  record->Score = SaveGameData::AddCount(0, amount);
  RefreshScoreLabel(duration);
}

void GameController::ResetGameCounters() {
  _gamePlayCounter = 0;
  _gameOverCounter = 0;
}

// Pauses don't nest: one ResumeGame ends any number of them and sets the scale to 1, whatever it
// was before.
void GameController::PauseGame() { engine::Time::SetTimeScale(0); }

void GameController::ResumeGame() { engine::Time::SetTimeScale(1); }

bool GameController::CheckInternetAvailability() {
  return engine::Engine::Current().Service<engine::Reachability>().Reachable();
}

void GameController::Vibrate() {
  const SaveGameData* record = Record();
  if (record != nullptr && record->VibrateEnabled) engine::Engine::Current().Service<engine::Vibration>().Vibrate();
}

void GameController::ShakeCamera(float duration, float strength, int vibrato, float randomness) {
  if (_shakingCamera) return;
  engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  // Set only once a camera is found. Set earlier, a call without a camera would leave the flag up
  // with no tween to clear it, and later shakes would be ignored.
  _shakingCamera = true;
  engine::TransformTween::ShakePosition(camera->transform(), duration, strength, vibrato, randomness, true)
      .OnComplete([self = engine::Handle<GameController>(this)] {
        if (self) self->DoneShaking();
      });
}

void GameController::RateGame() {
  // Calling an empty std::function throws, hence the check. The click comes before the platform is
  // chosen, so it also sounds on desktop, where no page opens.
  if (playButtonClickHook) playButtonClickHook();
  using Flavour = engine::Application::PlatformFlavourType;
  switch (engine::Application::PlatformFlavour()) {
    case Flavour::Android:
    case Flavour::Editor:
      engine::Application::OpenURL(_androidURL);
      break;
    case Flavour::IPhone:
      engine::Application::OpenURL(_iOSURL + std::string(StoreAddresses::kReviewQuery));
      break;
    case Flavour::Desktop:
      break;
  }
}

std::string GameController::NumberToStringCommaNumber(long long number) {
  return engine::NumberFormat::WithThousands(number);
}

void GameController::OnValidate(std::string_view dataPath) {
  // Must come before the iOS address below, which is built from this id.
  if (_appleID <= 0) _appleID = 0;
  _androidURL = StringExtension::RemoveWhiteSpaces(_androidURL);
  _iOSURL = StringExtension::RemoveWhiteSpaces(_iOSURL);
  const std::string project = StoreAddresses::ProjectFolderName(dataPath);
  const engine::Settings& settings = engine::Settings::Current();
  // Replaces the address read by ReadSettings or given to SetAndroidURL.
  _androidURL =
      StoreAddresses::AndroidUrl(settings.String("androidStoreHost"), settings.String("androidPackagePrefix"), project);
  _iOSURL = StoreAddresses::IOSUrl(settings.String("iOSStoreHost"), project, _appleID);
  ApplyRewardVideoAmount();
}

// A game without an editor never validates, so the start applies it too; by
// then the ad and asset controllers of the scene have claimed their places.
void GameController::ApplyRewardVideoAmount() {
  // The ad controller keeps its present amount when it can't be updated: no controller here, or no
  // shop asset or matching item below.
  if (AdController::Instance == nullptr) return;
  switch (_currencyRewardVideoAdRewardAmountType) {
    case CurrencyRewardVideoAdRewardAmountType::SetToAmount:
      AdController::Instance->SetAdmobRewardBasedVideoRewardAmount(_currencyRewardVideoAdRewardAmount);
      break;
    case CurrencyRewardVideoAdRewardAmountType::MatchShopItemTypePrice: {
      if (AssetController::Instance == nullptr || !AssetController::Instance->ShopItemAsset()) return;
      const auto& items = AssetController::Instance->ShopItemAsset()->ShopItemDictionary;
      // The item type is stored as a plain number and cast for the lookup; find adds no entry for
      // an unknown one.
      const auto found = items.find(static_cast<ShopItemType>(_currencyRewardVideoAdShopItemType));
      if (found != items.end()) AdController::Instance->SetAdmobRewardBasedVideoRewardAmount(found->second.Price);
      break;
    }
  }
}

void GameController::TestAndroidURL() {
  if (_androidURL.empty()) {
    Debug::LogError(kAndroidUrlMissing);
    return;
  }
  engine::Application::OpenURL(_androidURL);
}

void GameController::TestIOSURL() {
  if (_iOSURL.empty()) {
    Debug::LogError(kIOSUrlMissing);
    return;
  }
  // Opens the plain page, without the review query that RateGame appends.
  engine::Application::OpenURL(_iOSURL);
}

}  // namespace game
