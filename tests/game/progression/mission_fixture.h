// A mission test's world: a fresh data folder, one quiet engine on a fixed
// clock, the save controller, the asset controller with a small mission asset
// (every mission: average 5, variance 2, stored target 5; the chain ends at
// Mission10; Mission2 and Mission4 follow the score, Mission2 also restarts at
// every new game) and the mission controller created after them, as the game
// scene does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/assets/data_assets.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/format/clock.h"
#include "engine/platform/data_folder.h"
#include "game/progression/mission_asset.h"
#include "game/progression/mission_controller.h"
#include "game/services/asset_controller.h"
#include "game/services/save/save_game_controller.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

class MissionTest : public ::testing::Test {
 protected:
  using MissionType = game::MissionController::MissionType;
  using CounterType = game::MissionController::MissionCounterType;

  static constexpr auto kSetTo = game::MissionController::MissionCounterType::SetToCounter;
  static constexpr auto kAddTo = game::MissionController::MissionCounterType::AddToCounter;

  void SetUp() override {
    engine::DataFolder::SetOverride(_folder.Path());
    _engine = std::make_unique<engine::Engine>(engine::EngineConfig{.randomSeed = 7, .echoLogToConsole = false});
    engine::Clock::SetFixed(kNow);  // each engine starts on the real clock
  }
  void TearDown() override {
    _engine.reset();
    engine::Clock::UseSystemTime();
    engine::DataFolder::SetOverride({});
  }

  static game::MissionAsset SmallAsset() {
    game::MissionAsset asset;
    for (int i = 0; i < game::MissionController::kMissionCount; ++i) {
      game::MissionData record;
      record.MaxCounter = 5;
      record.Content = "Do it # times";
      record.RewardAmount = 10 + i;
      asset.MissionDictionary.emplace(static_cast<MissionType>(i), record);
    }
    asset.LastMissionType = MissionType::Mission10;
    asset.ScoreMissionTypeGroupList = {MissionType::Mission2, MissionType::Mission4};
    asset.ResetMissionGroupOnGameplayList = {MissionType::Mission2};
    return asset;
  }

  // Creates the controllers in the game's order; `prepareSave` changes the
  // loaded record before the mission controller reads it. Runs one frame, so
  // the mission controller has started.
  game::MissionController& StartMissions(std::function<void(game::SaveGameData&)> prepareSave = {},
                                         game::MissionAsset asset = SmallAsset()) {
    auto& save = engine::GameObject::Create("SaveGameController").AddComponent<game::SaveGameController>();
    // A refresh at creation would draw new targets; tests that want one say so.
    save.SaveGameData().GameLastPlayed = kNow.ToString();
    if (prepareSave) prepareSave(save.SaveGameData());
    _missionAsset = std::make_shared<game::MissionAsset>(std::move(asset));
    _engine->Service<engine::DataAssets>().Keep(_missionAsset);
    engine::GameObject::Create("AssetController").AddComponent<game::AssetController>();
    auto& missions = engine::GameObject::Create("MissionController").AddComponent<game::MissionController>();
    _engine->Step(1.0 / 60.0);
    return missions;
  }

  game::SaveGameData& Save() { return game::SaveGameController::Instance->SaveGameData(); }
  game::MissionData& Record(MissionType type) { return _missionAsset->MissionDictionary.at(type); }
  std::int32_t SavedCounter(MissionType type) { return Save().MissionCounterArray[static_cast<std::size_t>(type)]; }

  static inline const engine::DateTime kNow{2026, 12, 23, 12, 0, 0};

  testsupport::TempFolder _folder;
  testsupport::LogCapture _log;
  std::unique_ptr<engine::Engine> _engine;
  std::shared_ptr<game::MissionAsset> _missionAsset;
};
