// The two screens of the game's progression, built for the 1080 x 1920
// portrait canvas: the mission list (one row per mission of the daily chain,
// in a scrolling list) and the song shop (one card per song, a page each, in a
// snap scroll). Each is an object under the canvas with its UIAnimator and
// screen component, its content as the first child, and registered with the
// screen controller; their buttons ripple when pressed. Every value of these
// screens is set here.
//
// Called while the scene is built (Awake deferred), after the screen
// controller, the mission controller and the top bar with its coin icon, the
// flying reward coins' target.
#pragma once

namespace engine {
class RectTransform;
}

namespace game {

class UIController;
class UIMission;
class UIShop;

class ProgressionScreenPrefabs {
 public:
  // Object names a scripted run taps or drags over.
  static constexpr const char* kMissionBackButton = "Mission Back Button";
  static constexpr const char* kMissionList = "Mission List";
  static constexpr const char* kShopBackButton = "Shop Back Button";
  static constexpr const char* kSongPages = "Song Pages";
  // Row N (from 1) is "Mission Row N"; card N is "Song Card N" with its
  // "Song N Button" (buy or equip) and "Song N Preview".
  static constexpr const char* kMissionRowPrefix = "Mission Row ";
  static constexpr const char* kSongCardPrefix = "Song Card ";

  // One row per mission the game knows of (rows past the chain's end switch
  // themselves off) and one card per song of the shop item asset.
  static UIMission& BuildMission(engine::RectTransform& canvas, UIController& controller, int missionCount,
                                 engine::RectTransform* coinIcon);
  static UIShop& BuildShop(engine::RectTransform& canvas, UIController& controller, int songCount);
};

}  // namespace game
