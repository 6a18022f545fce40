// The mission list: one row (Mission) per mission of the daily chain, and a
// label that counts down to the next daily reset. Opened from the main menu;
// opening it after the reset time refreshes the chain in the save record, but
// the rows keep what they showed until the screen is opened again.
//
// A full screen of the stack with type Mission. Its rows are the Mission
// components under the row container, in hierarchy order; rows past the
// chain's last mission are switched off when the screen wakes, which must be
// after the mission controller's creation. The flying reward coins are put
// under the coin container, which is drawn over everything while the screen
// shows. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/format/date_time.h"
#include "engine/ui/label.h"
#include "game/services/pool_controller.h"
#include "game/ui/screens/mission.h"
#include "game/ui/screens/ui_screen.h"

namespace game {

class UIMission : public UIScreen {
 public:
  static constexpr const char* kResetIn = "Missions reset in ";
  static constexpr const char* kCloseToReset = "Close this menu to reset missions";

  UIMission() : UIScreen(UIType::Mission) {}

  // Scene data, set before the object wakes.
  engine::Handle<engine::RectTransform> _coinCointainerRectTransform;
  engine::Handle<engine::RectTransform> _coinRectTransform;
  engine::Handle<engine::RectTransform> _missionContainerRectTransform;
  engine::Handle<engine::Label> _dailyResetInMesh;
  PoolController::PoolType _coinPrefab = PoolController::PoolType::Coin;
  Mission::CoinAnimationType _coinAnimationType = Mission::CoinAnimationType::SlideToCoinIcon;
  float _animationDuration = 0.4f;

  engine::RectTransform* CoinRectTransform() const { return _coinRectTransform.Get(); }
  PoolController::PoolType CoinPrefab() const { return _coinPrefab; }
  Mission::CoinAnimationType CoinAnimationType() const { return _coinAnimationType; }
  float AnimationDuration() const { return _animationDuration; }
  // Every row, shown or not, in hierarchy order.
  const std::vector<engine::Handle<Mission>>& Missions() const { return _missionArray; }

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;
  // Redraws every shown row from the save record.
  void UpdateDisplay();
  // The countdown's text for the present moment.
  std::string DailyResetText() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void RegisterDumpFields();
  void ShowFirstRows();
  void FitContainerToRows();

  std::vector<engine::Handle<Mission>> _missionArray;
  engine::DateTime previousDateTime;
  engine::DateTime nextResetTime;
  float _secondTimer = 0;
};

}  // namespace game
