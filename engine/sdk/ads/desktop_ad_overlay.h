// What the desktop ad network draws: its own screen-overlay canvas above the
// game's (one unit is one density-independent pixel), with a test banner per
// banner view, a full-window interstitial with a close button and a full-window
// reward video with its countdown. A full-window ad covers the window with a
// raycast target, so the game below gets no taps while it shows.
//
// The canvas is made on first use and kept across scene changes; if it has gone
// (the engine shut its scene down) the next use makes it again. Its buttons have
// fixed names that scripts tap. Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "engine/sdk/ads/ad_position.h"

namespace engine {

class CanvasScaler;
class GameObject;
class Label;
class RectTransform;

class DesktopAdOverlay {
 public:
  static constexpr int kSortingOrder = 200;
  static constexpr const char* kCanvasName = "Ad Network Canvas";
  static constexpr const char* kBannerName = "Ad Test Banner";
  static constexpr const char* kInterstitialName = "Ad Interstitial";
  static constexpr const char* kInterstitialCloseButton = "Ad Interstitial Close Button";
  static constexpr const char* kInterstitialVisitButton = "Ad Interstitial Visit Button";
  static constexpr const char* kRewardVideoName = "Ad Reward Video";
  static constexpr const char* kRewardVideoCloseButton = "Ad Reward Video Close Button";

  struct Actions {
    std::function<void()> interstitialClosed;
    std::function<void()> interstitialVisited;
    std::function<void()> rewardVideoClosed;
  };

  explicit DesktopAdOverlay(Actions actions) : _actions(std::move(actions)) {}

  // A hidden test banner at `position`; its object goes with the canvas.
  Handle<GameObject> MakeBanner(AdSize size, AdPosition position);
  void SetInterstitialShown(bool shown);
  void SetRewardVideoShown(bool shown);
  // The reward video's line ("Reward in 3 s", "Reward granted").
  void SetRewardVideoText(const std::string& text);
  // Keeps one unit one density-independent pixel as the window changes; every frame.
  void UpdateScale();

 private:
  RectTransform& Canvas();
  void Build();
  GameObject& BuildFullWindow(RectTransform& canvas, const char* name, const char* title, const char* closeName,
                              const std::function<void()>& onClose);

  Actions _actions;
  Handle<GameObject> _canvas;
  // Kept so that the frame's scale update does not look the component up.
  Handle<CanvasScaler> _scaler;
  Handle<GameObject> _interstitial;
  Handle<GameObject> _rewardVideo;
  Handle<Label> _rewardVideoText;
};

}  // namespace engine
