/*
 * Lists the missions as rows and counts down to their reset. Awake collects the rows once, and
 * from then on a row's sibling index is its mission number, compared with the chain's last mission
 * and with the save record. Display rewinds the list, redraws the rows and works out
 * nextResetTime, which DailyResetText and Update then read.
 */
#include "game/ui/screens/ui_mission.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/dump_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/format/clock.h"
#include "engine/format/time_span.h"
#include "engine/ui/scroll_rect.h"
#include "game/privacy/analytics_controller.h"
#include "game/progression/mission_controller.h"
#include "game/services/save/save_game_controller.h"

namespace game {

void UIMission::Awake() {
  UIScreen::Awake();
  std::vector<Mission*> rows;
  if (engine::RectTransform* container = _missionContainerRectTransform.Get())
    container->gameObject().GetComponentsInChildren<Mission>(rows, true);
  // Without a controller the chain counts as full length.
  const int last = MissionController::Instance != nullptr
                       ? static_cast<int>(MissionController::Instance->LastMissionType())
                       : MissionController::kMissionCount - 1;
  _missionArray.clear();
  for (Mission* row : rows) {
    row->SetScreen(*this);
    _missionArray.emplace_back(row);
    if (row->transform().GetSiblingIndex() > last) row->gameObject().SetActive(false);
  }
  // Has to follow the loop: it leaves out inactive rows, so the ones past the chain must already
  // be switched off.
  FitContainerToRows();
  RegisterDumpFields();
}

// The scene makes a row for every mission the data holds, the chain may end
// sooner: the list scrolls as far as its last shown row, with the margin above
// the first row below the last.
void UIMission::FitContainerToRows() {
  engine::RectTransform* container = _missionContainerRectTransform.Get();
  if (container == nullptr) return;
  float top = 0;
  float bottom = 0;
  bool any = false;
  for (const engine::Handle<Mission>& handle : _missionArray) {
    const Mission* row = handle.Get();
    if (row == nullptr || !row->gameObject().ActiveSelf() || row->rectTransform() == nullptr) continue;
    const engine::RectTransform& rect = *row->rectTransform();
    // Positions grow upwards, so the sign is turned to measure downwards from the container's top;
    // the pivot term moves the point to the row's middle. Two rows of height 100 with centred
    // pivots at y -70 and -190 span 20 to 120 and 140 to 240, which gives a container height of
    // 240 + 20 = 260.
    const float centre = -rect.AnchoredPosition().y + (rect.Pivot().y - 0.5f) * rect.SizeDelta().y;
    const float rowTop = centre - rect.SizeDelta().y / 2;
    const float rowBottom = centre + rect.SizeDelta().y / 2;
    top = any ? std::min(top, rowTop) : rowTop;
    bottom = any ? std::max(bottom, rowBottom) : rowBottom;
    any = true;
  }
  const engine::Vector2 size = container->SizeDelta();
  container->SetSizeDelta({size.x, any ? bottom + top : 0});
}

// The rows are drawn from the first frame, so that they read right before the screen is ever opened.
void UIMission::Start() { UpdateDisplay(); }

void UIMission::Display(bool displayUIBackground) {
  UIScreen::Display(displayUIBackground);
  ShowFirstRows();
  UpdateDisplay();
  if (engine::RectTransform* coins = _coinCointainerRectTransform.Get()) coins->SetAsLastSibling();
  if (SaveGameController::Instance != nullptr) {
    const auto parsed = engine::DateTime::Parse(SaveGameController::Instance->SaveGameData().GameLastPlayed);
    previousDateTime = parsed.value_or(engine::DateTime::NeverSet());
    // The reset is 24 hours after the recorded last play, not at midnight: for Monday at 10:00 it
    // falls on Tuesday at 10:00. A date that cannot be parsed counts as NeverSet.
    nextResetTime = previousDateTime + engine::TimeSpan::FromDays(1);
  }
  // The countdown is right from the first frame, not only after its first second.
  if (engine::Label* label = _dailyResetInMesh.Get()) label->SetText(DailyResetText());
  if (engine::Clock::Now() >= nextResetTime && MissionController::Instance != nullptr)
    MissionController::Instance->RefreshDailyMissions();
  if (AnalyticsController::Instance != nullptr) AnalyticsController::Instance->CustomEvent("UIMission");
}

// The list opens at its top, where the current mission is near, however it was left.
void UIMission::ShowFirstRows() {
  engine::RectTransform* container = _missionContainerRectTransform.Get();
  if (container == nullptr) return;
  container->SetAnchoredPosition({0, 0});
  // The scroll view is expected on the direct parent. Its movement is stopped because leftover
  // speed would carry the list away from the top again.
  if (engine::Transform* viewport = container->Parent())
    if (auto* scroll = viewport->gameObject().GetComponent<engine::ScrollRect>()) scroll->StopMovement();
}

void UIMission::Hide(bool hideUIBackground) {
  UIScreen::Hide(hideUIBackground);
  if (engine::RectTransform* coins = _coinCointainerRectTransform.Get()) coins->SetAsFirstSibling();
  if (PoolController::Instance != nullptr) PoolController::Instance->ReturnAllPooledObjects(_coinPrefab);
}

void UIMission::UpdateDisplay() {
  if (SaveGameController::Instance == nullptr) return;
  const SaveGameData& record = SaveGameController::Instance->SaveGameData();
  for (const engine::Handle<Mission>& handle : _missionArray) {
    Mission* row = handle.Get();
    if (row == nullptr || !row->gameObject().ActiveInHierarchy()) continue;
    const int index = row->transform().GetSiblingIndex();
    // With mission 3 current, rows 0 to 3 pass false and row 4 onwards true. The claimed array
    // needs an entry for every active row, as the index is not checked.
    row->UpdateDisplay(record.CurrentMissionType < index,
                       record.MissionClaimedCounterArray[static_cast<std::size_t>(index)] != 0);
  }
}

std::string UIMission::DailyResetText() const {
  const engine::DateTime now = engine::Clock::Now();
  if (now >= nextResetTime) return kCloseToReset;
  const engine::TimeSpan left = nextResetTime - now;
  return fmt::format("{}{:02}:{:02}:{:02}", kResetIn, std::abs(left.Hours()), std::abs(left.Minutes()),
                     std::abs(left.Seconds()));
}

void UIMission::Update() {
  if (UIController::Instance == nullptr || UIController::Instance->ActiveUI() != UIType::Mission) return;
  _secondTimer += engine::Time::DeltaTime();
  // The label is rewritten about once a second, not every frame. Time past the full second is
  // dropped, which does not make the countdown drift, because the text comes from the clock and
  // not from this timer.
  if (_secondTimer < 1.0f) return;
  _secondTimer = 0;
  if (engine::Label* label = _dailyResetInMesh.Get()) label->SetText(DailyResetText());
}

void UIMission::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  // The name is registered once; the rows are then read at the time of the dump.
  if (dump.Has("missionRows")) return;
  dump.Add(*this, "missionRows", [this] {
    engine::DumpValue rows = engine::DumpValue::Array();
    for (const engine::Handle<Mission>& handle : _missionArray)
      if (const Mission* row = handle.Get(); row != nullptr && row->gameObject().ActiveInHierarchy())
        rows.Append(engine::DumpValue(engine::EnumNames::Name(row->RowState())));
    return rows;
  });
}

}  // namespace game
