// The mission list and the song shop as the game scene builds them, over the
// screen stack's world (ScreenTest): the asset controller with a small mission
// chain (rows for Mission1 to Mission5, the chain's end, each "Win # times" with a target of 4 and a
// reward of 50 coins) and twelve songs (song N costs (N - 1) x 100), the
// mission controller, a pool of twenty reward coins, analytics and the game
// controller. The clock stands still at noon; missions were refreshed just now.
#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset_ref.h"
#include "engine/assets/data_assets.h"
#include "engine/assets/object_template.h"
#include "engine/format/clock.h"
#include "engine/ui/image.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_asset.h"
#include "game/progression/mission_controller.h"
#include "game/progression/shop_item_asset.h"
#include "game/scenes/progression_screen_prefabs.h"
#include "game/services/asset_controller.h"
#include "game/services/game_controller.h"
#include "game/services/pool_controller.h"
#include "game/services/sprite_asset.h"
#include "game/ui/screens/ui_mission.h"
#include "game/ui/screens/ui_shop.h"
#include "tests/game/ui/screens/screen_fixture.h"

namespace screentest {

class ProgressionTest : public ScreenTest {
 protected:
  using MissionType = game::MissionController::MissionType;
  static constexpr int kSongs = 12;
  static constexpr int kReward = 50;
  static constexpr int kTarget = 4;

  void SetUp() override {
    ScreenTest::SetUp();
    engine::Clock::SetFixed(kNow);
  }
  void TearDown() override {
    ScreenTest::TearDown();
    engine::Clock::UseSystemTime();
  }

  // The world with the screens; `coinAnimation` is the mission screen's choice.
  void BuildProgression(
      game::Mission::CoinAnimationType coinAnimation = game::Mission::CoinAnimationType::SlideToCoinIcon) {
    auto& data = _engine->Service<engine::DataAssets>();
    _missionAsset = std::make_shared<game::MissionAsset>(Missions());
    data.Keep(_missionAsset);
    data.Keep(std::make_shared<game::ShopItemAsset>(Songs()));
    data.Keep(std::make_shared<game::SpriteAsset>());
    {
      engine::DeferAwakeScope asSceneBuilding;
      engine::GameObject::Create("Analytics").AddComponent<game::AnalyticsController>();
      engine::GameObject::Create("Game Controller").AddComponent<game::GameController>();
      Build({UIType::Game, UIType::MainMenu, UIType::Options, UIType::Credits, UIType::Pause, UIType::GameContinue,
             UIType::GameOver, UIType::Tutorial, UIType::RateGame});
    }
    // Refreshed just now: a refresh at the mission controller's creation would draw new targets.
    game::SaveGameController::Instance->SaveGameData().GameLastPlayed = kNow.ToString();
    {
      engine::DeferAwakeScope asSceneBuilding;
      engine::GameObject::Create("Asset Controller").AddComponent<game::AssetController>();
      engine::GameObject::Create("Mission Controller").AddComponent<game::MissionController>();
      engine::RectTransform& canvas = *_controller->gameObject().rectTransform();
      auto& pools = engine::GameObject::Create("Pool Controller").AddComponent<game::PoolController>();
      pools._poolDictionary[game::PoolController::PoolType::Coin] = {.GameObjectPrefab = CoinTemplate(), .Amount = 20};
      engine::RectTransform& coinIcon = *engine::GameObject::CreateUI("Coin Icon", &canvas).rectTransform();
      coinIcon.SetAnchors({0, 1}, {0, 1});
      coinIcon.SetAnchoredPosition({100, -90});
      _mission = &game::ProgressionScreenPrefabs::BuildMission(canvas, *_controller, _missionRows, &coinIcon);
      _mission->_coinAnimationType = coinAnimation;
      _shop = &game::ProgressionScreenPrefabs::BuildShop(canvas, *_controller, kSongs);
    }
    Step();
  }

  game::MissionAsset Missions() const {
    game::MissionAsset asset;
    // The controller wants a record for every mission; the chain shown is the first five.
    for (int i = 0; i < game::MissionController::kMissionCount; ++i) {
      game::MissionData record;
      record.MaxCounter = kTarget;
      record.Content = "Win # times";
      record.RewardAmount = kReward;
      asset.MissionDictionary.emplace(static_cast<MissionType>(i), record);
    }
    asset.LastMissionType = _lastMission;
    return asset;
  }

  static game::ShopItemAsset Songs() {
    game::ShopItemAsset asset;
    for (int i = 0; i < kSongs; ++i)
      asset.ShopItemDictionary[static_cast<game::ShopItemType>(i)] = {.Title = "Song " + std::to_string(i + 1),
                                                                      .Price = i * 100};
    return asset;
  }

  static engine::AssetRef<engine::ObjectTemplate> CoinTemplate() {
    auto made = std::make_shared<engine::ObjectTemplate>(engine::ObjectTemplate::ObjectSettings{
        .name = "Reward Coin", .rect = engine::ObjectTemplate::RectSettings{.sizeDelta = {72.0f, 72.0f}}});
    made->Add<engine::Image>(made->Root(), [](engine::Image&) {});
    engine::AssetRef<engine::ObjectTemplate> ref("Reward Coin");
    ref.Resolve(std::move(made));
    return ref;
  }

  // Where the chain ends, and how many rows the scene makes (five, unless a test asks for more).
  MissionType _lastMission = MissionType::Mission5;
  int _missionRows = 5;

  game::AnalyticsController& Analytics() const { return *game::AnalyticsController::Instance; }

  // Mission `index` (from 0) finished: its counter at the target, the chain past it.
  void Finish(int index) {
    _missionAsset->MissionDictionary.at(static_cast<MissionType>(index)).CurrentCounter = kTarget;
    Record().CurrentMissionType = std::max(Record().CurrentMissionType, index + 1);
  }
  game::Mission& Row(int index) const { return *_mission->Missions()[static_cast<std::size_t>(index)].Get(); }
  std::string RowText(int index, const char* part) const {
    return Row(index).transform().Find(part)->gameObject().GetComponent<engine::Label>()->Text();
  }
  int ActiveCoins() const {
    int count = 0;
    const engine::Transform& screen = _mission->transform();
    for (int i = 0; i < screen.ChildCount(); ++i) {
      const engine::GameObject& child = screen.GetChild(i)->gameObject();
      count += child.Name().starts_with("Pool Coin") && child.ActiveSelf() ? 1 : 0;
    }
    return count;
  }
  void OpenMissions() {
    _controller->DisplayUIMainMenu();
    _controller->DisplayUIMission();
    Step();
  }

  game::ShopItem& Song(int index) const { return *_shop->ShopItems()[static_cast<std::size_t>(index)].Get(); }
  void OpenShop() {
    _controller->DisplayUIMainMenu();
    _controller->DisplayUIShop();
    Step();
  }

  static inline const engine::DateTime kNow{2026, 12, 23, 12, 0, 0};
  std::shared_ptr<game::MissionAsset> _missionAsset;
  game::UIMission* _mission = nullptr;
  game::UIShop* _shop = nullptr;
};

}  // namespace screentest
