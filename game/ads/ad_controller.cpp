/*
 * Runs the game's banner, interstitial and reward-video ads, with a studio banner drawn in a web
 * view that takes the banner slot ahead of the ad network's. Awake claims the singleton and sets
 * up the web view and the feed routine, which waits for the age answer before it asks for the
 * studio banner. SetupAdmob makes the first network requests, and the Display methods then show
 * what has loaded. The network's events come back to the Handle methods, which pay rewards, tell
 * listeners, restore the audio and load the next ad. The save record decides whether ads may show,
 * and a few flags say what is on screen.
 */
#include "game/ads/ad_controller.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/net/placeholder_host.h"
#include "engine/core/dump_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/singleton.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/rijndael_cbc.h"
#include "engine/format/clock.h"
#include "engine/format/date_time.h"
#include "engine/format/time_span.h"
#include "engine/net/network_system.h"
#include "engine/net/percent_encoding.h"
#include "engine/net/web_request.h"
#include "engine/platform/application.h"
#include "engine/platform/device.h"
#include "engine/platform/display_info.h"
#include "engine/platform/reachability.h"
#include "engine/sdk/ads/ad_network_service.h"
#include "engine/sdk/ads/ad_request_builder.h"
#include "engine/sdk/web_view/web_view.h"
#include "engine/ui/canvas_scaler.h"
#include "game/debug/debug.h"
#include "game/services/audio_controller.h"
#include "game/services/game_controller.h"
#include "game/services/save/save_game_controller.h"
#include "game/ui/screens/ui_controller.h"
#include "game/ui/screens/ui_info.h"
#include "game/util/string_extension.h"

