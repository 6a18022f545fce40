// The game's one advertising component: the ad network's banner during a song
// and on the game-over screen, its interstitial at game over, its reward video
// for coins, for an hour without ads or for a continue, and the studio's own
// web banner, which takes the network banner's place once its feed has
// answered and the player may see it.
//
// The screens call it at their moments; it applies the display rules and tells
// what became of a reward video through its events (rewarded, closed, failed):
// the flow that asked for the video (the continue offer's, in UIController)
// decides what the screens and the play loop do next. Every
// network request carries the targeting of the age range at that moment. The
// network is asked for ads only once the age gate has settled the range
// (SetupAdmob). The custom banner's feed is asked at most once per start: the
// device description is encrypted (Rijndael-256, CBC, zero padding, the key
// and vector from the settings) into the feed URL. Since that description
// names the device, the feed goes out only once the age gate has answered and
// only for a player the studio's banner may be shown to (an adult who did not
// opt out); over HTTPS, or plain HTTP to a loopback test server.
//
// A game-wide singleton: a second instance destroys its own object. Its
// creation reads the settings and, later, the save record and the age range.
// Main thread only; the ad network's events and the feed's answer come on the
// main loop.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/vector2.h"
#include "engine/platform/host_address_query.h"
#include "engine/platform/settings.h"
#include "engine/sdk/ads/ad_position.h"
#include "engine/sdk/ads/ad_request.h"
#include "engine/ui/listener_list.h"
#include "game/privacy/ui_privacy_controller.h"

namespace engine {
class BannerView;
class CanvasScaler;
class GameObject;
class InterstitialAd;
class RectTransform;
class RewardBasedVideoAd;
class WebRequest;
class WebView;
struct AdReward;
}  // namespace engine

namespace game {

class AdController : public engine::Component {
 public:
  // What the reward video last started is for.
  enum class RewardBasedVideoAdType : std::int32_t { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };
  friend constexpr auto EnumNameTable(RewardBasedVideoAdType) {
    using enum RewardBasedVideoAdType;
    return std::to_array<engine::EnumName<RewardBasedVideoAdType>>(
        {{Currency, "Currency"}, {AdsTemporarilyDisabled, "AdsTemporarilyDisabled"}, {GameContinue, "GameContinue"}});
  }
  using AgeRangeType = UIPrivacyController::AgeRangeType;
  // The blocking lookup of the device's own addresses, run off the frame.
  using HostAddressQueryStarter = std::function<engine::HostAddressQuery()>;

  static constexpr const char* kRewardVideoDisabled = "Ad Error - Must enable admob reward based video ad.";
  static constexpr const char* kBannerDisabled = "Ad Error - Must enable admob banner ad.";
  static constexpr const char* kInterstitialDisabled = "Ad Error - Must enable admob interstitial ad.";
  // The stored moment of a suspension, in the shared date-time text.
  static constexpr const char* _dateFormat = "MM/dd/yyyy hh:mm:ss tt";
  static constexpr const char* kDataObject = "{dataobject}";
  // How long the custom banner's show and hide take, real seconds.
  static constexpr float kCustomBannerTransitionSeconds = 0.4f;
  static constexpr int kSuspensionMinutes = 60;

  static AdController* Instance;

