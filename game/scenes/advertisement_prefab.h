// The ad controller's scene part: the ad canvas under its object (one unit one
// density-independent pixel, above the game's screens) with the custom banner's
// 320 x 50 rectangle, and the web view on the controller's own object. Built
// after the controllers, before any of them wakes.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class AdvertisementPrefab {
 public:
  static constexpr const char* kCanvasName = "Advertisement Canvas";
  static constexpr const char* kCustomBannerName = "Custom Banner Advertisement";
  static constexpr int kSortingOrder = 50;

  // Hands the banner to the AdController on `controllerObject`.
  static void Build(engine::GameObject& controllerObject);
};

}  // namespace game
