// Cross-promotion of the studio's other games: a small pulsing button on the
// main menu with another game's icon, which opens that game's store page.
//
// The list comes once per run from the ad server ("/crosspromotion?pid=N" for
// this game's advertising id), when the device has a network at creation. A
// game is promoted until its button has been pressed once: the pressed ids go
// into the save record and never come back, whatever later answers list. The
// button is never shown to players under 13, without a network or on any
// screen but the main menu; the list and the icons are fetched all the same.
//
// Every song started and every press picks another game at random and
// downloads its icon; the button shows only once that icon has arrived.
//
// A game-wide singleton: a second instance destroys its own object. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/rect_transform.h"
#include "engine/core/routine.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/image.h"
#include "game/ads/cross_promotion_data.h"
#include "game/ads/cross_promotion_game_data.h"
#include "game/ui/animators/ui_rect_transform_punch_scale_animator.h"

namespace engine {
class WebRequest;
}

namespace game {

class UIMarketingController : public engine::Component {
 public:
  // The screen edge the button slides in from.
  enum class CrossPromotionType : std::int32_t { Bottom = 0, LeftSide = 1, RightSide = 2, Top = 3 };
  friend constexpr auto EnumNameTable(CrossPromotionType) {
    using enum CrossPromotionType;
    return std::to_array<engine::EnumName<CrossPromotionType>>(
        {{Bottom, "Bottom"}, {LeftSide, "LeftSide"}, {RightSide, "RightSide"}, {Top, "Top"}});
  }

  // Where the button rests off screen and on screen along its edge's axis, in
  // the edge's units (see _edgeUnitScale).
  struct EdgePositions {
    float hidden;
    float shown;
  };
  static EdgePositions PositionsOf(CrossPromotionType type);

  static constexpr float kShowSeconds = 0.4f;
  // Marks an iPhone store link for the App Store app rather than the browser.
  static constexpr const char* kAppStoreMark = "mt=8";

  // An answer's games past this many are cut: the studio has a few dozen.
  static constexpr std::size_t kMaxPromotedGames = 300;
  static constexpr std::size_t kMaxListBytes = std::size_t{256} * 1024;
  // An icon is a small square picture: a PNG of at most 512 KiB and 512 x 512 pixels.
  static constexpr std::size_t kMaxIconBytes = std::size_t{512} * 1024;
  static constexpr std::size_t kMaxIconPixels = std::size_t{512} * 512;

  static UIMarketingController* Instance;

  // Scene data, set before the object wakes. Ids known before any answer; an id
  // without game data can be picked but never replaces the game on the button.
  std::vector<std::int32_t> _pidList;
  CrossPromotionType _crossPromotionType = CrossPromotionType::Bottom;
  engine::Handle<engine::GameObject> _crossPromotionGameObject;
  // Canvas units per unit of the edge positions: the positions are those of a
  // 540 x 960 layout, so a 1080 x 1920 canvas sets 2.
  float _edgeUnitScale = 1.0f;

  const std::optional<::game::CrossPromotionData>& CrossPromotionData() const { return _crossPromotionData; }
  bool CrossPromotionGameLoaded() const { return _crossPromotionGameLoaded; }
  bool CrossPromotionDisplayed() const { return _crossPromotionDisplayed; }
  bool UpdateCrossPromotionGameRequested() const { return _updateCrossPromotionGame; }
  const std::vector<std::int32_t>& PidList() const { return _pidList; }
  const std::vector<std::int32_t>& AvailablePidList() const { return _availablePidList; }
  const std::optional<CrossPromotionGameData>& SelectedCrossPromotionGameData() const {
    return _selectedCrossPromotionGameData;
  }

  // This game's advertising id on the platform it runs as (the iPhone's or Android's).
  static std::int32_t OwnTindrelId();
  // The address of the cross-promotion list on the ad server, for this game's id.
  static std::string CrossPromotionListUrl();
  // The page a press opens: on an iPhone a store link without the App Store
  // mark gets it ("?mt=8" before "&utm_campaign", or at the end).
  static std::string RedirectUrlForPlatform(const std::string& redirectUrl, bool iPhone);

  // Asks the ad server for the list when the device has a network.
  void SetupCrossPromotionGameData();
  // The list without the ids the player pressed before.
  void SetupAvailablePidList();
  // Picks the game for the button at random among the available ones.
  void SetupCrossPromotion();
  // Slides the button in, on the main menu only, when a promoted game is ready.
  void DisplayCrossPromotion();
  // Puts the button off screen at once; a requested update picks the next game
  // and loads its icon.
  void HideCrossPromotion();
  // The next hide picks a new game.
  void UpdateCrossPromotionGame() { _updateCrossPromotionGame = true; }
  // Bound to the button.
  void CrossPromotionClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine RequestCrossPromotionGameData();
  engine::Routine GetPNG();
  // Reads an answer's body and merges its games into the list; one that does not read changes nothing.
  void TakeAnswer(std::string_view body);
  void MergeGames(const std::vector<CrossPromotionGameData>& games);
  void RemoveOwnId();
  void ShowIcon(engine::SpriteRef sprite);
  // The button comes in from the bottom or the top edge, so it moves along y.
  bool SlidesVertically() const;
  void MoveButtonTo(float position);
  engine::TweenHandle SlideButtonTo(float position);
  bool SelectedGameShowable() const;
  void RegisterDumpFields();

  std::vector<std::int32_t> _availablePidList;
  std::optional<CrossPromotionGameData> _selectedCrossPromotionGameData;
  std::optional<::game::CrossPromotionData> _crossPromotionData;
  bool _crossPromotionGameLoaded = false;
  bool _updateCrossPromotionGame = true;
  std::map<std::int32_t, CrossPromotionGameData> _crossPromotionGameDataDictionary;
  engine::Handle<engine::RectTransform> _crossPromotionRectTransform;
  engine::Handle<engine::Image> _crossPromotionIconImage;
  engine::Handle<UIRectTransformPunchScaleAnimator> _uiCrossPromotionRectTransformPunchScaleAnimator;
  engine::TweenHandle _crossPromotionAnimationSequence;
  bool _crossPromotionDisplayed = false;

  engine::RoutineHandle _requestRoutine;
  engine::RoutineHandle _iconRoutine;
  std::shared_ptr<engine::WebRequest> _listRequest;
  std::shared_ptr<engine::WebRequest> _iconRequest;
};

}  // namespace game