  // Scene data (the ids, the key, the vector and the feed template from the settings).
  engine::AdPosition _adPosition = engine::AdPosition::Bottom;
  engine::Handle<engine::GameObject> _customBannerAdvertisementGameObject;
  std::string _aesKey = engine::Settings::Current().String("feedAesKey");
  std::string _aesIvBase64 = engine::Settings::Current().String("feedAesIvBase64");
  std::string _feedBaseURL = engine::Settings::Current().String("feedUrlTemplate");
  std::int32_t _androidTindrelId = static_cast<std::int32_t>(engine::Settings::Current().Int("androidTindrelId"));
  std::int32_t _iOSTindrelId = static_cast<std::int32_t>(engine::Settings::Current().Int("iOSTindrelId"));
  std::string _androidAdmobAppId = engine::Settings::Current().String("androidAdmobAppId");
  std::string _iOSAdmobAppId = engine::Settings::Current().String("iOSAdmobAppId");
  bool _admobBannerAd = true;
  std::string _androidAdmobBannerId = engine::Settings::Current().String("androidAdmobBannerId");
  std::string _iOSAdmobBannerId = engine::Settings::Current().String("iOSAdmobBannerId");
  bool _admobInterstitialAd = true;
  // Cool-down after each interstitial that passes its checks, seconds of game time.
  float _secondsUntilNextInterstitial = 120.0f;
  std::string _androidAdmobInterstitialId = engine::Settings::Current().String("androidAdmobInterstitialId");
  std::string _iOSAdmobInterstitialId = engine::Settings::Current().String("iOSAdmobInterstitialId");
  bool _admobRewardBasedVideoAd = true;
  std::string _androidAdmobRewardBasedVideoId = engine::Settings::Current().String("androidAdmobRewardBasedVideoId");
  std::string _iOSAdmobRewardBasedVideoId = engine::Settings::Current().String("iOSAdmobRewardBasedVideoId");
  // Coins a Currency video grants.
  std::int32_t _admobRewardBasedVideoRewardAmount = 20;
  engine::Vector2 _bannerAnchorPivotTop{0.5f, 1.0f};
  engine::Vector2 _bannerAnchorPivotTopLeft{0.0f, 1.0f};
  engine::Vector2 _bannerAnchorPivotTopRight{1.0f, 1.0f};
  engine::Vector2 _bannerAnchorPivotBottom{0.5f, 0.0f};
  engine::Vector2 _bannerAnchorPivotBottomLeft{0.0f, 0.0f};
  engine::Vector2 _bannerAnchorPivotBottomRight{1.0f, 0.0f};
  engine::Vector2 _bannerAnchorPivotCenter{0.5f, 0.5f};
  // Where the device's addresses come from; tests put their own.
  HostAddressQueryStarter _hostAddressQuery;

  AdController();
  ~AdController() override;

  bool CustomAdDisplaying() const { return _customAdDisplaying; }
  // An interstitial or a reward video covers the window: the screens below must
  // not take the back key meanwhile (on a phone the ad's own window has it).
  bool FullWindowAdShowing() const { return _interstitialShowing || _rewardVideoShowing; }
  bool CustomAdInitialized() const { return _customAdInitialized; }
  std::int32_t AndroidTindrelId() const { return _androidTindrelId; }
  std::int32_t IOSTindrelId() const { return _iOSTindrelId; }
  const std::string& AndroidAdmobAppId() const { return _androidAdmobAppId; }
  const std::string& IOSAdmobAppId() const { return _iOSAdmobAppId; }
  bool AdmobBannerAd() const { return _admobBannerAd; }
  const std::string& AndroidAdmobBannerId() const { return _androidAdmobBannerId; }
  const std::string& IOSAdmobBannerId() const { return _iOSAdmobBannerId; }
  bool AdmobInterstitialAd() const { return _admobInterstitialAd; }
  const std::string& AndroidAdmobInterstitialId() const { return _androidAdmobInterstitialId; }
  const std::string& IOSAdmobInterstitialId() const { return _iOSAdmobInterstitialId; }
  bool AdmobRewardBasedVideoAd() const { return _admobRewardBasedVideoAd; }
  const std::string& AndroidAdmobRewardBasedVideoId() const { return _androidAdmobRewardBasedVideoId; }
  const std::string& IOSAdmobRewardBasedVideoId() const { return _iOSAdmobRewardBasedVideoId; }
  std::int32_t AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  bool InterstitialReady() const { return _interstitialReady; }
  RewardBasedVideoAdType CurrentRewardBasedVideoAdType() const { return _rewardBasedVideoAdType; }
  const std::string& FeedURL() const { return _feedURL; }
  void SetAndroidTindrelId(std::int32_t id) { _androidTindrelId = id; }
  void SetAdmobRewardBasedVideoRewardAmount(std::int32_t amount) { _admobRewardBasedVideoRewardAmount = amount; }