namespace game {

AdController* AdController::Instance = nullptr;

namespace {

using UIType = UIController::UIType;
// A phone's baseline density: at 160 pixels per inch one pixel is one dp.
constexpr float kBaselineDpi = 160.0f;

void FailedToLoadMessage() {
  if (UIController::Instance == nullptr) return;
  if (UIInfo* info = UIController::Instance->UIInfo()) info->FailedToLoadRewardBasedVideoAd();
}

// Display stands in when there is no UI controller. As it is neither GameOver nor GameContinue, a
// closing reward video then still restores the audio.
UIType ActiveScreen() { return UIController::Instance != nullptr ? UIController::Instance->ActiveUI() : UIType::Display; }

void AudioToNormal() {
  if (AudioController::Instance != nullptr) AudioController::Instance->SetAudioToNormalValue();
}

void StopAudio() {
  if (AudioController::Instance != nullptr) AudioController::Instance->StopAudio();
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

std::string Cleaned(const std::string& id) {
  return StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(id));
}

engine::AdNetwork& Network() { return engine::AdNetworkService::Current(); }

}  // namespace

// The address lookup is held as a callable, so it can be exchanged for another. SetupFeed also
// accepts an empty one.
AdController::AdController() : _hostAddressQuery([] { return engine::Device::StartHostAddressQuery(); }) {}

AdController::~AdController() = default;

// A second controller stops at the claim, before it registers dump fields or starts a feed. The
// ids are cleaned ahead of Setup because Setup already hands the app id to the network.
void AdController::Awake() {
  if (!engine::ClaimSingleton(Instance, this)) return;
  engine::GameObject::DontDestroyOnLoad(gameObject());
  CleanConfiguration();
  RegisterDumpFields();
  Setup();
}

void AdController::OnDestroy() { engine::ReleaseSingleton(Instance, this); }

void AdController::CleanConfiguration() {
  for (std::string* id : {&_androidAdmobAppId, &_iOSAdmobAppId, &_androidAdmobBannerId, &_iOSAdmobBannerId,
                          &_androidAdmobInterstitialId, &_iOSAdmobInterstitialId, &_androidAdmobRewardBasedVideoId,
                          &_iOSAdmobRewardBasedVideoId})
    *id = Cleaned(*id);
}

// --- set-up ---

void AdController::Setup() {
  PrepareWebView();
  InitializeNetwork();
  UpdateAdCanvasScalar();
  StartRoutine(SetupFeed());
  SetCustomAdPosition();
}

// The web view sits on the controller's own object, and the banner object only lends it a
// rectangle to follow. Without a banner object both handles stay empty, so later code must test
// what Get returns before using it.
void AdController::PrepareWebView() {
  engine::GameObject* banner = _customBannerAdvertisementGameObject.Get();
  if (banner == nullptr) return;
  banner->SetActive(true);
  _customBannerAdvertisementRectTransform = engine::Handle<engine::RectTransform>(banner->rectTransform());
  engine::WebView* view = gameObject().GetComponent<engine::WebView>();
  _customBannerAdvertisementWebView = engine::Handle<engine::WebView>(view);
  if (view != nullptr && banner->rectTransform() != nullptr) {
    view->SetReferenceRectTransform(*banner->rectTransform());
    view->SetHorizontalScrollBarEnabled(false);
    view->SetVerticalScrollBarEnabled(false);
    view->SetShowHttpAuthPopUpWindow(false);
    view->SetCalloutEnabled(false);
    view->SetBouncesEnabled(false);
    view->SetAllowUserResizing(false);
    view->SetDragInteractionEnabled(false);
    view->SetBackButtonEnabled(false);
    // A tapped ad opens in the system's browser, so the banner's small view never navigates away
    // from the ad.
    view->SetOpenLinksInExternalBrowser(true);
    view->SetEnabled(false);
  }
  // Banner and view both end the set-up switched off. ShowCustomBanner turns them on again.
  banner->SetActive(false);
}

// Phones only: the editor has no ad network to start.
void AdController::InitializeNetwork() {
  using Flavour = engine::Application::PlatformFlavourType;
  const Flavour flavour = engine::Application::PlatformFlavour();
  if (flavour == Flavour::Android || flavour == Flavour::IPhone) Network().Initialize(_androidAdmobAppId);
}

void AdController::UpdateAdCanvasScalar() {
  _advertismentCanvasScaler = engine::Handle<engine::CanvasScaler>(gameObject().GetComponentInChildren<engine::CanvasScaler>(true));
  engine::CanvasScaler* scaler = _advertismentCanvasScaler.Get();
  if (scaler == nullptr) return;
  const float dpi = engine::DisplayInfo::Current().dpi;
  // An output that does not say its density is drawn at the baseline.
  scaler->SetScaleMode(engine::CanvasScaler::ScaleMode::ConstantPixelSize);
  // The scale is the number of pixels in one dp: 320 dpi gives 320 / 160 = 2, 480 gives 3, and an
  // unknown density of 0 gives 1.
  scaler->SetConstantScaleFactor(dpi > 0.0f ? dpi / kBaselineDpi : 1.0f);
}

engine::Vector2 AdController::BannerAnchorPivot(engine::AdPosition position) const {
  switch (position) {
    case engine::AdPosition::Top: return _bannerAnchorPivotTop;
    case engine::AdPosition::TopLeft: return _bannerAnchorPivotTopLeft;
    case engine::AdPosition::TopRight: return _bannerAnchorPivotTopRight;
    case engine::AdPosition::Bottom: return _bannerAnchorPivotBottom;
    case engine::AdPosition::BottomLeft: return _bannerAnchorPivotBottomLeft;
    case engine::AdPosition::BottomRight: return _bannerAnchorPivotBottomRight;
    // Center, and a position without a case of its own, use the centre point.
    default: return _bannerAnchorPivotCenter;
  }
}

// One point serves as both anchors and as the pivot. For (0.5, 0) the middle of the banner's lower
// edge is tied to the middle of the parent's lower edge. Equal anchors also keep the banner at its
// own size instead of stretching it with the parent.
void AdController::SetCustomAdPosition() {
  engine::RectTransform* rect = _customBannerAdvertisementRectTransform.Get();
  if (rect == nullptr) return;
  const engine::Vector2 point = BannerAnchorPivot(_adPosition);
  rect->SetAnchors(point, point);
  rect->SetPivot(point);
}

// --- the custom banner's feed ---

std::string AdController::GetQueryStringParameter() const {
  auto& device = engine::Engine::Current().Service<engine::Device>();
  return fmt::format("{}|{}|{}|{}|{}", _androidTindrelId, Lowered(engine::Application::ProductName()),
                     _deviceIPv4Address, device.Model(), device.UniqueIdentifier());
}

// Returns an empty string when key and vector have the right sizes, else the reason for the log.
// SetupFeed asks this before it builds the address, because EncryptAes reports a bad key or vector
// only as an empty result.
std::string AdController::FeedKeyProblem() const {
  if (_aesKey.size() != engine::RijndaelCbc::kKeyBytes)
    return fmt::format("the feed key is {} bytes, not {}", _aesKey.size(), engine::RijndaelCbc::kKeyBytes);
  const auto iv = engine::Base64::Decode(_aesIvBase64);
  if (!iv || iv->size() != engine::RijndaelCbc::kBlockBytes)
    return fmt::format("the feed vector is not Base64 of {} bytes", engine::RijndaelCbc::kBlockBytes);
  return {};
}

std::string AdController::EncryptAes(const std::string& queryString) const {
  const auto iv = engine::Base64::Decode(_aesIvBase64);
  if (!iv) return {};
  // The cipher refuses a key or a vector of the wrong size itself.
  const auto* key = reinterpret_cast<const std::uint8_t*>(_aesKey.data());
  auto cipher = engine::RijndaelCbc::Create({key, _aesKey.size()}, *iv);
  if (!cipher) return {};
  // The cipher's output is raw bytes, so it is turned into Base64 text before it can go into an
  // address.
  return engine::Base64::Encode(cipher.Value().Encrypt(queryString));
}

std::string AdController::GetFeedURL() {
  // Base64 may hold '+', '/' and '=', which mean something else in a query. Escaped with
  // lower-case digits, a '+' is sent as %2b and is not read as a space.
  const std::string escaped = engine::PercentEncoding::EscapeQueryValue(
      EncryptAes(GetQueryStringParameter()), engine::PercentEncoding::HexDigitsType::Lower);
  const std::size_t at = _feedBaseURL.find(kDataObject);
  // The marker is replaced in the member itself. Once it is gone, a further call returns the
  // address already filled in, even if the device's fields have changed since.
  if (at != std::string::npos) _feedBaseURL.replace(at, std::string_view(kDataObject).size(), escaped);
  return _feedBaseURL;
}

engine::Routine AdController::SetupFeed() {
  // A feed address still on the settings' placeholder is no feed: nothing is looked up or asked.
  if (engine::PlaceholderHost::InUrl(_feedBaseURL)) co_return;
  // The device's own name may take the resolver seconds: asked off the frame.
  engine::HostAddressQuery query = _hostAddressQuery ? _hostAddressQuery() : engine::HostAddressQuery();
  // The feed carries the device's id and address, the same at every start: it
  // goes out only once the age gate has answered, and only for a player who may
  // see the banner it asks for.
  co_await engine::WaitUntil([&query] {
    // None means the age question is still open. Waiting for both here lets the lookup run while
    // the player answers. The query is captured by reference, which holds because it lives in this
    // routine's frame until the wait is over.
    return query.Done() && UIPrivacyController::CurrentAgeRange() != AgeRangeType::None;
  });
  // This can be judged only after the wait, since an unanswered age does not count as withheld.
  if (PrivacyWithholdsCustomBanner()) {
    Debug::Log("Custom banner: not asked for, this player's answer withholds it");
    co_return;
  }
  const auto& addresses = query.Result();
  if (!addresses) {
    Debug::LogError(fmt::format("Custom banner: the device's addresses are unknown ({}); no custom banner this run",
                                addresses.Error()));
    co_return;
  }
  // Of several addresses the last is sent. An empty list is not an error: the request goes out
  // with an empty address field.
  _deviceIPv4Address = addresses.Value().empty() ? std::string() : addresses.Value().back();
  if (const std::string problem = FeedKeyProblem(); !problem.empty()) {
    Debug::LogError(fmt::format("Custom banner: {}; no custom banner this run", problem));
    co_return;
  }
  _feedURL = GetFeedURL();
  // The body is not read; a page larger than the web view takes is no ad either.
  engine::WebRequestOptions options;
  // The limits bound how long and how much a poor server can make the game wait for: 15 seconds in
  // total and no more bytes than the web view itself accepts.
  options.maxBodyBytes = engine::WebView::kMaxPageBytes;
  options.secureOnly = true;
  options.totalTimeout = std::chrono::seconds(15);
  options.lowSpeedTime = std::chrono::seconds(5);
  std::shared_ptr<engine::WebRequest> request = engine::NetworkSystem::Client().Get(_feedURL, options);
  co_await RequestFeed(request);
}

// True for both age ranges under eighteen and for a player who has opted out in the save. Without
// a save controller nobody counts as opted out. An age of None gives false, so a caller must make
// sure the question has been answered.
bool AdController::PrivacyWithholdsCustomBanner() {
  const AgeRangeType range = UIPrivacyController::CurrentAgeRange();
  const bool optedOut =
      SaveGameController::Instance != nullptr && SaveGameController::Instance->SaveGameData().CCPAComplianceEnabled;
  return range == AgeRangeType::YoungerThanThirteen || range == AgeRangeType::ThirteenToSeventeen || optedOut;
}

// The request is taken as a shared pointer by value, so the routine's frame keeps it alive while
// it waits.
engine::Routine AdController::RequestFeed(std::shared_ptr<engine::WebRequest> request) {
  co_await engine::WaitUntil([&request] { return request->IsDone(); });
  // Only a plain success is an ad: a 204 says there is none.
  const bool answered = !request->IsNetworkError() && !request->IsHttpError() && request->ResponseCode() == 200;
  // The privacy answer is checked again because it may have changed while the request was under
  // way.
  if (PrivacyWithholdsCustomBanner() || !answered) {
    _customAdInitialized = false;
    co_return;
  }
  if (engine::WebView* view = _customBannerAdvertisementWebView.Get()) {
    // The request only told whether there is an ad. The view now loads the same address itself and
    // stays hidden until DisplayBanner.
    view->LoadURL(_feedURL);
    view->Hide(false, engine::WebView::SlideEdge::None, kCustomBannerTransitionSeconds);
  }
  // From here DisplayBanner prefers the studio's banner. The flag does not promise that the page
  // loads: a later failure is noticed through CustomBannerPageFailed.
  _customAdInitialized = true;
  CustomBannerPrivacyCheck();
}

void AdController::CustomBannerPrivacyCheck() {
  if (!PrivacyWithholdsCustomBanner()) return;
  // A banner already on screen goes with the permission.
  if (_customAdDisplaying) HideCustomBanner();
  // With the flag cleared, DisplayBanner goes to the network's banner, and HideBanner no longer
  // touches the studio's one. That is why a visible banner has to be hidden first.
  _customAdInitialized = false;
}

// --- network ads ---

engine::AdRequest AdController::TargetedRequest(AgeRangeType ageRange) {
  engine::AdRequestBuilder builder;
  switch (ageRange) {
    case AgeRangeType::YoungerThanThirteen:
      builder.TagForChildDirectedTreatment(true).AddExtra("max_ad_content_rating", "PG");
      break;
    case AgeRangeType::ThirteenToSeventeen:
      builder.AddExtra("tag_for_under_age_of_consent", "true").AddExtra("max_ad_content_rating", "T");
      break;
    default: break;
  }
  return builder.Build();
}

void AdController::SetupAdmob() {
  if (_admobBannerAd) {
    RequestBanner();
    HideBanner();
  }
  if (_admobInterstitialAd) {
    RequestInterstitial();
    HideInterstitial();
  }
  if (_admobRewardBasedVideoAd) RequestRewardBasedVideo();
}

// Makes a new banner view and loads it hidden; DisplayBanner shows it later. Both flags describe
// the current view, so they are reset along with it.
void AdController::RequestBanner() {
  _bannerView = Network().CreateBanner(_androidAdmobBannerId, engine::AdSize::Banner(), _adPosition);
  _bannerLoaded = false;
  const engine::Handle<engine::Object> self(this);
  // The listeners are added before LoadAd so that a load which ends at once is not missed.
  _bannerView->OnAdLoaded().AddListener(self, [this] { _bannerLoaded = true; });
  _bannerView->OnAdOpening().AddListener(self, [] {});
  _bannerView->OnAdClosed().AddListener(self, [] {});
  _bannerView->LoadAd(TargetedRequest(UIPrivacyController::CurrentAgeRange()));
  _bannerView->Hide();
  _bannerShown = false;
}

// Every interstitial is a new object with its own listeners. The showing flag is cleared here, so
// HandleInterstitialClosed need not do it.
void AdController::RequestInterstitial() {
  _interstitialAd = Network().CreateInterstitial(_androidAdmobInterstitialId);
  _interstitialShowing = false;
  const engine::Handle<engine::Object> self(this);
  _interstitialAd->OnAdClosed().AddListener(self, [this] { HandleInterstitialClosed(); });
  _interstitialAd->OnAdLeavingApplication().AddListener(self, [] {});
  _interstitialAd->LoadAd(TargetedRequest(UIPrivacyController::CurrentAgeRange()));
}

void AdController::RequestRewardBasedVideo() {
  // The network has one reward-video object, which is borrowed here and reused for every load. Its
  // listeners are added only the first time; adding them on each load would pay a single reward
  // several times.
  if (_rewardBasedVideoAd == nullptr) {
    _rewardBasedVideoAd = &Network().RewardBasedVideo();
    const engine::Handle<engine::Object> self(this);
    _rewardBasedVideoAd->OnAdRewarded().AddListener(
        self, [this](const engine::AdReward& reward) { HandleRewardBasedVideoRewarded(reward); });
    _rewardBasedVideoAd->OnAdClosed().AddListener(self, [this] { HandleRewardBasedVideoClosed(); });
    _rewardBasedVideoAd->OnAdLeavingApplication().AddListener(self, [] {});
    _rewardBasedVideoAd->OnAdFailedToLoad().AddListener(
        self, [this](const std::string& message) { HandleRewardBasedVideoFailedToLoad(message); });
  }
  // Cleared before the load, so that a failure reported during LoadAd is kept and RewardVideoState
  // does not go on showing an old one.
  _rewardVideoFailed = false;
  _rewardBasedVideoAd->LoadAd(TargetedRequest(UIPrivacyController::CurrentAgeRange()),
                              _androidAdmobRewardBasedVideoId);
}

bool AdController::IsRewardBasedVideoAdLoaded() const {
  return _rewardBasedVideoAd != nullptr && _rewardBasedVideoAd->IsLoaded();
}

// Replaces ads that are not loaded once the device is online. It renews only what was requested
// before, so SetupAdmob has to come first. An ad on screen is left alone: its closed event
// requests the next one.
void AdController::CheckInternetConnectionAndRequest() {
  if (engine::Application::IsEditor() || !Reachable()) return;
  if (_admobInterstitialAd && _interstitialAd && !_interstitialAd->IsLoaded() && !_interstitialShowing)
    RequestInterstitial();
  if (_admobRewardBasedVideoAd && _rewardBasedVideoAd != nullptr && !_rewardBasedVideoAd->IsLoaded() &&
      !_rewardVideoShowing)
    RequestRewardBasedVideo();
}

bool AdController::Reachable() { return engine::Engine::Current().Service<engine::Reachability>().Reachable(); }

bool AdController::AdsAllowed() {
  const SaveGameController* save = SaveGameController::Instance;
  // Without a save there is no way to tell whether the player has turned ads off, so none are
  // shown.
  if (save == nullptr) return false;
  const SaveGameData& record = save->SaveGameData();
  return record.AdsEnabled && !record.AdsTemporarilyDisabled;
}

// The studio's banner has first claim on the slot and the network's is the fallback. With ads off
// or the device offline the call changes nothing on screen.
void AdController::DisplayBanner() {
  if (!_admobBannerAd) {
    Debug::LogError(kBannerDisabled);
    return;
  }
  if (!AdsAllowed() || !Reachable()) return;
  // A studio page that cannot be shown leaves the slot to the network's banner.
  if (_customAdInitialized && !CustomBannerPageFailed()) {
    // The network's banner is taken down first so that the two never lie over each other.
    if (_bannerView && _bannerShown) {
      _bannerView->Hide();
      _bannerShown = false;
    }
    ShowCustomBanner();
    return;
  }
  if (_bannerView) {
    _bannerView->Show();
    _bannerShown = true;
  }
}

// Hides both kinds, so a caller need not know which one holds the slot.
void AdController::HideBanner() {
  if (!_admobBannerAd) return;
  if (_customAdInitialized) HideCustomBanner();
  if (_bannerView) {
    _bannerView->Hide();
    _bannerShown = false;
  }
}

bool AdController::CustomBannerPageFailed() const {
  const engine::WebView* view = _customBannerAdvertisementWebView.Get();
  // A missing view does not count as a failed page.
  return view != nullptr && view->PageFailed();
}

// Swaps the banners once: HideCustomBanner clears _customAdDisplaying, so the next frame returns
// at the first test. AdsAllowed is asked again because ads may have been turned off since the
// studio's banner was shown.
void AdController::Update() {
  // The page failed after the studio's banner took the slot: the network's banner takes it back.
  if (!_customAdDisplaying || !CustomBannerPageFailed()) return;
  HideCustomBanner();
  if (_bannerView && AdsAllowed()) {
    _bannerView->Show();
    _bannerShown = true;
  }
}

void AdController::ShowCustomBanner() {
  if (engine::GameObject* banner = _customBannerAdvertisementGameObject.Get()) banner->SetActive(true);
  if (engine::WebView* view = _customBannerAdvertisementWebView.Get()) {
    view->SetEnabled(true);
    view->Show(false, engine::WebView::SlideEdge::None, kCustomBannerTransitionSeconds);
  }
  // Makes Update watch for a page that fails while it is on screen.
  _customAdDisplaying = true;
}

// Undoes ShowCustomBanner in reverse: the view is hidden while still enabled, then disabled, and
// the banner object goes last.
void AdController::HideCustomBanner() {
  if (engine::WebView* view = _customBannerAdvertisementWebView.Get()) {
    view->Hide(false, engine::WebView::SlideEdge::None, kCustomBannerTransitionSeconds);
    view->SetEnabled(false);
  }
  if (engine::GameObject* banner = _customBannerAdvertisementGameObject.Get()) banner->SetActive(false);
  _customAdDisplaying = false;
}

void AdController::DisplayInterstitial() {
  if (!_admobInterstitialAd) {
    Debug::LogError(kInterstitialDisabled);
    return;
  }
  if (!AdsAllowed() || !_interstitialReady) return;
  // The save controller needs no null test here, because AdsAllowed has already returned false
  // without one. A positive counter holds the interstitial back without starting the cool-down.
  if (SaveGameController::Instance->SaveGameData().AdsDelayCounter > 0) return;
  // The cool-down starts whether or not an interstitial was there to show.
  _nextInterstitialRoutine = StartRoutine(NextInterstitialTimer());
  if (!_interstitialAd || !Reachable() || !_interstitialAd->IsLoaded()) return;
  StopAudio();
  // Set before Show so that CheckInternetConnectionAndRequest does not replace the ad while it
  // covers the game. The audio stopped above returns in HandleInterstitialClosed.
  _interstitialShowing = true;
  _interstitialAd->Show();
}

void AdController::HideInterstitial() {
  if (!_admobInterstitialAd) Debug::LogError(kInterstitialDisabled);
}

// Closes the gate that DisplayInterstitial tests for the set number of seconds. With 60, a call
// after 30 seconds returns early and one after 61 gets through.
engine::Routine AdController::NextInterstitialTimer() {
  _interstitialReady = false;
  co_await engine::WaitForSeconds(_secondsUntilNextInterstitial);
  _interstitialReady = true;
}

void AdController::HandleInterstitialClosed() {
  RequestInterstitial();
  AudioToNormal();
}

void AdController::DisplayRewardBasedVideo(RewardBasedVideoAdType type) {
  if (!_admobRewardBasedVideoAd) {
    Debug::LogError(kRewardVideoDisabled);
    return;
  }
  // With no video ready, every type gets the message, but only GameContinue also tells the failed
  // listeners, since a continue is waiting for an outcome.
  if (!IsRewardBasedVideoAdLoaded()) {
    switch (type) {
      case RewardBasedVideoAdType::Currency:
      case RewardBasedVideoAdType::AdsTemporarilyDisabled:
        FailedToLoadMessage();
        break;
      case RewardBasedVideoAdType::GameContinue:
        // The message opens over what the continue's flow makes of it (the game-over screen).
        _failedListeners.Invoke(type);
        FailedToLoadMessage();
        break;
    }
    return;
  }
  if (!Reachable()) return;
  // The network's events do not say what the video was for. The type is remembered here, and the
  // rewarded, closed and failed handlers read it.
  _rewardBasedVideoAdType = type;
  StopAudio();
  _rewardVideoShowing = true;
  _rewardBasedVideoAd->Show();
}

// The amount the network reports is ignored: coins are paid from the controller's own setting.
void AdController::HandleRewardBasedVideoRewarded(const engine::AdReward&) {
  switch (_rewardBasedVideoAdType) {
    case RewardBasedVideoAdType::Currency:
      if (GameController::Instance != nullptr) {
        GameController::Instance->AddCoin(_admobRewardBasedVideoRewardAmount, 0.25f);
        // Shown once the video no longer covers the coins.
        _rewardCoinsToShow = _admobRewardBasedVideoRewardAmount;
      }
      break;
    case RewardBasedVideoAdType::AdsTemporarilyDisabled:
      AdsTemporarilyDisabled();
      break;
    case RewardBasedVideoAdType::GameContinue:
      // Paid; the continue's flow goes on once the video no longer covers the game (the closed event).
      break;
  }
  // Kept until the closed event, which passes it on so that listeners can tell a video watched to
  // its reward from one closed early.
  _rewardBasedVideoRewarded = true;
  _rewardedListeners.Invoke(_rewardBasedVideoAdType);
}

// Ends a video in a fixed order: the listeners learn the outcome, the coin gain is shown, the
// audio returns and the next video is requested.
void AdController::HandleRewardBasedVideoClosed() {
  _rewardVideoShowing = false;
  const bool rewarded = _rewardBasedVideoRewarded;
  // Cleared before the listeners run, so one paid video cannot make a later one count as paid.
  _rewardBasedVideoRewarded = false;
  _closedListeners.Invoke(_rewardBasedVideoAdType, rewarded);
  if (_rewardCoinsToShow > 0 && GameController::Instance != nullptr)
    GameController::Instance->ShowCoinGain(_rewardCoinsToShow);
  _rewardCoinsToShow = 0;
  const UIType active = ActiveScreen();
  // On the game-over and continue screens the audio is left as it is.
  if (active != UIType::GameOver && active != UIType::GameContinue) AudioToNormal();
  RequestRewardBasedVideo();
}

void AdController::HandleRewardBasedVideoFailedToLoad(const std::string&) {
  _rewardVideoFailed = true;
  // A failure while offline is only recorded: no listener hears of it and the audio is not
  // touched.
  if (!Reachable()) return;
  _failedListeners.Invoke(_rewardBasedVideoAdType);
  AudioToNormal();
}

void AdController::AdsTemporarilyDisabled() {
  SaveGameController* save = SaveGameController::Instance;
  if (save == nullptr) return;
  SaveGameData& record = save->SaveGameData();
  // A suspension already running keeps its first start, so a second reward neither extends nor
  // restarts it.
  if (record.AdsTemporarilyDisabled) return;
  record.AdsTemporarilyDisabled = true;
  // Despite its name the field holds the moment the suspension began, not the time left. Its end
  // is found by adding kSuspensionMinutes, as the adsSuspendedUntil dump field does.
  record.AdsTemporarilyDisabledTimeLeft = engine::Clock::Now().ToString();
  // Saved at once, so the reward is not lost if the game is closed right after the video.
  save->SaveGame();
}

// --- dump fields ---

std::string AdController::InterstitialState() const {
  if (!_interstitialAd) return "none";
  // Tested before IsLoaded, so an ad on screen reads as showing whatever its load state is.
  if (_interstitialShowing) return "showing";
  return _interstitialAd->IsLoaded() ? "loaded" : "loading";
}

std::string AdController::RewardVideoState() const {
  if (_rewardBasedVideoAd == nullptr) return "none";
  if (_rewardVideoShowing) return "showing";
  if (_rewardBasedVideoAd->IsLoaded()) return "loaded";
  return _rewardVideoFailed ? "failed" : "loading";
}

void AdController::RegisterDumpFields() {
  auto& dump = engine::DumpRegistry::Current();
  // The network's banner is reported only when it is both shown and loaded. Show may be called
  // while the ad is still on its way, and the slot is then empty.
  dump.Add(*this, "banner", [this] {
    if (_customAdDisplaying) return engine::DumpValue("custom");
    if (_bannerView && _bannerShown && _bannerLoaded) return engine::DumpValue("network");
    return engine::DumpValue();
  });
  dump.Add(*this, "interstitial", [this] { return engine::DumpValue(InterstitialState()); });
  dump.Add(*this, "rewardVideo", [this] { return engine::DumpValue(RewardVideoState()); });
  dump.Add(*this, "adsEnabled", [] {
    return engine::DumpValue(SaveGameController::Instance != nullptr &&
                             SaveGameController::Instance->SaveGameData().AdsEnabled);
  });
  // Gives the end of the suspension as a time: with kSuspensionMinutes at 30, a start of 10:00
  // would read 10:30. The value is empty without a save, without a suspension or when the stored
  // start cannot be parsed.
  dump.Add(*this, "adsSuspendedUntil", [] {
    if (SaveGameController::Instance == nullptr) return engine::DumpValue();
    const SaveGameData& record = SaveGameController::Instance->SaveGameData();
    if (!record.AdsTemporarilyDisabled) return engine::DumpValue();
    const auto began = engine::DateTime::Parse(record.AdsTemporarilyDisabledTimeLeft);
    if (!began) return engine::DumpValue();
    return engine::DumpValue((*began + engine::TimeSpan(0, kSuspensionMinutes, 0)).ToString());
  });
}

}  // namespace game