  // Called by the age gate once the range is known: asks the network for the
  // banner (hidden), the interstitial and the reward video.
  void SetupAdmob();
  // Withdraws the custom banner from a minor or a player who opted out (and
  // takes it off the screen if it is there); never grants it.
  void CustomBannerPrivacyCheck();
  // False while no reward-video object exists.
  bool IsRewardBasedVideoAdLoaded() const;
  void CheckInternetConnectionAndRequest();
  void DisplayBanner();
  void HideBanner();
  void DisplayInterstitial();
  void HideInterstitial();
  void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
  // Starts the one-hour suspension of banners and interstitials and saves it;
  // during a suspension the first stored moment is kept.
  void AdsTemporarilyDisabled();

  // The custom banner's feed.
  std::string GetQueryStringParameter() const;
  // Base64 of the Rijndael-256 encryption; empty when the key or vector is not 32 bytes.
  std::string EncryptAes(const std::string& queryString) const;
  std::string GetFeedURL();
  void SetCustomAdPosition();
  void UpdateAdCanvasScalar();
  bool CustomBannerPageFailed() const;
  engine::Routine RequestFeed(std::shared_ptr<engine::WebRequest> request);

  // The targeting for a request made for a player of `ageRange`.
  static engine::AdRequest TargetedRequest(AgeRangeType ageRange);
  // The anchor and pivot of the custom banner for a position code.
  engine::Vector2 BannerAnchorPivot(engine::AdPosition position) const;
  // Why the key or the vector cannot be used, or empty.
  std::string FeedKeyProblem() const;
  // The device's last IPv4 address as found at set-up (empty: none).
  void SetDeviceAddress(std::string address) { _deviceIPv4Address = std::move(address); }

  // What became of the reward video shown for a type: it paid out; it closed
  // (with whether it paid out first); or there was none to show, or the next
  // one failed to load. Raised after the ad controller's own bookkeeping.
  engine::ListenerList<RewardBasedVideoAdType>& OnRewardBasedVideoRewarded() { return _rewardedListeners; }
  engine::ListenerList<RewardBasedVideoAdType, bool>& OnRewardBasedVideoClosed() { return _closedListeners; }
  engine::ListenerList<RewardBasedVideoAdType>& OnRewardBasedVideoFailed() { return _failedListeners; }

  // The network's events.
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoRewarded(const engine::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);

 protected:
  void Awake() override;
  // Hands the banner slot back to the network once the studio's page turns out unshowable.
  void Update() override;
  void OnDestroy() override;

 private:
  void Setup();
  void PrepareWebView();
  void InitializeNetwork();
  void CleanConfiguration();
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  void ShowCustomBanner();
  void HideCustomBanner();
  void RegisterDumpFields();
  engine::Routine SetupFeed();
  engine::Routine NextInterstitialTimer();
  static bool AdsAllowed();
  static bool Reachable();
  static bool PrivacyWithholdsCustomBanner();
  std::string InterstitialState() const;
  std::string RewardVideoState() const;

  RewardBasedVideoAdType _rewardBasedVideoAdType = RewardBasedVideoAdType::Currency;
  bool _rewardBasedVideoRewarded = false;
  engine::ListenerList<RewardBasedVideoAdType> _rewardedListeners;
  engine::ListenerList<RewardBasedVideoAdType, bool> _closedListeners;
  engine::ListenerList<RewardBasedVideoAdType> _failedListeners;
  std::int32_t _rewardCoinsToShow = 0;
  engine::Handle<engine::CanvasScaler> _advertismentCanvasScaler;
  engine::Handle<engine::RectTransform> _customBannerAdvertisementRectTransform;
  engine::Handle<engine::WebView> _customBannerAdvertisementWebView;
  bool _customAdInitialized = false;
  bool _customAdDisplaying = false;
  std::string _feedURL;
  bool _interstitialReady = true;
  std::shared_ptr<engine::BannerView> _bannerView;
  std::shared_ptr<engine::InterstitialAd> _interstitialAd;
  engine::RewardBasedVideoAd* _rewardBasedVideoAd = nullptr;
  engine::RoutineHandle _nextInterstitialRoutine;
  std::string _deviceIPv4Address;
  // What the dump reports: whether the network banner is loaded and asked to show,
  // and what became of the last interstitial and reward-video requests.
  bool _bannerLoaded = false;
  bool _bannerShown = false;
  bool _interstitialShowing = false;
  bool _rewardVideoFailed = false;
  bool _rewardVideoShowing = false;
};

}  // namespace game
